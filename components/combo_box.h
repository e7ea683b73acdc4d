#pragma once
// The combo box of the forms (symbol "comboBox"): a white box showing the selected
// item's label with an arrow button; releasing it opens its drop-down list on top of
// everything. It dispatches "onChanged" on itself when its selection changes.
//
// It takes the keyboard focus when pressed or tabbed to (green outline). Focused and
// closed, Up and Down choose the previous or next item as a pick from the list would;
// Home and End the first and last; Alt+Down, F4 and Space open the list, which then has
// the keys (drop_down_list.h).

#include <QString>

#include <optional>
#include <vector>

#include "components/combo_item.h"
#include "events/event_dispatcher.h"
#include "surface/display_object.h"
#include "surface/text_field.h"

namespace vnl::components {

enum class Direct { Down, Up };

class comboBox : public surface::DisplayObject, public vnl::EventDispatcher {
public:
    comboBox();

    void dataProvider(std::vector<ComboItem> items) { _dataProvider = std::move(items); }
    const std::vector<ComboItem>& dataProvider() const { return _dataProvider; }

    // The box's width: the label and the arrow follow, and the drop-down is 2 narrower.
    void wid(double val);
    double wid() const { return _wid; }

    // Selects item `index`, shows its label and dispatches "onChanged"; the current
    // index, or one the items do not have, changes nothing.
    void selectedIdx(int index);
    std::optional<int> selectedIdx() const { return _selectedIdx; }
    std::optional<double> data() const { return _data; }
    const QString& label() const { return _label; }

    // Most rows the drop-down shows at once (6 until a form sets it).
    int _rowNum = 6;
    Direct _direct = Direct::Down;

    // Opens the drop-down, replacing any other (also what a release on the box does).
    void openList();

    // Position in the keyboard tab order.
    void tabInx(int index);
    // The name assistive technology knows the box by where no label on its row names it;
    // by default the label to its left.
    void accessibleName(QString name) { name_ = std::move(name); }

    surface::TextField* txt() const { return txt_; }
    surface::DisplayObject* btn() const { return btn_; }
    surface::DisplayObject* hit() const { return hit_; }

private:
    bool key(int key, int modifiers);

    surface::DisplayObject* bg_ = nullptr;
    surface::DisplayObject* ring_ = nullptr;
    surface::TextField* txt_ = nullptr;
    surface::DisplayObject* btn_ = nullptr;
    surface::DisplayObject* hit_ = nullptr;
    double bgWidth_;

    std::vector<ComboItem> _dataProvider;
    std::optional<int> _selectedIdx;
    std::optional<double> _data;
    QString _label;
    QString name_;
    double _wid = 0;
    // The drop-down while it is open.
    surface::Weak<surface::DisplayObject> open_;
};

}  // namespace vnl::components
