#pragma once
// What the rows of the two rate table views share: the period label `yearLmt`, the
// rule at the row's foot and the rate cells; a click on a cell picks that cell's rate
// together with the row's band rates, which each kind of row orders its own way.

#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "rates/lv_types.h"
#include "surface/display_object.h"

namespace surface {
class TextField;
}

namespace vnl::components {

class rateCell;

class rateRow : public surface::DisplayObject {
public:
    static constexpr double kHeight = 30;
    static constexpr double kLabelWidth = 94.5;
    // Labels longer than this wrap onto two lines.
    static constexpr int kOneLineChars = 16;
    static constexpr double kCellX1 = 101.05, kCellX2 = 144.7, kCellX3 = 188.4;

    // The picked rate's text (without "%") and the band rates for the field's `lvData`.
    using Pick = std::function<void(const QString& rate, std::vector<std::string> lvData)>;

    surface::TextField* yearLmt() const { return yearLmt_; }

protected:
    rateRow(rates::RateItem data, Pick pick);

    // A cell at x, `width` wide, showing `rate`; a click picks it.
    rateCell* addCell(const char* name, int depth, double x, double width, const rates::RateText& rate);
    // Draws the rule across the row up to `right`.
    void drawRule(double right);
    // The row's band rates in the order a rate field keeps them.
    virtual std::vector<std::string> bandRates() const = 0;

    static std::string textOf(const rateCell* cell);

    rates::RateItem _data;

private:
    void pick(const rateCell& cell);

    Pick pick_;
    surface::TextField* yearLmt_ = nullptr;
};

}  // namespace vnl::components
