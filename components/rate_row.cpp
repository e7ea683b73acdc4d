#include "components/rate_row.h"

#include "components/rate_cell.h"
#include "surface/accessible.h"
#include "surface/text_field.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::components {

namespace {
constexpr double kTwoLineY = 2, kOneLineY = 7;
constexpr int kRuleDepth = 1, kLabelDepth = 2;
}  // namespace

rateRow::rateRow(rates::RateItem data, Pick pick) : _data(std::move(data)), pick_(std::move(pick)) {
    const bool oneLine = _data.label.size() <= kOneLineChars;
    yearLmt_ = createTextField("yearLmt", kLabelDepth, 0, oneLine ? kOneLineY : kTwoLineY, kLabelWidth, kHeight);
    yearLmt_->setKind(surface::TextField::Kind::Static);
    yearLmt_->setFont(QStringLiteral("SimSun"), 12);
    yearLmt_->setColor(palette::kLabelInk);
    yearLmt_->setAlign(surface::TextField::Align::Center);
    yearLmt_->setMultiline(true);
    yearLmt_->setWordWrap(true);
    yearLmt_->setText(_data.label);
    setAccessible({.role = surface::Role::Row, .name = [this] { return yearLmt_->text(); }});
}

rateCell* rateRow::addCell(const char* name, int depth, double x, double width, const rates::RateText& rate) {
    auto* cell = createChild<rateCell>(name, depth, rate, width, [this](const rateCell& c) { pick(c); });
    cell->setX(x);
    return cell;
}

void rateRow::drawRule(double right) {
    Dessin::arrondisPlace(*createChild("rule", kRuleDepth), 0, kHeight - 1, right, 1, 0, palette::kRule, 100);
}

std::string rateRow::textOf(const rateCell* cell) { return cell ? cell->rate().toStdString() : std::string(); }

void rateRow::pick(const rateCell& cell) {
    // Both are read before the pick closes the view and this row with it.
    const QString rate = cell.rate();
    std::vector<std::string> rates = bandRates();
    Pick pick = pick_;
    if (pick) pick(rate, std::move(rates));
}

}  // namespace vnl::components
