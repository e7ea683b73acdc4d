#pragma once
// The table of calculators: each row names one calculator once, from its input tab to
// the result tab that shows what it computed. The input tab bar builds its tabs and
// forms from the rows and runs a row's calculate action; the result tab bar makes the
// rows' result panels and links its tabs back to theirs. The rows themselves are written
// above both bars, where forms and result panels are both known.

#include <QPointF>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/tab_button.h"
#include "surface/display_object.h"

namespace vnl {

struct CalculatorRow {
    // The input tab: its label, where it stands in its row, and its face.
    struct InputTab {
        QString label;
        int row;  // 1: the row in front at start, 2: the row behind it
        double x;
        components::TabButton::Shape shape;
        // The strip that joins the selected tab to the frame below it.
        double blockX, blockWidth;
    };
    // A result panel, made hidden in the slot of the row's result tab.
    struct ResultPanel {
        std::function<surface::DisplayObject&(surface::DisplayObject& area, const std::string& slot, int depth)> make;
        QPointF at;
        // Whether every calculation gets a fresh panel; else the one of the start stays.
        bool freshPerCalculation;
    };

    InputTab tab;
    // Builds the form as `name` at `depth` of the input panel's form layer.
    std::function<surface::DisplayObject&(surface::DisplayObject& layer, const std::string& name, int depth)> buildForm;
    QPointF formAt;
    // The calculate action on the form buildForm made: its request, checked, goes to the
    // dispatch, or its refusal to the message window.
    std::function<void(surface::DisplayObject& form)> calculate;

    // The result tab (1-4) that shows the results, and the panel in its slot.
    int resultTab;
    ResultPanel resultPanel;
    // Whether opening the input tab opens the result tab, and the other way round.
    bool tabsGoTogether;
};

using CalculatorTable = std::vector<CalculatorRow>;
using SharedCalculatorTable = std::shared_ptr<const CalculatorTable>;

}  // namespace vnl
