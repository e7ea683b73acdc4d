#include "results/table_row.h"

#include <QStringList>

#include <string>

#include "components/session.h"
#include "engine/counter.h"
#include "engine/number_format.h"
#include "results/add_zero.h"
#include "surface/accessible.h"
#include "surface/text_field.h"
#include "ui/palette.h"

namespace vnl::components {

namespace {

constexpr double kTextY = 4;
constexpr double kFieldHeight = 18;
constexpr double kDateWidth = 64;
constexpr double kTypeX = 58, kTypeWidth = 42;
// An amount ends a little short of the next column, the last one short of the scroll bar.
// Its box reaches well to the left of that, so a long figure grows leftwards and is never
// cut, without the text being laid out before the row shows.
constexpr double kAmountBox = 120;
// The prepayment month's diamond, left of the date, above the fields.
constexpr int kMarkDepth = 10;
constexpr double kMarkX = 4.5, kMarkHalf = 3.5;

struct Columns {
    double t1;
    double right[4];   // where t3-t6 end
    double firstLeft;  // where t3 may begin: after the date, or after the type
};
// The columns start at 13.5 / 105 / 169 / 235 / 294 (combination) and 9 / 67 / 140 /
// 212 / 285 (one loan); each figure ends 8 before the next one starts.
constexpr Columns kCombination{13.5, {161, 227, 286, 356}, kTypeX + kTypeWidth};
constexpr Columns kOneLoan{9, {132, 204, 277, 347}, 9 + 52};
// The least room kept between two figures.
constexpr double kFigureGap = 6;

// A figure wider than its column (a balance of millions beside a long interest) is
// narrowed to fit, keeping its right edge, rather than running into its neighbour.
void fitFigure(surface::TextField& f, double right, double room) {
    const double width = f.text().isEmpty() ? 0 : f.textWidth();
    const double scale = width > room ? room / width : 1;
    f.setScaleX(scale);
    f.setX(right - kAmountBox * scale);
}

const QString kNoValue = QStringLiteral("--");

// The band and the rule fade out towards both ends of the row.
void fadingBar(surface::Graphics& g, double y, double height, surface::Rgb color) {
    g.beginGradientFill(surface::Graphics::GradientType::Linear, {color, color, color, color}, {0, 100, 100, 0},
                        {0, 40, 215, 255}, surface::Graphics::gradientBox(listItem::kWidth, height, 0, 0, y));
    g.drawRect(0, y, listItem::kWidth, height);
    g.endFill();
}

surface::TextField* makeField(surface::DisplayObject& row, int column, double x, double width,
                              surface::TextField::Align align) {
    surface::TextField* f = row.createTextField("t" + std::to_string(column), column, x, kTextY, width, kFieldHeight);
    f->setKind(surface::TextField::Kind::Static);
    f->setColor(listItem::kText);
    f->setAlign(align);
    return f;
}

}  // namespace

QString listItem::maskDate(const QString& str) {
    if (str.isEmpty()) return str;
    const qsizetype point = str.indexOf(QLatin1Char('.'));
    const QString month = (QStringLiteral("0") + str.mid(point + 1)).right(2);
    return str.left(point) + QLatin1Char('.') + month;
}

QString listItem::addZero(const QString& str) { return str == kNoValue ? str : vnl::addZero(str); }

QString listItem::periodLabel(int index) { return QStringLiteral(" 第%1期").arg(index + 1); }

std::array<QString, 4> listItem::amounts(const std::optional<classes::Row>& record,
                                         const classes::NumberFormat& format) {
    const double classes::Row::*columns[] = {&classes::Row::byhk, &classes::Row::bybj, &classes::Row::bylx,
                                             &classes::Row::dkye};
    std::array<QString, 4> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = record ? amount((*record).*columns[i], format) : kNoValue;
    return texts;
}

QString listItem::amount(double value, const classes::NumberFormat& format) {
    return addZero(QString::fromStdString(format.format(classes::Counter::toFen(value))));
}

QString listItem::firstColumn(const std::optional<classes::Row>& record, const QString& month, int index, bool period) {
    const QString date = record ? maskDate(month) : QString();
    return period && !date.isEmpty() ? periodLabel(index) : date;
}

void listItem::onLoad() {
    const Columns& c = isZH ? kCombination : kOneLoan;
    fields_[0] = makeField(*this, 1, c.t1, kDateWidth, surface::TextField::Align::Left);
    fields_[1] = makeField(*this, 2, kTypeX, kTypeWidth, surface::TextField::Align::Center);
    for (int i = 0; i < 4; ++i)
        fields_[2 + i] = makeField(*this, 3 + i, c.right[i] - kAmountBox, kAmountBox, surface::TextField::Align::Right);

    surface::TextField* type = fields_[1];
    type->setVisible(isZH != 0);
    type->setText(_str.isEmpty() ? kCombinedType : _str);

    if (_data) fields_[0]->setText(maskDate(_date));
    if (period_) updateDate();
    const bool blank = Session::of(*this).ff == 1;
    const std::array<QString, 4> texts = amounts(_data, numberFormat(*this));
    for (int i = 0; i < 4; ++i) {
        fields_[2 + i]->setText(blank ? QString() : texts[static_cast<std::size_t>(i)]);
        const double left = i == 0 ? c.firstLeft : c.right[i - 1] + kFigureGap;
        fitFigure(*fields_[2 + i], c.right[i], c.right[i] - left);
    }
    drawFace();
    if (prepaid_) drawMark();
    setOnRollOver([this] { setOver(true); });
    setOnRollOut([this] { setOver(false); });
    // A screen reader reads the row whole, or cell by cell; a prepayment month says so,
    // with its amount, which the diamond only shows.
    setAccessible({.role = surface::Role::Row, .name = [this] {
                       QStringList shown;
                       for (const surface::TextField* f : fields_)
                           if (f->visible() && !f->text().trimmed().isEmpty()) shown << f->text().trimmed();
                       if (prepaid_ && Session::of(*this).ff != 1)
                           shown << kPrepaymentMark + QLatin1Char(' ') + amount(*prepaid_, numberFormat(*this));
                       return shown.join(QLatin1Char(' '));
                   }});
    for (surface::TextField* f : fields_)
        f->setAccessible({.role = surface::Role::Cell, .name = [f] { return f->text().trimmed(); }});
    surface::DisplayObject::onLoad();
}

void listItem::updateDate() {
    surface::TextField* first = fields_[0];
    if (!first) return;
    if (first->text() == periodLabel(_num))
        first->setText(maskDate(_date));
    else if (!first->text().isEmpty())
        first->setText(periodLabel(_num));
}

void listItem::setOver(bool over) {
    if (over == over_) return;
    over_ = over;
    drawFace();
}

void listItem::drawMark() {
    // A small diamond in the room left of the date, centred on the row's text.
    mark_ = createChild("mark", kMarkDepth);
    surface::Graphics& g = mark_->graphics();
    g.beginFill(kText);
    g.moveTo(kMarkX, kHeight / 2 - kMarkHalf);
    g.lineTo(kMarkX + kMarkHalf, kHeight / 2);
    g.lineTo(kMarkX, kHeight / 2 + kMarkHalf);
    g.lineTo(kMarkX - kMarkHalf, kHeight / 2);
    g.endFill();
}

void listItem::drawFace() {
    surface::Graphics& g = graphics();
    g.clear();
    if (over_)
        fadingBar(g, 0, kHeight, kOver);
    else if (prepaid_)
        fadingBar(g, 0, kHeight, kPrepaymentBand);
    else if (_id == 1)
        fadingBar(g, 0, kHeight, kTint);
    else {
        // The plain row still takes the pointer across its whole width.
        g.beginFill(palette::kWhite, 0);
        g.drawRect(0, 0, kWidth, kHeight);
        g.endFill();
    }
    fadingBar(g, kHeight - 1, 1, palette::kRule);
}

}  // namespace vnl::components
