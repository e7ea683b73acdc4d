// The rate row of every form that has one: the "%" after the field stays clear of the rate
// table button, and the button is the same picture in every form.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "form_stage.h"
#include "forms/gjj.h"
#include "forms/loan_form.h"
#include "forms/sy.h"
#include "forms/tqhk.h"
#include "forms/zh.h"
#include "support/pixels.h"
#include "surface/graphics.h"
#include "ui/palette.h"

namespace {

struct RateRow {
    const char* where;
    // Builds the form and gives the object that holds the row.
    std::function<surface::DisplayObject*(formtest::FormStage&)> build;
    const char* field;  // the "%" after it is the field's name and "Unit"
    const char* button;
};

surface::DisplayObject* loanForm(vnl::forms::LoanForm* form, int mode) {
    form->setSelect(mode);
    return form->subForm();
}

const RateRow kRows[] = {
    {"commercial, by area", [](formtest::FormStage& t) { return loanForm(t.build<vnl::sy>(7, 5), 0); }, "t3",
     "btn"},
    {"commercial, by total", [](formtest::FormStage& t) { return loanForm(t.build<vnl::sy>(7, 5), 1); }, "t2",
     "btn"},
    {"provident fund, by area", [](formtest::FormStage& t) { return loanForm(t.build<vnl::gjj>(7, 5), 0); },
     "t3", "btn"},
    {"provident fund, by total", [](formtest::FormStage& t) { return loanForm(t.build<vnl::gjj>(7, 5), 1); },
     "t2", "btn"},
    {"combination, commercial part",
     [](formtest::FormStage& t) -> surface::DisplayObject* { return t.build<vnl::zh>(28, 40); }, "t2", "btn"},
    {"combination, provident-fund part",
     [](formtest::FormStage& t) -> surface::DisplayObject* { return t.build<vnl::zh>(28, 40); }, "t4", "btn2"},
    {"prepayment", [](formtest::FormStage& t) -> surface::DisplayObject* { return t.build<vnl::tqhk>(15, 12); },
     "t3", "btn"},
};

using RateRowLook = formtest::FormStage;

TEST_F(RateRowLook, ThePercentSignEndsBeforeTheRateTableButton) {
    for (const RateRow& row : kRows) {
        SCOPED_TRACE(row.where);
        surface::DisplayObject* holder = row.build(*this);
        ASSERT_NE(holder, nullptr);
        surface::DisplayObject* field = holder->child(row.field);
        auto* percent = holder->childAs<surface::TextField>(std::string(row.field) + "Unit");
        surface::DisplayObject* button = holder->child(row.button);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(percent, nullptr);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(percent->text(), "%");
        // The sign keeps to its row, on the field's right.
        EXPECT_GT(percent->x(), field->bounds(holder).right());

        // Drawn with and without the sign, the button hidden: whatever the sign changes
        // inside the button's columns is the sign running under the button.
        button->setVisible(false);
        const QRectF area = button->bounds(stage.root()).united(percent->bounds(stage.root()));
        for (const int ratio : {1, 2}) {
            SCOPED_TRACE("ratio " + std::to_string(ratio));
            const QImage with = stage.renderFull(ratio);
            percent->setVisible(false);
            const QImage without = stage.renderFull(ratio);
            percent->setVisible(true);
            const int buttonLeft = static_cast<int>(std::floor(button->localToGlobal({0, 0}).x() * ratio));
            int inkLeft = with.width(), inkRight = -1, underButton = 0;
            for (int y = static_cast<int>(area.top() * ratio); y < static_cast<int>(area.bottom() * ratio) + 1; ++y)
                for (int x = static_cast<int>(area.left() * ratio); x < static_cast<int>(area.right() * ratio) + 1;
                     ++x) {
                    if (with.pixel(x, y) == without.pixel(x, y)) continue;
                    inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
                    if (x >= buttonLeft) ++underButton;
                }
            ASSERT_GE(inkRight, inkLeft) << "no sign drawn";
            EXPECT_EQ(underButton, 0) << "the sign's ink spans columns " << inkLeft << " to " << inkRight
                                      << ", the button starts at " << buttonLeft;
        }
        button->setVisible(true);
    }
}

// What a picture is made of: each fill's colour and outline.
using Drawing = std::vector<surface::Graphics::Fill>;
bool sameDrawing(const Drawing& a, const Drawing& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].brush != b[i].brush || a[i].path != b[i].path) return false;
    return true;
}

TEST_F(RateRowLook, EveryRateTableButtonIsTheSamePicture) {
    std::optional<Drawing> first;
    for (const RateRow& row : kRows) {
        SCOPED_TRACE(row.where);
        surface::DisplayObject* button = row.build(*this)->child(row.button);
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(button->graphics().isEmpty());
        if (!first) {
            first = button->graphics().fills();
            continue;
        }
        EXPECT_TRUE(sameDrawing(button->graphics().fills(), *first));
        // A green header strip over the table's white body, as in the other forms.
        const QImage img = stage.renderFull();
        const QPoint header = button->localToGlobal({8, 2}).toPoint();
        const QPoint body = button->localToGlobal({8, 5.5}).toPoint();
        EXPECT_LT(uitest::channelDistance(uitest::rgbAt(img, header.x(), header.y()), vnl::palette::kGreen), 40);
        EXPECT_EQ(uitest::hex(uitest::rgbAt(img, body.x(), body.y())), "#FFFFFF");
    }
}

}  // namespace
