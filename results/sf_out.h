#pragma once
// What the three tax and fee panels share: the bordered background; the rows of the list
// a rule table gives for the panel's case, laid out at the panel's own positions, labelled
// with the items' names, the amounts the same for every purchase printed and the others
// filled in by key when a result comes; the whole result and its registry entry "sfOut"
// (the newest panel owns the name, so the dispatcher always reaches the panel made for
// the current calculation); and the copy of its rows under the title "税费结果".

#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "components/help_tip.h"
#include "components/out_data.h"
#include "engine/counter.h"
#include "engine/tax_table.h"
#include "results/panel_copy.h"
#include "surface/display_object.h"

namespace surface {
class TextField;
}

namespace vnl {

class sfOut : public surface::DisplayObject, public OutData<classes::Taxes> {
public:
    static constexpr double kWidth = 347;

    // Whether the home is ordinary (0) or non-ordinary (1) lives with the forms, which
    // this panel cannot see; its creator passes a way to read it. It is read when a
    // result arrives, not when the panel is made.
    using PtSource = std::function<int()>;

    void outData(classes::Taxes value) override;
    const classes::Taxes& outData() const override { return _outData; }

    // Shows the stored result of the panel's case, for the kind of home chosen now.
    void showResult();
    // Fills the cells with `result`'s figures, each cell from the item it was made for;
    // a cell whose item the result lacks shows nothing.
    virtual void show(const classes::TaxResult& result);

    // The open help tip, if any.
    const std::optional<Help>& tip() const { return tip_; }

    // Where a panel puts the rows of its list, which come in the table's order.
    struct Layout {
        struct Row {
            double y;
            const char* name;
        };
        double labelX = 69.8, amountRight = 280, unitX = 286.1, ruleX = 100;
        // Items beyond these rows follow at the spacing of the last two.
        std::vector<Row> rows;
        // Where the total goes, for a list that has one.
        Row total{0, "total"};
        // Before the unit of an amount printed on the panel.
        QString unitGap;
        // Whether an amount the same for every purchase is printed on the panel when it
        // is made, or shows with the result like the others.
        bool printsFixedAmounts = false;
        // The help button of the first item that has a help text.
        QPointF helpAt;
    };

protected:
    // `purchase`: the choices the panel stands for; where it leaves the kind of home
    // open, `pt` gives it.
    sfOut(double height, PtSource pt, classes::TaxChoices purchase, const Layout& layout,
          const classes::TaxTable& table);

    // The amounts printed on the panel, in row order.
    const std::vector<surface::TextField*>& printedAmounts() const { return printed_; }

    classes::Taxes _outData{};
    // The rows, as each panel lays them out.
    results::PanelCopy copy_;

private:
    classes::TaxChoices choices() const;
    void layOut(const Layout& layout, const classes::TaxResult& blank);

    PtSource pt_;
    classes::TaxChoices purchase_;
    std::vector<std::pair<std::string, surface::TextField*>> cells_;  // by item key
    std::vector<surface::TextField*> printed_;
    surface::TextField* total_ = nullptr;
    surface::TextField* yuan_ = nullptr;
    std::optional<Help> tip_;
};

}  // namespace vnl
