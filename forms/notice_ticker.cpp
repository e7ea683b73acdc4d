#include "forms/notice_ticker.h"

#include <algorithm>
#include <string>

#include "forms/form_parts.h"
#include "surface/accessible.h"
#include "ui/palette.h"

namespace vnl::forms {

NoticeTicker::NoticeTicker(const QString& note) : note_(note) {
    // Read whole, however little of it has scrolled into sight.
    setAccessible({.role = surface::Role::StaticText, .name = [this] { return note_; }});
    window_ = createChild("window", 1);
    window_->setPosition(kWindowX, kWindowY);
    auto& g = window_->graphics();
    g.beginFill(palette::kWhite);
    g.drawRect(0, 0, kWindowWidth, kWindowHeight);
    g.endFill();

    line_ = createChild("txt", 2);
    line_->setPosition(kStartX, 0);
    line_->setMask(window_);
    // Each field keeps its 2-pixel gutter, so the next piece starts where this one's
    // text ends.
    double x = 0;
    for (qsizetype at = 0; at < note.size();) {
        qsizetype length = std::min<qsizetype>(kPieceLength, note.size() - at);
        // A character outside the basic plane is two units: never cut one in half.
        if (note[at + length - 1].isHighSurrogate() && at + length < note.size()) ++length;
        surface::TextField& field = fieldLabel(*line_, "piece" + std::to_string(pieces_.size()),
                                               static_cast<int>(pieces_.size()) + 1, {x, 0}, note.mid(at, length));
        field.setVisible(false);
        pieces_.push_back(&field);
        width_ = x + field.fieldWidth();
        x += field.textWidth();
        at += length;
    }
    showInSight();
    setOnTick([this] { step(); });
}

void NoticeTicker::step() {
    line_->setX(line_->x() - 1);
    if (line_->x() < -width_) line_->setX(kRestartX);
    showInSight();
}

void NoticeTicker::showInSight() {
    // In the line's coordinates. The pieces lie in order, so the window's are found by
    // halving, and only those that come or go change.
    const double left = kWindowX - line_->x(), right = left + kWindowWidth;
    const auto first = std::partition_point(pieces_.begin(), pieces_.end(), [left](const surface::TextField* p) {
        return p->x() + p->fieldWidth() <= left;
    });
    const auto end =
        std::partition_point(first, pieces_.end(), [right](const surface::TextField* p) { return p->x() < right; });
    const std::size_t from = static_cast<std::size_t>(first - pieces_.begin());
    const std::size_t to = static_cast<std::size_t>(end - pieces_.begin());
    for (std::size_t i = shownFrom_; i < shownTo_; ++i)
        if (i < from || i >= to) pieces_[i]->setVisible(false);
    for (std::size_t i = from; i < to; ++i) pieces_[i]->setVisible(true);
    shownFrom_ = from;
    shownTo_ = to;
}

}  // namespace vnl::forms
