#include "results/table_item.h"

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
    hjItem_ = makeRow("hjItem", kMainDepth, 0, 1 - _id % 2, _data[0], {});
    hjItem_->num(_id);
    hjItem_->date(_date);
    if (isZH) {
        add_mc_ = createChild<ExpandBox>("add_mc", kBoxDepth);
        add_mc_->setPosition(kBoxX, kBoxY);
        hjItem_->setHandCursor(true);
        hjItem_->setOnRelease([this] { toggle(); });
        // One-loan months have no part rows, and the header's box stays hidden for them.
        listen("collapse", [this](const Event&) { collapse(); });
    }
    ListeningObject::onLoad();
}

double tableItem::itemHeight() const { return isOpen() ? 3 * listItem::kHeight : listItem::kHeight; }

void tableItem::toggle() {
    if (isOpen())
        close();
    else
        open();
    EventBroadcaster::getInstance().broadcastEvent("setHeight");
}

void tableItem::collapse() {
    if (isCollapse) {
        open();
        isCollapse = false;
    } else {
        close();
        isCollapse = true;
    }
}

void tableItem::open() {
    if (isOpen() || !isZH) return;
    add_mc_->setLook(ExpandBox::Look::Minus);
    syItem_ = makeRow("syItem", kSyDepth, listItem::kHeight, _id % 2, _data[1], QStringLiteral("商业"));
    gjjItem_ = makeRow("gjjItem", kGjjDepth, 2 * listItem::kHeight, 1 - _id % 2, _data[2], QStringLiteral("公积金"));
}

void tableItem::close() {
    if (!isOpen()) return;
    add_mc_->setLook(ExpandBox::Look::Plus);
    syItem_->remove();
    gjjItem_->remove();
    syItem_ = gjjItem_ = nullptr;
}

}  // namespace vnl::components
