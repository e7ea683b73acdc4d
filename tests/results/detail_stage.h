// What the detail table tests share: the calculator's stage with the table panel in the
// result area, schedules straight from the engine, and lookups of rows and cells.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "components/calculator_events.h"
#include "components/detail_schedule.h"
#include "components/overlay_stage.h"
#include "components/radio_option.h"
#include "components/session.h"
#include "engine/cal.h"
#include "engine/counter.h"
#include "engine/number_format.h"
#include "engine/locale.h"
#include "events/event_broadcaster.h"
#include "results/month_table.h"
#include "results/mx_table.h"
#include "results/table_head.h"
#include "results/table_item.h"
#include "results/table_row.h"
#include "surface/text_field.h"
#include "ui/expand_box.h"

namespace resultstest {

struct DetailStage : uitest::OverlayStage {
    // Where the result panel's slot Out2 puts the table, in stage coordinates.
    static constexpr double kSlotX = 280.65, kSlotY = 50.2;  // rows on whole pixels

    vnl::mxTable* panel = nullptr;
    surface::DisplayObject* slot = nullptr;

    void SetUp() override {
        uitest::OverlayStage::SetUp();
        stage.run([&] {
            slot = stage.root()->createChild("Out2", 10);
            slot->setPosition(kSlotX, kSlotY);
            panel = slot->createChild<vnl::mxTable>("mxTable", 1);
        });
    }

    // What the dispatcher does after a calculation: flag, schedules, header.
    void calculate(vnl::DetailSchedules schedules, int kind) {
        stage.run([&] {
            session().ff = 0;
            panel->outData(std::move(schedules));
            session().events.broadcastEvent(vnl::events::HandleTHead{kind});
        });
    }
    void oneLoan(double bj, double lv, int months) {
        calculate({classes::Cal::debj(bj, lv, months).rows, classes::Cal::debx(bj, lv, months).rows}, 0);
    }
    void combination(double sybj, double sylv, int syqs, double gjjbj, double gjjlv, int gjjqs) {
        const classes::NumberFormat format = vnl::Session::of(stage).numberFormat();
        calculate({classes::Counter::mixCount(sybj, sylv, syqs, gjjbj, gjjlv, gjjqs, 0, format).months,
                   classes::Counter::mixCount(sybj, sylv, syqs, gjjbj, gjjlv, gjjqs, 1, format).months},
                  1);
    }

    vnl::components::table& table() const { return *panel->list(); }
    vnl::components::tableHead& head() const { return *panel->head(); }
    vnl::components::tableItem& item(int i) const {
        vnl::components::tableItem* it = table().item(i);
        EXPECT_NE(it, nullptr) << "month " << i;
        return *it;
    }
    // The main row of month i, scrolled into the window first when it is out of sight
    // (a month makes its rows only once it shows).
    vnl::components::listItem& row(int i) {
        showMonth(i);
        vnl::components::listItem* r = item(i).hjItem();
        EXPECT_NE(r, nullptr) << "month " << i << " has no rows";
        return *r;
    }
    void showMonth(int i) {
        const double top = -listY(), y = item(i).y(), window = table().windowHeight();
        if (y >= top && y + 24 <= top + window) return;
        const double range = table().contentHeight() - window;
        stage.run([&] { table().scrollList(range > 0 ? std::min(1.0, y / range) : 0); });
    }
    static std::string cell(const vnl::components::listItem& r, int column) {
        return r.t(column)->text().toStdString();
    }
    double listY() const { return table().listItems()->y(); }

    // Where a month's main row shows on the stage, in its middle.
    QPointF onRow(int i) { return row(i).localToGlobal(QPointF(200, 12)); }
    void wheel(int delta) { stage.wheel(table().localToGlobal(QPointF(100, 100)), delta); }
    void collapseAll() { clickOn(*head().collapseBtn(), QPointF(4.5, 4.5)); }
    void toggleDates() { clickOn(*head().updateBtn(), QPointF(20, 7)); }
};

}  // namespace resultstest
