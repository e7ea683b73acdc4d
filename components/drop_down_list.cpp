#include "components/drop_down_list.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "components/control_pictures.h"
#include "components/drop_down_row.h"
#include "components/list_scroll_bar.h"
#include "components/panel_keys.h"
#include "components/session.h"
#include "surface/accessible.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::components {

namespace {
constexpr surface::Rgb kFace = 0xF9F9F9;
}  // namespace

void list::rowNum(int rows) { rowNum_ = std::min(rows, static_cast<int>(items_.size())); }

dropDownRow* list::row(int index) const {
    return listItems_ ? dynamic_cast<dropDownRow*>(listItems_->childAt(index)) : nullptr;
}

void list::onLoad() {
    bg_ = createChild("bg", 1);
    listItems_ = createChild("listItems", 2);
    mask_ = createChild("mask", 3);
    hitAreas_ = createChild("hitAreas", 5);

    buildRows();
    setAccessible({.role = surface::Role::List, .name = [this] {
                       comboBox* box = cbx_.get();
                       const surface::Accessible* a = box ? box->accessible() : nullptr;
                       return a && a->name ? a->name() : QString();
                   }});
    const double height = listHeight();
    Dessin::arrondisPlace(*bg_, 0, 0, wid_, height, 0, palette::kRule, 100);
    Dessin::arrondisPlace(*bg_, 1, 1, wid_ - 2, height - 2, 0, kFace, 100);
    drawHitArea(*hitAreas_, wid_, height);
    Dessin::arrondisPlace(*mask_, 0, 0, wid_ + 1, std::floor(height), 0, palette::kWhite, 100);
    listItems_->setMask(mask_);
    place();

    if (rowNum_ < static_cast<int>(items_.size())) {
        scrollBar_ = createChild<listScrollBar>("scrollBar", 4, height, rowNum_, static_cast<int>(items_.size()),
                                                [this](double fraction) { scrollTo(fraction); });
        scrollBar_->setPosition(wid_ - listScrollBar::kWidth + 1, 0.5);
    }
    mark(marked_);
    scrollIntoView(marked_);
    if (surface::Stage* s = stage())
        s->addKeyListener([this](int k, int modifiers, const QString&) { return key(k, modifiers); }, this);
    setOnTick([this] { watch(); });
    surface::DisplayObject::onLoad();
}

void list::buildRows() {
    const bool scrolls = rowNum_ < static_cast<int>(items_.size());
    const double rowWidth = wid_ - (scrolls ? listScrollBar::kWidth : 0) - 1;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        auto* row = listItems_->createChild<dropDownRow>("item" + std::to_string(i), i, items_[i].label, rowWidth);
        row->setPosition(1, i * kRowHeight + 1);
        row->num = i;
        // The pointer marks the row the keys go on from.
        row->setOnRollOver([this, i] { mark(i); });
        row->setOnRollOut([row] { row->setOver(false); });
        row->setOnDragOver([this, i] { mark(i); });
        row->setOnDragOut([row] { row->setOver(false); });
        // Pressed on a row and released anywhere, the row is chosen.
        row->setOnRelease([this, i] { choose(i); });
        row->setOnReleaseOutside([this, i] { choose(i); });
        row->setAccessible({.role = surface::Role::ListItem,
                            .name = [row] { return row->txt()->text(); },
                            .selected = [this, i] { return marked_ == i; },
                            .press = [this, i] { choose(i); }});
    }
}

void list::place() {
    comboBox* box = cbx_.get();
    if (!box) return;
    const QPointF origin = box->localToGlobal(QPointF(0, 0));
    const QPointF here = parent() ? parent()->globalToLocal(origin) : origin;
    setPosition(here.x(), direct_ == Direct::Up ? here.y() - listHeight() : here.y() + box->height());
}

void list::scrollTo(double fraction) {
    listItems_->setY(-(rowsHeight() - mask_->height()) * std::min(fraction, 1.0));
}

void list::choose(int num) {
    if (comboBox* box = cbx_.get()) {
        box->selectedIdx(num);
        // The press on the row took the focus away; the keys go on from the box.
        if (box->isAlive() && box->stage()) box->stage()->setFocusObject(box);
    }
    close();
}

void list::mark(int index) {
    const int n = static_cast<int>(items_.size());
    if (index < 0 || index >= n) return;
    marked_ = index;
    for (int i = 0; i < n; ++i)
        if (dropDownRow* r = row(i)) r->setOver(i == index);
}

void list::scrollIntoView(int index) {
    const int n = static_cast<int>(items_.size());
    if (!scrollBar_ || index < 0 || index >= n) return;
    const double room = rowsHeight() - mask_->height();
    if (room <= 0) return;
    const double top = -listItems_->y();
    // The rows start a pixel down; scrolled by y, row i stands from i * kRowHeight + 1 - y.
    const double rowTop = index * kRowHeight, rowBottom = rowTop + kRowHeight;
    double want = top;
    if (rowTop < top) want = rowTop;
    else if (rowBottom > top + mask_->height()) want = rowBottom - mask_->height();
    if (want != top) scrollBar_->scrollToFraction(want / room);
}

bool list::key(int key, int modifiers) {
    const int n = static_cast<int>(items_.size());
    const int from = marked_ < 0 ? 0 : marked_;
    // Alt+Up and Alt+Down fold the list up again, as F4 does.
    if ((modifiers & Qt::AltModifier) && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        close();
        return true;
    }
    int to = from;
    switch (key) {
    case Qt::Key_Up: to = from - 1; break;
    case Qt::Key_Down: to = from + 1; break;
    case Qt::Key_PageUp: to = from - std::max(1, rowNum_ - 1); break;
    case Qt::Key_PageDown: to = from + std::max(1, rowNum_ - 1); break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = n - 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (marked_ >= 0 && marked_ < n) choose(marked_);
        else close();
        return true;
    case Qt::Key_Escape:
    case Qt::Key_F4: close(); return true;
    case Qt::Key_Space: return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The focus moves on; the list does not stay behind.
        close();
        return false;
    default: return false;
    }
    to = std::clamp(to, 0, n - 1);
    mark(to);
    scrollIntoView(to);
    return true;
}

void list::close() {
    if (isAlive()) remove();
}

void list::watch() {
    if (!obj_.update(*this, *hitAreas_, [this] { close(); })) return;
    if (!wheelObj_) wheelObj_ = stage()->addMouseListener({.onMouseWheel = [this](int delta) { wheel(delta); }}, this);
}

void list::wheel(int delta) {
    // Rows that all fit have nothing to scroll.
    if (scrollBar_) scrollBar_->wheel(delta);
}

void closeDropDown(const surface::DisplayObject& anywhere) {
    if (auto* open = panelRegistry(anywhere).get(keys::_list)) open->close();
}

}  // namespace vnl::components
