#include "stage/main_ui.h"

#include "components/button_face.h"
#include "components/face_button.h"
#include "components/focus_ring.h"
#include "components/help_link.h"
#include "components/panel_keys.h"
#include "components/session.h"
#include "components/title_button.h"
#include "forms/tab_a.h"
#include "results/tab_b.h"
#include "stage/calculators.h"
#include "surface/stage.h"
#include "surface/text_field.h"
#include "ui/palette.h"
#include "ui/panel_a.h"
#include "ui/panel_b.h"
#include "ui/panel_boxes.h"

namespace vnl {

using namespace layout;

MainUI::MainUI(QString homePage) {
    // The calculation dispatch slides the two panels apart through this entry.
    panelRegistry(*this).set(keys::mainUI, this);
    buildPanelA(homePage);
}

void MainUI::buildResultPanel() {
    if (child(kPanelB)) return;
    auto* panelB = createChild<vnl::panelB>(kPanelB, 1);
    panelB->setPosition(kPanelBX, kPanelBY);
    auto* results = panelB->createChild("container_mc", kResultLayerDepth);
    auto* tabs = panelB->createChild<components::tabB>("tabB", kResultTabsDepth, *results, calculators());
    tabs->setPosition(kResultTabsX, kResultTabsY);
    // With nothing focused, keys belong to the side last pressed: the result side's go to
    // its tab bar and on to the panel on show (the detail table scrolls by them).
    if (surface::Stage* s = stage()) {
        s->addMouseListener({.onMouseDown =
                                 [s, panelB, tabs, panelA = child(kPanelA)] {
                                     const bool results = panelB->visible() && panelB->hitTest(s->pointer(), false) &&
                                                          !(panelA && panelA->hitTest(s->pointer(), false));
                                     s->setKeyTarget(results ? static_cast<surface::DisplayObject*>(tabs) : panelA);
                                 }},
                            this);
    }
    // The clip comes with the panel: without one to clip, it would be drawn as it is.
    auto* mask = createChild(vnl::panelB::kMaskName, 25);
    mask->setPosition(kMaskX, kMaskY);
    mask->graphics().beginFill(0x000000, 100);
    mask->graphics().drawRect(0, 0, kMaskWidth, kMaskHeight);
    mask->graphics().endFill();
}

void MainUI::buildPanelA(const QString& homePage) {
    auto* panelA = createChild<vnl::panelA>(kPanelA, 27);
    panelA->setPosition(kPanelAX, kPanelAY);

    auto* top = panelA->createChild<PanelHeader>("top", kTopDepth);
    auto* title = top->createTextField("title", 20, 12, 14, 200, 24);
    title->setKind(surface::TextField::Kind::Static);
    title->setFont(QStringLiteral("Microsoft YaHei"), 16);
    title->setBold(true);
    title->setColor(palette::kDarkGreen);
    title->setText(QStringLiteral("Varnel房贷计算器"));

    auto* forms = panelA->createChild("container_mc", kFormsDepth);
    forms->setPosition(kFormsX, kFormsY);

    auto* sumbit = panelA->createChild<FaceButton>("sumbit", kSumbitDepth, QStringLiteral("开始计算"));
    sumbit->setPosition(kSumbitX, kSumbitY);

    auto* inputTabs = panelA->createChild<components::tabA>("tab1", kInputTabsDepth, *forms, *sumbit, calculators());
    inputTabs->setPosition(kInputTabsX, kInputTabsY);
    listenToKeys(*panelA, *sumbit, *inputTabs);

    auto* bottom = panelA->createChild<PanelFooter>("bottom", kBottomDepth);
    bottom->setPosition(kBottomX, kBottomY);

    auto* item = panelA->createTextField("item", kHelpLinkDepth, kHelpLinkX, kHelpLinkY, 220, 18);
    HelpLink::attach(*item, homePage);

    auto* minimise =
        panelA->createChild<TitleButton>("_min", kMinDepth, TitleButton::Glyph::Minimise, QStringLiteral("min"));
    minimise->setPosition(kMinX, kTitleButtonY);
    auto* close =
        panelA->createChild<TitleButton>("_close", kCloseDepth, TitleButton::Glyph::Close, QStringLiteral("close"));
    close->setPosition(kCloseX, kTitleButtonY);
}

void MainUI::listenToKeys(surface::DisplayObject& panelA, surface::DisplayObject& sumbit, components::tabA& inputTabs) {
    components::addFocusRing(sumbit, QRectF(0, 0, ButtonFace::kWidth, ButtonFace::kHeight), kSumbitTabIndex, {},
                             components::RingStyle::DottedInside);
    sumbit.setOnKey([tabs = &inputTabs](int key, int, const QString&) {
        if (key != Qt::Key_Space) return false;
        tabs->handleClick();
        return true;
    });
    // What the input side's controls leave: Enter calculates, Ctrl+Tab and Ctrl+Page Down
    // go to the next calculator, Ctrl+Shift+Tab and Ctrl+Page Up to the one before.
    panelA.setOnKey([tabs = &inputTabs](int key, int modifiers, const QString&) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            tabs->handleClick();
            return true;
        }
        if (!(modifiers & Qt::ControlModifier)) return false;
        if (key == Qt::Key_Tab || key == Qt::Key_PageDown) {
            tabs->selectNext((modifiers & Qt::ShiftModifier) ? -1 : 1);
            return true;
        }
        if (key == Qt::Key_Backtab || key == Qt::Key_PageUp) {
            tabs->selectNext(-1);
            return true;
        }
        return false;
    });
    // With nothing focused, the keys are the input side's.
    if (surface::Stage* s = stage()) s->setKeyTarget(&panelA);
}

void MainUI::align(double surfaceWidth, double surfaceHeight) {
    constexpr double kStageWidth = surface::Stage::kStageWidth, kStageHeight = surface::Stage::kStageHeight;
    setPosition(((surfaceWidth - kStageWidth) - 238) / 2, (surfaceHeight - kStageHeight) / 2);
}

}  // namespace vnl
