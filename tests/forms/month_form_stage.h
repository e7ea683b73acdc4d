// A calculator-like stage for the prepayment and tax forms: the calculator state of a
// fresh run on the built-in rates and a fixed current month, on which a form is built
// where the input tab bar puts it.
#pragma once

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "components/calculator_state.h"
#include "components/overlay_stage.h"
#include "components/panel_registry.h"
#include "components/session.h"
#include "components/this_month.h"
#include "rates/lv.h"
#include "rates/qt_printers.h"
#include "rates/rate_lists.h"
#include "surface/text_field.h"

namespace classes {
inline void PrintTo(const Value& v, std::ostream* os) {
    if (v.isText())
        *os << '"' << v.text() << '"';
    else
        *os << v.number();
}
}  // namespace classes

namespace formtest {

// The built-in commercial table, read straight from the tables rather than from a list.
inline QString builtin(std::size_t record, bool lower, std::size_t band) {
    const auto table = classes::Lv::getLv2()[0];
    const rates::LevelRecord& r = table.at(record);
    return *(lower ? r.bLimit->at(band) : r.tLimit.at(band));
}
// The oldest built-in commercial record's upper level.
inline QString builtinLast(std::size_t band) {
    const auto table = classes::Lv::getLv2()[0];
    return *table.back().tLimit.at(band);
}
// Band indices of a level record: short, long, middle.
constexpr std::size_t kShort = 0, kLong = 1, kMiddle = 2;

struct MonthFormStage : uitest::OverlayStage {
    static constexpr vnl::YearMonth kNow{2026, 5};

    void SetUp() override {
        session().fixThisMonth(kNow);
        session().state.initialise(rates::fromBuiltin());
        uitest::OverlayStage::SetUp();
    }

    // Builds form T in the input panel at `at` of its content area, replacing the last.
    template <class T>
    T* build(QPointF at) {
        T* form = nullptr;
        stage.run([&] {
            form = panel->createChild<T>("panel", 1);
            form->setPosition(at.x(), at.y());
        });
        stage.tick();
        return form;
    }
    // Clicks into a text field, selects what it shows and types `keys` over it.
    void typeInto(surface::TextField& field, const QString& keys) {
        clickOn(field, {field.fieldWidth() / 2, field.fieldHeight() / 2});
        if (field.hasFocus()) stage.keyPress(Qt::Key_A, Qt::ControlModifier);
        type(keys);
    }
    // Renders the stage into the folder LOANCALC_SHOTS names, for a person to look at.
    void save(const char* name) {
        if (const QByteArray dir = qgetenv("LOANCALC_SHOTS"); !dir.isEmpty())
            stage.renderFull().save(QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(dir), name));
    }
};

}  // namespace formtest
