#include "results/month_table.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "components/calculator_events.h"
#include "components/list_scroll_bar.h"
#include "components/session.h"
#include "components/wheel_target.h"
#include "results/table_item.h"
#include "surface/stage.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::components {

namespace {
constexpr int kBgDepth = 1, kItemsDepth = 2, kMaskDepth = 3, kScrollBarDepth = 4;
constexpr int kEmptyRows = 12;
}  // namespace

table::table() {
    bg_ = createChild("bg", kBgDepth);
    listItems_ = createChild("listItems", kItemsDepth);
    mask_ = createChild("mask", kMaskDepth);
    listItems_->setMask(mask_);
    // Before the month items that register later: on "collapse" they change their
    // heights first, then the list restacks.
    listen<events::SetHeight>([this](const events::SetHeight&) { setHeight(); });
    listen<events::Collapse>([this](const events::Collapse&) { collapse(); });
    if (surface::Stage* s = stage()) s->addMouseListener({.onMouseWheel = [this](int delta) { wheel(delta); }}, this);
}

QString table::getDate(YearMonth now, int id) {
    const int month = (now.month + id) % 12;
    const int year = now.year + static_cast<int>(std::floor((now.month + id - 1) / 12.0));
    return QStringLiteral("%1.%2").arg(year).arg(month == 0 ? 12 : month);
}

tableItem* table::item(int index) const {
    if (index < 0 || index >= static_cast<int>(_listItems.size())) return nullptr;
    return _listItems[static_cast<std::size_t>(index)];
}

void table::dataProvider(const DetailSchedule& schedule) { addItems(schedule); }

void table::clearAll() {
    // The whole layer goes at once: its month items, their rows and their listeners.
    listItems_->remove();
    listItems_ = createChild("listItems", kItemsDepth);
    listItems_->setMask(mask_);
    _listItems.clear();
    content_ = 0;
    if (scrollBar_) scrollBar_->remove();
    scrollBar_ = nullptr;
}

void table::addItem(int index, int zh, const std::array<std::optional<classes::Row>, 3>& data, YearMonth from) {
    auto* item = listItems_->createChild<tableItem>("item" + std::to_string(index), index);
    item->zh(zh);
    item->data(data);
    item->id(index);
    item->date(getDate(from, index));
    item->setPosition(1, index * kRowHeight);
    _listItems.push_back(item);
}

void table::addItems(const DetailSchedule& schedule) {
    // One reading of the clock for the whole schedule: every month counts on from it.
    const YearMonth now = Session::of(*this).thisMonth();
    if (const auto* rows = std::get_if<classes::Rows>(&schedule)) {
        _listItems.reserve(rows->size());
        for (std::size_t i = 0; i < rows->size(); ++i) addItem(static_cast<int>(i), 0, {(*rows)[i]}, now);
    } else if (const auto* plan = std::get_if<classes::PlanSchedule>(&schedule)) {
        // A running loan's plan is dated from its own first payment, not from today.
        const YearMonth first{plan->first.year, plan->first.month};
        _listItems.reserve(plan->months.size());
        for (std::size_t i = 0; i < plan->months.size(); ++i) {
            const classes::PlanMonth& m = plan->months[i];
            addItem(static_cast<int>(i), 0, {m.paid}, first);
            _listItems.back()->planMonth(m.prepayment ? std::optional<double>(m.prepaid) : std::nullopt);
        }
    } else if (const auto* months = std::get_if<CombinationMonths>(&schedule)) {
        _listItems.reserve(months->size());
        for (std::size_t i = 0; i < months->size(); ++i) {
            const classes::MonthTriple& m = (*months)[i];
            addItem(static_cast<int>(i), 1, {m.combined, m.sy, m.gjj}, now);
        }
    } else {
        for (int i = 0; i < kEmptyRows; ++i) addItem(i, 0, {}, now);
    }
    const int n = static_cast<int>(_listItems.size());
    content_ = n * kRowHeight;
    window_ = std::min(_rowNum, n) * kRowHeight;
    auto& bg = bg_->graphics();
    bg.clear();
    Dessin::arrondisPlace(bg, 0, 0, _wid, window_, 0, palette::kRule, 100);
    Dessin::arrondisPlace(bg, 0.5, 0.5, _wid - 1, window_ - 1, 0, palette::kWhite, 100);
    auto& m = mask_->graphics();
    m.clear();
    Dessin::arrondisPlace(m, 0, 0, _wid + 1, std::floor(window_), 0, palette::kWhite, 100);
    setScrollBar();
    revealWindow();
}

void table::setScrollBar() {
    const int n = static_cast<int>(_listItems.size());
    // More months than rows: the thumb stands for the months, as the arrows step by
    // months. Fewer, opened beyond the window: it stands for the opened height.
    const bool scrolls = n > _rowNum || content_ > window_ + 0.5;
    if (!scrolls) {
        if (scrollBar_) scrollBar_->remove();
        scrollBar_ = nullptr;
        listItems_->setY(0);
        revealWindow();
        return;
    }
    const double shown = n > _rowNum ? static_cast<double>(_rowNum) / n : window_ / content_;
    if (!scrollBar_) {
        scrollBar_ = createChild<listScrollBar>("scrollBar", kScrollBarDepth, window_, _rowNum, n,
                                                [this](double fraction) { scrollList(fraction); });
        scrollBar_->setPosition(_wid - listScrollBar::kWidth + 1, 0);
    }
    scrollBar_->layout(window_, shown, n);
}

void table::setHeight() {
    double y = 0;
    for (tableItem* item : _listItems) {
        item->setY(y);
        y += item->itemHeight();
    }
    content_ = y;
    setScrollBar();
    if (scrollBar_) scrollBar_->reapply();
    revealWindow();
}

void table::scrollList(double val) {
    const double offset = std::max(0.0, content_ - mask_->height()) * std::min(val, 1.0);
    listItems_->setY(-offset);
    revealWindow();
}

void table::revealWindow() {
    const double top = -listItems_->y() - kRowHeight;
    const double bottom = -listItems_->y() + window_ + kRowHeight;
    // The months lie in order down the list: skip to the first one reaching the window.
    auto it = std::partition_point(_listItems.begin(), _listItems.end(),
                                   [top](const tableItem* m) { return m->y() + m->itemHeight() < top; });
    for (; it != _listItems.end() && (*it)->y() < bottom; ++it) (*it)->reveal();
}

QStringList table::copyRows() const {
    QStringList rows;
    for (const tableItem* item : _listItems) item->copyRows(rows);
    return rows;
}

double table::offset() const { return -listItems_->y(); }

RowScroll table::rowScroll() const { return {kRowHeight, window_, std::max(0.0, content_ - mask_->height())}; }

void table::scrollTo(double offset) {
    listItems_->setY(-offset);
    revealWindow();
    if (scrollBar_) scrollBar_->showFraction(rowScroll().fraction(offset));
}

void table::wheel(int lines) {
    // The window with its scroll bar: the header and the options beneath are not the list.
    if (!wheelIsFor(*this, QRectF(0, 0, _wid + 1, window_))) return;
    const RowScroll rows = rowScroll();
    if (rows.range > 0) scrollTo(rows.byRows(offset(), wheelRows(lines)));
}

bool table::scrollForKey(int qtKey) {
    const std::optional<double> to = rowScroll().forKey(offset(), qtKey);
    if (!to) return false;
    scrollTo(*to);
    return true;
}

}  // namespace vnl::components
