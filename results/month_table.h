#pragma once
// The scrolling list of the detail table (`vnl::components::table`): one month item per
// month of the schedule (dated on from this month, a prepayment's plan from its first
// payment), stacked and clipped to a window of `rowNum` rows, with a scroll bar when they
// do not all fit. The wheel and the keys move it by whole rows (a wheel line is a row):
// the wheel only while the pointer is over the table's window and nothing else (a
// pop-up, a message window) stands above it there.

#include <QString>
#include <QStringList>

#include <vector>

#include "components/detail_schedule.h"
#include "components/listening_object.h"
#include "components/row_scroll.h"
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
    // A wheel turn of `lines` (positive: away from the user) over the table: that many
    // rows up the list.
    void wheel(int lines);
    // Up/Down one row, PageUp/PageDown one window, Home/End the first/last row; false
    // for another key, or when every row shows (the key is then free for something else).
    bool scrollForKey(int qtKey);
    // How far the list is scrolled down, in pixels.
    double offset() const;
    // Has the months that show in the window (and one row beyond it) make their rows.
    void revealWindow();

    // Every month's rows as the table shows them (see tableItem::copyRows), in order.
    QStringList copyRows() const;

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
    // `from`: the month of item 0 (the current one, or a plan's first), which dates the item.
    void addItem(int index, int zh, const std::array<std::optional<classes::Row>, 3>& data, YearMonth from);
    // Shows, lays out or removes the scroll bar for the current stack.
    void setScrollBar();
    RowScroll rowScroll() const;
    // Scrolls to `offset` pixels down, the thumb following.
    void scrollTo(double offset);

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
