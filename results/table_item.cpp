#include "results/table_item.h"

#include "components/calculator_events.h"
#include "components/session.h"
#include "engine/number_format.h"
#include "results/table_row.h"
#include "ui/expand_box.h"

namespace vnl::components {

namespace {
constexpr int kMainDepth = 5, kSyDepth = 10, kGjjDepth = 11, kBoxDepth = 20;
constexpr double kBoxX = 2.5, kBoxY = 7;
}  // namespace

listItem* tableItem::makeRow(const char* name, int depth, double y, int stripe, std::optional<classes::Row> record,
                             const QString& type) {
    auto* row = createChild<listItem>(name, depth);
    row->setY(y);
    row->zh(isZH);
    row->data(record);
    row->id(stripe);
    row->str(type);
    // Only a combination month's main row answers a click.
    row->setHandCursor(false);
    return row;
}

void tableItem::onLoad() {
    // One-loan months have no part rows, and the header's box stays hidden for them.
    if (isZH) listen<events::Collapse>([this](const events::Collapse&) { collapse(); });
    listen<events::UpdateDate>([this](const events::UpdateDate&) { updateDate(); });
    ListeningObject::onLoad();
}

void tableItem::reveal() {
    if (hjItem_) return;
    hjItem_ = makeRow("hjItem", kMainDepth, 0, 1 - _id % 2, _data[0], {});
    hjItem_->num(_id);
    hjItem_->date(_date);
    hjItem_->period(period_);
    hjItem_->prepaid(prepaid_);
    if (!isZH) return;
    add_mc_ = createChild<ExpandBox>("add_mc", kBoxDepth, open_ ? ExpandBox::Look::Minus : ExpandBox::Look::Plus);
    add_mc_->setPosition(kBoxX, kBoxY);
    hjItem_->setHandCursor(true);
    hjItem_->setOnRelease([this] { toggle(); });
    if (open_) showParts();
}

double tableItem::itemHeight() const { return open_ ? 3 * listItem::kHeight : listItem::kHeight; }

void tableItem::updateDate() {
    // Only a dated month with a record shows a first column to toggle.
    if (!_data[0] || _date.isEmpty()) return;
    period_ = !period_;
    if (hjItem_) hjItem_->updateDate();
}

void tableItem::toggle() {
    setOpen(!open_);
    broadcaster(*this).broadcastEvent(events::SetHeight{});
}

void tableItem::collapse() {
    setOpen(isCollapse);
    isCollapse = !isCollapse;
}

void tableItem::setOpen(bool open) {
    if (open == open_ || !isZH) return;
    open_ = open;
    if (!hjItem_) return;
    add_mc_->setLook(open ? ExpandBox::Look::Minus : ExpandBox::Look::Plus);
    if (open) {
        showParts();
    } else {
        syItem_->remove();
        gjjItem_->remove();
        syItem_ = gjjItem_ = nullptr;
    }
}

void tableItem::showParts() {
    syItem_ = makeRow("syItem", kSyDepth, listItem::kHeight, _id % 2, _data[1], kCommercialType);
    gjjItem_ = makeRow("gjjItem", kGjjDepth, 2 * listItem::kHeight, 1 - _id % 2, _data[2], kProvidentType);
}

void tableItem::copyRows(QStringList& into) const {
    const classes::NumberFormat format = numberFormat(*this);
    auto line = [&](const std::optional<classes::Row>& record, const QString& first, const QString& type) {
        QStringList cells{first.trimmed()};
        if (isZH) cells << type;
        for (const QString& amount : listItem::amounts(record, format)) cells << amount;
        if (isPlan_) cells << (prepaid_ ? listItem::amount(*prepaid_, format) : QString());
        into << cells.join(QLatin1Char('\t'));
    };
    line(_data[0], listItem::firstColumn(_data[0], _date, _id, period_), kCombinedType);
    if (!isZH || !open_) return;
    line(_data[1], {}, kCommercialType);
    line(_data[2], {}, kProvidentType);
}

}  // namespace vnl::components
