#pragma once
// The month picker (`vnl.dateTable`, symbol "dateTable"): a small pop-up with five year
// cells, arrows that page them by five years, and twelve month cells. It writes the
// chosen year and month into the month field that opened it after every choice of a
// year or a month cell; opening it, paging it and closing it leave the field as it
// was. One at a time, on depth 0 of the overlay layer `win`, so it
// replaces a rate table view there and goes when the message window's modal area comes.
// It closes with its close button or a press anywhere outside it; that press still
// reaches whatever lies beneath.
//
// While it is open it has the keys: the arrows move the marked month (Left and Right by
// one month, Up and Down by six, Page Up and Page Down by a year, across years and
// paging the year cells as needed), Enter picks the marked month as a click on that
// month cell in that year would and closes the picker, Escape closes it.

#include <QPointF>

#include <array>

#include "components/outside_press_watch.h"
#include "components/pop_up.h"
#include "surface/weak.h"

namespace surface {
class Stage;
class TextField;
}  // namespace surface

namespace vnl {

class MonthField;
class TitleButton;
class dateCell;

class dateTable : public PopUp {
public:
    static constexpr char kName[] = "dateTable";
    static constexpr int kDepth = 0;
    static constexpr int kYearCells = 5;
    static constexpr int kMonthCells = 12;
    // Without a year the picker centres on this one.
    static constexpr int kDefaultYear = 2007;

    // Opens the picker for `target` with its corner at the stage point `at`, replacing
    // whatever pop-up is on depth 0. nullptr while the stage has no overlay layer.
    static dateTable* open(surface::Stage& stage, QPointF at, MonthField* target);
    // Opens the picker for a month field of a pop-up, in that pop-up at `depth` with its
    // corner at `at` (the pop-up's coordinates): above it, and leaving it open.
    static dateTable* openWithin(surface::DisplayObject& popUp, int depth, QPointF at, MonthField* target);

    // Settings, before the picker loads.
    void target(MonthField* field);
    void year(int val) { _year = val; }
    // Also the chosen month cell (the first when `val` is no month).
    void month(int val);

    void initBg();
    void initDate();
    void handleEvents();
    void hanleOnEnterFrame();
    void selectYear(int val);
    void selectMonth(int val);
    void setDate();
    void destory();
    // The keys of the open picker; whether one was used.
    bool key(int key, int modifiers);

    int middleYear() const { return _year; }
    int yearIndex() const { return yearIndex_; }
    int monthIndex() const { return monthIndex_; }
    bool isAddListener() const { return obj_.armed(); }

    surface::TextField* txt() const { return txt_; }
    dateCell* yearCell(int i) const { return years_.at(i); }
    dateCell* monthCell(int i) const { return months_.at(i); }
    surface::DisplayObject* prev() const { return prev_; }
    surface::DisplayObject* next() const { return next_; }
    TitleButton* closeButton() const { return close_; }
    surface::DisplayObject* hitAreas() const { return hitAreas_; }

protected:
    void onLoad() override;

private:
    void page(int years);
    // Shows the cells of `year` and `monthIndex` as chosen, paging the year cells when
    // the year is not among them, without writing the field.
    void mark(int year, int monthIndex);
    void markYear(int index);
    void markMonth(int index);
    void writeTarget();
    surface::DisplayObject* arrow(std::string name, int depth, double x, double y, bool mirrored);

    surface::Weak<MonthField> _tar;
    int _year = 0;  // 0: none given
    int _month = 0;
    int yearIndex_ = 2;
    int monthIndex_ = 0;

    surface::TextField* txt_ = nullptr;
    std::array<dateCell*, kYearCells> years_{};
    std::array<dateCell*, kMonthCells> months_{};
    surface::DisplayObject* prev_ = nullptr;
    surface::DisplayObject* next_ = nullptr;
    TitleButton* close_ = nullptr;
    surface::DisplayObject* hitAreas_ = nullptr;
    // `obj`: closes the picker on a press outside it.
    components::OutsidePressWatch obj_;
};

}  // namespace vnl
