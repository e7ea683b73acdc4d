#include "forms/date_table.h"

#include "components/control_pictures.h"
#include "components/session.h"
#include "components/stage_layers.h"
#include "components/title_button.h"
#include "forms/date_cell.h"
#include "forms/form_keys.h"
#include "forms/month_field.h"
#include "surface/accessible.h"
#include "surface/stage.h"
#include "surface/text_field.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl {

namespace {

constexpr int kBodyDepth = 1, kTitleDepth = 2, kBandDepth = 3, kTxtDepth = 4, kCloseDepth = 5, kYearDepth = 10,
              kPrevDepth = 20, kNextDepth = 21, kMonthLayerDepth = 100, kHitAreasDepth = 200;
constexpr double kTitleWidth = 180, kTitleHeight = 23;
constexpr double kBodyWidth = 179, kBodyHeight = 102;
constexpr double kRadius = 3;
constexpr surface::Rgb kTitleFace = 0xFDFEFA;
constexpr surface::Rgb kBandEdge = palette::kRule;
constexpr surface::Rgb kBandTop = 0xF6F6F6, kBandBottom = 0xF7F7F7;
constexpr double kBandX = 3, kBandY = 31.6, kBandRight = 175.6, kBandBottom_ = 51;
constexpr double kYearX[dateTable::kYearCells] = {16.1, 46.4, 76.6, 106.8, 137.1};
constexpr double kYearY = 29.7, kYearWidth = 28, kYearHeight = 13;
constexpr double kMonthX = 8, kMonthY = 58, kMonthStepX = 28, kMonthStepY = 20, kMonthWidth = 24, kMonthHeight = 15;
constexpr double kArrowWidth = 4, kArrowHeight = 6.3;
constexpr surface::Rgb kArrowInk = palette::kLabelInk;

int cellNumber(const dateCell* cell) { return cell->text().toInt(); }

}  // namespace

dateTable* dateTable::open(surface::Stage& stage, QPointF at, MonthField* target) {
    surface::DisplayObject* win = StageLayers::win(stage);
    if (!win) return nullptr;
    return openWithin(*win, kDepth, win->globalToLocal(at), target);
}

dateTable* dateTable::openWithin(surface::DisplayObject& popUp, int depth, QPointF at, MonthField* target) {
    auto* picker = popUp.createChild<dateTable>(kName, depth);
    picker->setPosition(at.x(), at.y());
    picker->target(target);
    if (target) {
        picker->year(target->year());
        picker->month(target->month());
    }
    return picker;
}

void dateTable::target(MonthField* field) { _tar = field ? field->weak<MonthField>() : surface::Weak<MonthField>(); }

void dateTable::month(int val) {
    _month = val;
    monthIndex_ = val >= 1 && val <= 12 ? val - 1 : 0;
}

void dateTable::onLoad() {
    panelRegistry(*this).set(keys::dateTable, this);
    setAccessible({.role = surface::Role::Dialog, .name = [] { return QStringLiteral("选择月份"); }});
    initBg();
    initDate();
    handleEvents();
    hanleOnEnterFrame();
    if (surface::Stage* s = stage())
        s->addKeyListener([this](int k, int modifiers, const QString&) { return key(k, modifiers); }, this);
    PopUp::onLoad();
}

void dateTable::initBg() {
    auto* body = createChild("body", kBodyDepth);
    Dessin::arrondisPlace(*body, 0.5, 0.5, kBodyWidth, kBodyHeight, kRadius, palette::kGreen, 100);
    Dessin::arrondisPlace(*body, 1.5, 1.5, kBodyWidth - 2, kBodyHeight - 2, kRadius - 1, palette::kWhite, 100);
    // Presses on the picker between its cells go to nothing beneath it; it is no
    // button, so no hand.
    body->setOnRollOver([] {});
    body->setHandCursor(false);

    auto* title = createChild("titleBar", kTitleDepth);
    Dessin::arrondisPlace(*title, 0, 0, kTitleWidth, kTitleHeight, kRadius, palette::kGreen, 100);
    Dessin::arrondisPlace(*title, 1, 1, kTitleWidth - 2, kTitleHeight - 2, kRadius - 1, kTitleFace, 100);

    auto* band = createChild("yearBand", kBandDepth);
    band->setPosition(kBandX, kBandY);
    const double w = kBandRight - kBandX, h = kBandBottom_ - kBandY;
    Dessin::arrondisPlace(*band, 0, 0, w, h, 2, kBandEdge, 100);
    Dessin::arrondisPlace2(*band, 1, 1, w - 2, h - 2, 1, kBandTop, kBandBottom);

    txt_ = createTextField("txt", kTxtDepth, 7.5, 7, 140, 18);
    txt_->setKind(surface::TextField::Kind::Static);
    txt_->setFont(QStringLiteral("SimSun"), 12);
    txt_->setColor(palette::kInk);
    txt_->setText(QStringLiteral("月历"));

    hitAreas_ = createChild("hitAreas", kHitAreasDepth);
    hitAreas_->setPosition(0, 0.1);
    components::drawHitArea(*hitAreas_, kBodyWidth - 1, kBodyHeight);
}

