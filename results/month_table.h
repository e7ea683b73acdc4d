#pragma once
// The scrolling list of the detail table (`vnl::components::table`): one month item per
// month of the schedule, stacked and clipped to a window of `rowNum` rows, with a scroll
// bar when they do not all fit. The wheel scrolls it wherever the pointer is, unless the
// table is hidden, a rate table view has switched the wheel off, or the pointer is over
// the overlay layer (an open message window, whose modal area cannot stop global wheel
// listeners).

#include <QString>

#include <vector>

#include "components/detail_schedule.h"
#include "components/listening_object.h"
#include "components/this_month.h"

namespace vnl::components {

class listScrollBar;
class tableItem;

class table : public ListeningObject {
public:
    static constexpr double kRowHeight = 24;

    table();

    void wid(double width) { _wid = width; }
    void rowNum(int rows) { _rowNum = rows; }
    // Stores the schedule and builds its month items; none gives twelve empty rows.
    void dataProvider(const DetailSchedule& schedule);
    // Removes the month items, puts the list back at the top.
    void clearAll();

    // The month `id` months after `now`, as "2025.1".
    static QString getDate(YearMonth now, int id);

    // The events of those names: restack the months by their heights (after one month
    // opened or closed, or after all of them did).
    void setHeight();
    void collapse() { setHeight(); }

    // Scrolls to the fraction `val` of the way down (capped at 1).
    void scrollList(double val);
    // Has the months that show in the window (and one row beyond it) make their rows.
    void revealWindow();

    const std::vector<tableItem*>& items() const { return _listItems; }
    tableItem* item(int index) const;
    surface::DisplayObject* bg() const { return bg_; }
    surface::DisplayObject* listItems() const { return listItems_; }
    surface::DisplayObject* listMask() const { return mask_; }
    // Null while every row fits.
    listScrollBar* scrollBar() const { return scrollBar_; }
    // The stacked height of all month items.
    double contentHeight() const { return content_; }
    // The height of the window the months show through.
    double windowHeight() const { return window_; }

private:
    void addItems(const DetailSchedule& schedule);
    // `now`: the current month, which dates the item.
    void addItem(int index, int zh, const std::array<std::optional<classes::Row>, 3>& data, YearMonth now);
    // Shows, lays out or removes the scroll bar for the current stack.
    void setScrollBar();
    void wheel(int delta);
    // Whether the table shows on the stage and the pointer is not over a pop-up layer.
    bool takesWheel() const;

    double _wid = 380;
    int _rowNum = 12;
    std::vector<tableItem*> _listItems;
    double content_ = 0;
    double window_ = 0;

    surface::DisplayObject* bg_ = nullptr;
    surface::DisplayObject* listItems_ = nullptr;
    surface::DisplayObject* mask_ = nullptr;
    listScrollBar* scrollBar_ = nullptr;
};

}  // namespace vnl::components
