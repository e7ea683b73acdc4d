// A stage laid out as the calculator's for the forms: the input panel standing where
// it starts, its form layer, the overlay layer `win`, and a person's pointer and
// keyboard to drive a form built there. The calculator state starts fresh for each test.
#pragma once

#include <QString>

#include <gtest/gtest.h>

#include "components/calculator_state.h"
#include "components/combo_box.h"
#include "components/drop_down_list.h"
#include "components/drop_down_row.h"
#include "components/panel_keys.h"
#include "components/panel_registry.h"
#include "components/session.h"
#include "components/stage_layers.h"
#include "components/text_input.h"
#include "rates/rate_lists.h"
#include "support/person_at_stage.h"
#include "surface/stage.h"
#include "surface/text_field.h"

namespace formtest {

// Rates whose bands are told apart at a glance: commercial item 2 has 4.11 (up to 3
// years), 4.33 (3 to 5 years) and 4.55 (over 5 years); provident-fund item 0 has 3.15
// (up to 5 years) and 3.65 (over 5 years).
inline rates::RateData distinctRates() {
    rates::RateList commercial = {
        {QStringLiteral("6.11"), QStringLiteral("6.55"), QStringLiteral("6.33"), QStringLiteral("2009.1.1上限")},
        {QStringLiteral("5.11"), QStringLiteral("5.55"), QStringLiteral("5.33"), QStringLiteral("2009.1.1下限")},
        {QStringLiteral("4.11"), QStringLiteral("4.55"), QStringLiteral("4.33"), QStringLiteral("2008.1.1上限")},
        {QStringLiteral("2.11"), QStringLiteral("2.55"), std::nullopt, QStringLiteral("2005.1.1日前")},
    };
    rates::RateList providentFund = {
        {QStringLiteral("3.15"), QStringLiteral("3.65"), std::nullopt, QStringLiteral("2009.1.1")},
        {QStringLiteral("2.15"), QStringLiteral("2.65"), std::nullopt, QStringLiteral("2008.1.1")},
    };
    return rates::fromCache(std::move(commercial), std::move(providentFund));
}

struct FormStage : uitest::PersonAtStage {
    // The input panel before the first calculation and its form layer, stage coordinates.
    static constexpr double kPanelX = 210.5, kFormsY = 100;

    surface::DisplayObject* container_mc = nullptr;
    surface::DisplayObject* win = nullptr;

    void SetUp() override { startRun(distinctRates()); }

    // A fresh run with these rates: fresh state and an empty stage.
    void startRun(rates::RateData rates) {
        session().state.initialise(std::move(rates));
        stage.run([&] {
            auto* panel = stage.root()->createChild("panelA", 1);
            panel->setPosition(kPanelX, 0);
            container_mc = panel->createChild("container_mc", 30);
            container_mc->setPosition(0, kFormsY);
            win = stage.root()->createChild("win", vnl::StageLayers::kWinDepth);
        });
    }

    // Builds form F as the input tab bar does: "panel" at depth 1 of the form layer,
    // replacing the form there.
    template <class F>
    F* build(double x, double y) {
        F* form = nullptr;
        stage.run([&] {
            form = container_mc->createChild<F>("panel", 1);
            form->setPosition(x, y);
        });
        return form;
    }

    void hover(const surface::DisplayObject& o) {
        stage.pointerMove(o.localToGlobal(o.bounds().center()));
        stage.tick();
    }
    // Clicks into the field, empties it and types `keys`, one key at a time.
    void typeInto(vnl::components::textInput& field, const QString& keys) {
        clickOn(*field.input());
        stage.keyPress(Qt::Key_A, Qt::ControlModifier);
        stage.keyPress(Qt::Key_Backspace);
        type(keys);
    }
    // Opens the combo box's list and clicks its row `index` (one of the rows shown
    // without scrolling).
    void choose(vnl::components::comboBox& box, int index) {
        clickOn(*box.hit());
        auto* list = session().registry.getAs<vnl::components::list>(vnl::keys::_list);
        ASSERT_NE(list, nullptr);
        ASSERT_LT(index, list->rowNum());
        clickOn(*list->row(index));
    }
};

}  // namespace formtest
