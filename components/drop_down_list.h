#pragma once
// The drop-down list of a combo box (symbol "list"): one at a time, on the stage's
// drop-down layer, recorded in the panel registry as "_list". It shows at most `rowNum`
// rows at once, with a scroll bar when there are more, and closes when a row is chosen
// or the mouse is pressed outside it.
//
// It opens at its combo box's current choice, scrolled into view and marked as the row
// under the pointer would be. While it is open it has the keys: Up, Down, Page Up, Page
// Down, Home and End move the marked row (scrolled into view), Enter picks it, Escape
// closes without a pick. A pick gives the combo box the focus.

#include <optional>
#include <vector>

#include "components/combo_box.h"
#include "components/combo_item.h"
#include "components/outside_press_watch.h"
#include "surface/display_object.h"
#include "surface/stage.h"
#include "surface/weak.h"

namespace vnl::components {

class dropDownRow;
class listScrollBar;

class list : public surface::DisplayObject {
public:
    // Settings, given once, before the list loads; the items before the row count.
    void cbx(comboBox* box) { cbx_ = box; }
    void dataProvider(std::vector<ComboItem> items) { items_ = std::move(items); }
    void direct(Direct direct) { direct_ = direct; }
    // At most the number of items.
    void rowNum(int rows);
    void wid(double width) { wid_ = width; }
    // The row marked when the list opens.
    void current(int index) { marked_ = index; }

    int rowNum() const { return rowNum_; }
    double listHeight() const { return rowNum_ * kRowHeight; }
    // Null when every row fits.
    listScrollBar* scrollBar() const { return scrollBar_; }
    surface::DisplayObject* listItems() const { return listItems_; }
    surface::DisplayObject* listMask() const { return mask_; }
    dropDownRow* row(int index) const;
    // The row the keys would pick (the pointer marks it too); -1 for none.
    int marked() const { return marked_; }

    // Removes the list with its mouse listeners.
    void close();

    static constexpr double kRowHeight = 16.1;

protected:
    void onLoad() override;

private:
    void buildRows();
    void place();
    // The rows' extent, a row's height each: a label's text box may reach a little past
    // its row, which moves neither the scrolling nor where the last row stops.
    double rowsHeight() const { return static_cast<double>(items_.size()) * kRowHeight; }
    void scrollTo(double fraction);
    void choose(int num);
    void watch();
    void wheel(int delta);
    bool key(int key, int modifiers);
    void mark(int index);
    void scrollIntoView(int index);

    surface::Weak<comboBox> cbx_;
    std::vector<ComboItem> items_;
    Direct direct_ = Direct::Down;
    int rowNum_ = 0;
    double wid_ = 0;
    int marked_ = -1;

    surface::DisplayObject* bg_ = nullptr;
    surface::DisplayObject* listItems_ = nullptr;
    surface::DisplayObject* mask_ = nullptr;
    listScrollBar* scrollBar_ = nullptr;
    surface::DisplayObject* hitAreas_ = nullptr;

    // `obj`: closes the list on a press outside it.
    OutsidePressWatch obj_;
    // `wheelObj`: once the pointer has been over the list, the wheel scrolls it.
    std::optional<surface::Stage::ListenerId> wheelObj_;
};

// Closes the open drop-down of the session `anywhere` stands in, if there is one (tabs
// and option buttons do).
void closeDropDown(const surface::DisplayObject& anywhere);

}  // namespace vnl::components
