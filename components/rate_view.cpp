#include "components/rate_view.h"

#include "components/control_pictures.h"
#include "components/panel_keys.h"
#include "components/pop_up_frame.h"
#include "components/rate_list.h"
#include "components/session.h"
#include "components/stage_layers.h"
#include "components/text_input.h"
#include "components/title_button.h"
#include "components/wheel_target.h"
#include "surface/accessible.h"
#include "surface/stage.h"
#include "surface/text_field.h"
#include "ui/dessin.h"
#include "ui/palette.h"

#include <QGuiApplication>
#include <QLocale>
#include <QStyleHints>

#include <cmath>

namespace vnl {

namespace {
constexpr int kBodyDepth = 1, kTitleDepth = 2, kCaptionDepth = 3, kCloseDepth = 4, kTableDepth = 5, kHitAreasDepth = 6,
              kColumnDepth = 10;
constexpr double kBodyX = 0.5, kBodyHeight = 202;
constexpr double kHitHeight = 356;
constexpr double kCloseY = 12.9;
constexpr double kColumnY = 30;
// Without a platform to ask: the usual double-click interval and distance.
constexpr int kDoubleClickMs = 400, kDoubleClickDistance = 5;

int doubleClickMs() { return qGuiApp ? QGuiApplication::styleHints()->mouseDoubleClickInterval() : kDoubleClickMs; }
int doubleClickDistance() {
    return qGuiApp ? QGuiApplication::styleHints()->mouseDoubleClickDistance() : kDoubleClickDistance;
}
}  // namespace

RateView::RateView(Layout layout, MakeList makeList) : layout_(std::move(layout)), makeList_(makeList) {
    body_ = createChild("body", kBodyDepth);
    // Presses on the view go to nothing beneath it; it is no button, so no hand.
    body_->setOnRollOver([] {});
    body_->setHandCursor(false);
    // Nor does a right click on it offer the menu of a panel beneath.
    setContextMenu([] { return surface::MenuItems{}; });
    setAccessible({.role = surface::Role::Dialog, .name = [] { return QStringLiteral("年利率"); }});

    components::popUpText(*this, "caption", kCaptionDepth, 7.5, 7, 60, palette::kInk)
        ->setText(QStringLiteral("年利率"));

    close_ = createChild<TitleButton>("close", kCloseDepth, TitleButton::Glyph::Close, [this] { destory(); });
    close_->setPosition(layout_.closeX, kCloseY);

    for (int i = 0; i < static_cast<int>(layout_.captions.size()); ++i) {
        const auto& [text, x] = layout_.captions[i];
        components::popUpText(*this, "column" + std::to_string(i), kColumnDepth + i, x, kColumnY, 60, palette::kLabelInk)
            ->setText(text);
    }

    // Only a frame of reference for the pointer: drawn in no colour, and without
    // handlers it never stands between a press and what lies beneath.
    hitAreas_ = createChild("hitAreas", kHitAreasDepth);
    components::drawHitArea(*hitAreas_, layout_.hitWidth, kHitHeight);

    if (surface::Stage* s = stage()) {
        openedAt_ = s->pointer();
        openedMs_ = s->nowMs();
        // Both end with the view, however it goes. Added while the opening click is
        // handled, they first hear the next press and wheel.
        s->addMouseListener({.onMouseDown = [this, s] { pressMayPick_ = !echoesOpening(s->pointer()); },
                             .onMouseWheel =
                                 [this](int lines) {
                                     const QRectF view(0, 0, layout_.bodyWidth + 1, kBodyHeight + kBodyX);
                                     if (table_ && components::wheelIsFor(*this, view)) table_->wheel(lines);
                                 }},
                            this);
    }
}

bool RateView::echoesOpening(QPointF p) const {
    surface::Stage* s = stage();
    if (!s || s->nowMs() - openedMs_ > doubleClickMs()) return false;
    const QPointF d = p - openedAt_;
    return std::abs(d.x()) <= doubleClickDistance() && std::abs(d.y()) <= doubleClickDistance();
}

bool RateView::scrollForKey(int qtKey) { return table_ && table_->scrollForKey(qtKey); }

surface::DisplayObject* RateView::overlayAt(surface::Stage& stage, QPointF at, components::textInput* target,
                                            QPointF& local) {
    surface::DisplayObject* win = StageLayers::win(stage);
    if (!win) return nullptr;
    Session::of(stage).lvInput = target;
    local = win->globalToLocal(at);
    return win;
}

void RateView::onLoad() {
    panelRegistry(*this).set(keys::lvTable, this);
    // Made here, not in the constructor: a child loads before its parent, and the list
    // builds its rows from the settings given below.
    table_ = makeList_(*this, kTableDepth);
    table_->setPosition(kListX, kListY);
    table_->wid(layout_.listWidth);
    table_->rowNum(5);
    table_->dataProvider(_data);
    table_->onPick([this](const QString& rate, std::vector<std::string> lvData) { pick(rate, std::move(lvData)); });
    initBg();
    hanleOnEnterFrame();
    if (surface::Stage* s = stage())
        s->addKeyListener(
            [this](int key, int modifiers, const QString&) {
                if (key == Qt::Key_Escape) {
                    destory();
                    return true;
                }
                // The field beneath holds the focus, but Enter is not for its form while
                // the view covers it: it would calculate and close the view unseen.
                if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
                // While it is open its list takes the keys that scroll a list.
                return (modifiers & ~Qt::KeypadModifier) == 0 && scrollForKey(key);
            },
            this);
    PopUp::onLoad();
}

void RateView::initBg() {
    components::drawPopUpBody(*body_, layout_.bodyWidth, kBodyHeight);
    components::drawPopUpTitle(*createChild("titleBar", kTitleDepth), layout_.bodyWidth);
}

void RateView::hanleOnEnterFrame() {
    setOnTick([this] { watch(); });
}

void RateView::watch() {
    obj_.update(*this, *hitAreas_, [this] { destory(); });
}

void RateView::destory() {
    if (isAlive()) close();
}

void RateView::pick(const QString& rate, std::vector<std::string> lvData) {
    if (!pressMayPick_) return;
    if (components::textInput* field = Session::of(*this).lvInput.get()) {
        // As a number: "7.20" enters 7.2.
        const double value = rate.toDouble();
        field->setText(QString::number(value, 'g', QLocale::FloatingPointShortest));
        field->lvData(std::move(lvData));
    }
    destory();
}

}  // namespace vnl
