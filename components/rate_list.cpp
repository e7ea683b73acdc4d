#include "components/rate_list.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "components/list_scroll_bar.h"
#include "surface/accessible.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::components {

namespace {
constexpr int kBgDepth = 1, kItemsDepth = 2, kMaskDepth = 3, kScrollBarDepth = 4;
}  // namespace

rateRow* rateList::row(int index) const {
    return index >= 0 && index < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(index)] : nullptr;
}

int rateList::rowsMade() const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const rateRow* r) { return r != nullptr; }));
}

void rateList::onLoad() {
    // Only the rows in the list's window are in the tree; the count is of every row.
    setAccessible({.role = surface::Role::Table,
                   .name = [] { return QStringLiteral("年利率"); },
                   .rowCount = [this] { return static_cast<int>(_dataProvider.size()); }});
    addItems();
    surface::DisplayObject::onLoad();
}

void rateList::addItems() {
    bg_ = createChild("bg", kBgDepth);
    listItems_ = createChild("listItems", kItemsDepth);
    mask_ = createChild("mask", kMaskDepth);

    const int n = static_cast<int>(_dataProvider.size());
    rows_.assign(_dataProvider.size(), nullptr);
    const double height = std::min(_rowNum, n) * rateRow::kHeight;
    Dessin::arrondisPlace(*bg_, 0, 0, _wid, height, 0, palette::kWhite, 100);
    Dessin::arrondisPlace(*mask_, 0, 0, _wid + 1, std::floor(height), 0, palette::kWhite, 100);
    listItems_->setMask(mask_);
    if (n > _rowNum) setScrollBar(height);
    revealWindow();
}

void rateList::revealWindow() {
    const double top = -listItems_->y();
    const int first = std::max(0, static_cast<int>(std::floor(top / rateRow::kHeight)) - 1);
    const int last = std::min(static_cast<int>(rows_.size()) - 1,
                              static_cast<int>(std::ceil((top + mask_->height()) / rateRow::kHeight)));
    for (int i = first; i <= last; ++i) {
        rateRow*& made = rows_[static_cast<std::size_t>(i)];
        if (made) continue;
        made = makeRow(*listItems_, i, _dataProvider[static_cast<std::size_t>(i)], pick_);
        made->setPosition(1, i * rateRow::kHeight);
    }
}

void rateList::setScrollBar(double height) {
    const int n = static_cast<int>(_dataProvider.size());
    scrollBar_ = createChild<listScrollBar>("scrollBar", kScrollBarDepth, height, _rowNum, n,
                                            [this](double fraction) { scrollList(fraction); });
    scrollBar_->setPosition(_wid - listScrollBar::kWidth + 2, 0.5);
}

void rateList::scrollList(double val) {
    // From the row pitch rather than the drawn height: a one-line label's box reaches
    // below its row, and the last row must end at the window's foot either way.
    const double content = static_cast<double>(_dataProvider.size()) * rateRow::kHeight;
    listItems_->setY(-(content - mask_->height()) * std::min(val, 1.0));
    revealWindow();
}

double rateList::offset() const { return -listItems_->y(); }

RowScroll rateList::rowScroll() const {
    const double content = static_cast<double>(_dataProvider.size()) * rateRow::kHeight;
    return {rateRow::kHeight, mask_->height(), std::max(0.0, content - mask_->height())};
}

void rateList::scrollTo(double offset) {
    listItems_->setY(-offset);
    revealWindow();
    if (scrollBar_) scrollBar_->showFraction(rowScroll().fraction(offset));
}

void rateList::wheel(int lines) {
    const RowScroll rows = rowScroll();
    if (rows.range > 0) scrollTo(rows.byRows(offset(), wheelRows(lines)));
}

bool rateList::scrollForKey(int qtKey) {
    const std::optional<double> to = rowScroll().forKey(offset(), qtKey);
    if (!to) return false;
    scrollTo(*to);
    return true;
}

}  // namespace vnl::components
