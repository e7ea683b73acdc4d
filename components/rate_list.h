#pragma once
// What the lists of the two rate table views share (`table2`, `table3`): rows of 30
// clipped to a window of `rowNum` rows, a scroll bar when there are more, and whole-row
// scrolling for the view's wheel and keys. Each kind of list makes
// its own kind of row, and only once it comes into sight: however long a rate list is,
// opening its view costs the rows of one window.

#include <optional>
#include <vector>

#include "components/rate_row.h"
#include "components/row_scroll.h"
#include "rates/lv_types.h"
#include "surface/display_object.h"

namespace vnl::components {

class listScrollBar;

class rateList : public surface::DisplayObject {
public:
    // Settings, given before the list loads.
    void wid(double width) { _wid = width; }
    void rowNum(int rows) { _rowNum = rows; }
    void dataProvider(rates::RateList items) { _dataProvider = std::move(items); }
    // What a click on a cell does (the view writes the field and closes).
    void onPick(rateRow::Pick pick) { pick_ = std::move(pick); }

    // The fraction of the way down, 0 at the top.
    void scrollList(double val);
    // A wheel turn of `lines` (positive: away from the user): that many rows up the list.
    // The view decides whether a turn is its own.
    void wheel(int lines);
    // Up/Down one row, PageUp/PageDown one window, Home/End the first/last row; false
    // for another key, or when every row shows.
    bool scrollForKey(int qtKey);
    // How far the list is scrolled down, in pixels.
    double offset() const;

    surface::DisplayObject* bg() const { return bg_; }
    surface::DisplayObject* listItems() const { return listItems_; }
    surface::DisplayObject* listMask() const { return mask_; }
    // Null when every row fits.
    listScrollBar* scrollBar() const { return scrollBar_; }
    // nullptr for a row that has not come into sight yet.
    rateRow* row(int index) const;
    int rowsMade() const;

protected:
    void onLoad() override;
    virtual rateRow* makeRow(surface::DisplayObject& into, int index, rates::RateItem item, rateRow::Pick pick) = 0;

private:
    void addItems();
    void setScrollBar(double height);
    // Makes the rows that reach the window, and one more on either side.
    void revealWindow();
    RowScroll rowScroll() const;
    // Scrolls to `offset` pixels down, the thumb following.
    void scrollTo(double offset);

    double _wid = 0;
    int _rowNum = 5;
    rates::RateList _dataProvider;
    rateRow::Pick pick_;
    std::vector<rateRow*> rows_;

    surface::DisplayObject* bg_ = nullptr;
    surface::DisplayObject* listItems_ = nullptr;
    surface::DisplayObject* mask_ = nullptr;
    listScrollBar* scrollBar_ = nullptr;
};

}  // namespace vnl::components