void dateTable::initDate() {
    if (_year == 0) _year = kDefaultYear;
    const auto wire = [this](dateCell* cell, auto isChosen, auto choose) {
        cell->setOnRollOver([cell] { cell->look(2); });
        cell->setOnRollOut([cell, isChosen] { cell->look(isChosen() ? 2 : 1); });
        cell->setOnRelease(choose);
    };
    for (int i = 0; i < kYearCells; ++i) {
        auto* cell = createChild<dateCell>("y" + std::to_string(i + 1), kYearDepth + i, kYearWidth, kYearHeight);
        cell->setPosition(kYearX[i], kYearY);
        cell->setText(QString::number(_year - 2 + i));
        years_[i] = cell;
        wire(
            cell, [this, i] { return yearIndex_ == i; }, [this, i] { selectYear(i); });
    }
    markYear(yearIndex_);

    auto* layer = createChild("months", kMonthLayerDepth);
    for (int i = 0; i < kMonthCells; ++i) {
        auto* cell = layer->createChild<dateCell>("month" + std::to_string(i), i, kMonthWidth, kMonthHeight);
        cell->setPosition(kMonthX + kMonthStepX * (i % 6), kMonthY + kMonthStepY * (i / 6));
        cell->setText(QString::number(i + 1) + QStringLiteral("月"));
        months_[i] = cell;
        wire(
            cell, [this, i] { return monthIndex_ == i; }, [this, i] { selectMonth(i); });
    }
    markMonth(monthIndex_);
}

surface::DisplayObject* dateTable::arrow(std::string name, int depth, double x, double y, bool mirrored) {
    auto* a = createChild(std::move(name), depth);
    a->setPosition(x, y);
    if (mirrored) a->setScale(-1, -1);
    auto& g = a->graphics();
    // A clear margin makes the small arrow easier to hit.
    g.beginFill(palette::kWhite, 0);
    g.drawRect(-3, -3, kArrowWidth + 6, kArrowHeight + 6);
    g.beginFill(kArrowInk);
    g.moveTo(0, kArrowHeight / 2);
    g.lineTo(kArrowWidth, 0);
    g.lineTo(kArrowWidth, kArrowHeight);
    g.lineTo(0, kArrowHeight / 2);
    g.endFill();
    return a;
}

void dateTable::handleEvents() {
    prev_ = arrow("prev", kPrevDepth, 5.5, 35.1, false);
    next_ = arrow("next", kNextDepth, 173.7, 41.4, true);
    prev_->setOnRelease([this] { page(-kYearCells); });
    next_->setOnRelease([this] { page(kYearCells); });
    prev_->setAccessible({.role = surface::Role::Button, .name = [] { return QStringLiteral("上一页"); }});
    next_->setAccessible({.role = surface::Role::Button, .name = [] { return QStringLiteral("下一页"); }});
    close_ = createChild<TitleButton>("close", kCloseDepth, TitleButton::Glyph::Close, [this] { destory(); });
    close_->setPosition(165.8, 12.9);
}

void dateTable::hanleOnEnterFrame() {
    setOnTick([this] { obj_.update(*this, *hitAreas_, [this] { destory(); }); });
}

void dateTable::setDate() {
    txt_->setText(years_[yearIndex_]->text() + QStringLiteral("年") + months_[monthIndex_]->text());
}

void dateTable::writeTarget() {
    if (MonthField* field = _tar.get()) {
        field->year(cellNumber(years_[yearIndex_]));
        field->month(monthIndex_ + 1);
        field->setText(txt_->text());
    }
}

void dateTable::markYear(int val) {
    yearIndex_ = val;
    for (int i = 0; i < kYearCells; ++i) years_[i]->look(i == val ? 2 : 1);
    if (!months_[monthIndex_]) return;  // still building: the month cells follow
    setDate();
}

void dateTable::markMonth(int val) {
    monthIndex_ = val;
    for (int i = 0; i < kMonthCells; ++i) months_[i]->look(i == val ? 2 : 1);
    setDate();
}

void dateTable::selectYear(int val) {
    if (val < 0 || val >= kYearCells) return;
    markYear(val);
    if (!months_[monthIndex_]) return;
    writeTarget();
    if (MonthField* field = _tar.get()) field->chosen();
}

void dateTable::selectMonth(int val) {
    if (val < 0 || val >= kMonthCells) return;
    markMonth(val);
    writeTarget();
    if (MonthField* field = _tar.get()) field->chosen();
}

void dateTable::page(int years) {
    _year += years;
    for (int i = 0; i < kYearCells; ++i) years_[i]->setText(QString::number(_year - 2 + i));
    setDate();
}

void dateTable::mark(int year, int monthIndex) {
    const int first = _year - 2, last = _year + 2;
    if (year < first) page(year - first);
    if (year > last) page(year - last);
    markMonth(monthIndex);
    markYear(year - (_year - 2));
}

bool dateTable::key(int key, int modifiers) {
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier)) return false;
    int step = 0;
    switch (key) {
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up: step = -6; break;
    case Qt::Key_Down: step = 6; break;
    case Qt::Key_PageUp: step = -12; break;
    case Qt::Key_PageDown: step = 12; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        selectMonth(monthIndex_);
        destory();
        return true;
    case Qt::Key_Escape: destory(); return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The focus moves on; the picker does not stay behind.
        destory();
        return false;
    default: return false;
    }
    const int marked = (_year - 2 + yearIndex_) * 12 + monthIndex_ + step;
    mark(marked / 12, marked % 12);
    return true;
}

void dateTable::destory() {
    if (isAlive()) close();
}

}  // namespace vnl
