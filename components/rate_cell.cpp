#include "components/rate_cell.h"

#include <cmath>

#include "surface/accessible.h"
#include "surface/text_field.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::components {

namespace {
// One line of 12-pixel text in the middle of the row.
constexpr double kTextY = 7;

bool readsAsNumber(const QString& s) {
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && std::isfinite(v);
}
}  // namespace

rateCell::rateCell(const rates::RateText& rate, double width, OnPick onPick) : width_(width) {
    bg_ = createChild("bg", 1);
    txt_ = createTextField("txt", 2, 0, kTextY, width, kHeight - kTextY);
    txt_->setKind(surface::TextField::Kind::Static);
    txt_->setFont(QStringLiteral("SimSun"), 12);
    txt_->setColor(palette::kLabelInk);
    txt_->setAlign(surface::TextField::Align::Center);
    if (rate) txt_->setText(*rate + QStringLiteral("%"));
    drawBg(1);
    // A press picks the rate as a click does.
    setAccessible({.role = surface::Role::Cell, .name = [this] { return txt_->text(); }});

    reacts_ = rate && readsAsNumber(*rate);
    if (!reacts_) return;
    setOnRollOver([this] { drawBg(2); });
    setOnRollOut([this] { drawBg(1); });
    setOnDragOut([this] { drawBg(1); });
    setOnRelease([this, onPick = std::move(onPick)] { onPick(*this); });
}

QString rateCell::rate() const {
    QString text = txt_->text();
    if (text.endsWith(QLatin1Char('%'))) text.chop(1);
    return text;
}

void rateCell::drawBg(int state) {
    auto& g = bg_->graphics();
    g.clear();
    // Clear is still a shape: the whole cell takes the pointer, not only its text.
    Dessin::arrondisPlace(g, 0, 0, width_, kHeight, 0, state == 2 ? kOver : palette::kWhite, state == 2 ? 100 : 0);
}

}  // namespace vnl::components
