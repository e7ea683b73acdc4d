#include "results/tab_b.h"

#include <QPointF>

#include <algorithm>
#include <string>

#include "components/calculator_state.h"
#include "components/control_pictures.h"
#include "components/focus_ring.h"
#include "components/input_tabs.h"
#include "components/method_choice.h"
#include "components/panel_keys.h"
#include "components/session.h"
#include "results/mx_table.h"
#include "results/tab_titles.h"
#include "surface/accessible.h"
#include "surface/stage.h"
#include "ui/dessin.h"
#include "ui/palette.h"
#include "ui/tab_face.h"

namespace vnl::components {

namespace {

const QString kLabels[tabB::kTabs] = {results::kSummaryTitle, results::kDetailTitle, results::kTaxTitle,
                                      results::kPrepaymentTitle};
constexpr double kLabelX = 18.5;
constexpr double kBlockStep = 88.5, kBlockWidth = 85, kBlockHeight = 2;

constexpr QPointF kDetailAt{35, 38};

std::string slotName(int n) { return "Out" + std::to_string(n); }

}  // namespace

tabB::tabB(surface::DisplayObject& resultArea, SharedCalculatorTable calculators)
    : calculators_(std::move(calculators)), container_mc(&resultArea) {
    panelRegistry(*this).set(keys::tabB, this);
    // Only the top of a tab shows above the frame; that is where it takes clicks.
    const TabButton::Shape shape{kTabWidth, kTabHeight, kLabelX, 0, 0, kTabWidth, kFrameY};
    for (int n = 1; n <= kTabs; ++n) {
        TabButton* t = createChild<TabButton>("tab" + std::to_string(n), n, kLabels[n - 1], shape);
        t->setPosition(kTabStep * (n - 1), 0);
        t->onClick([this, n] { tabClicked(n); });
        t->onPress([this] {
            if (surface::Stage* s = stage()) s->setFocusObject(this);
        });
        tabs_[static_cast<std::size_t>(n - 1)] = t;
    }
    setAccessible({.role = surface::Role::PageTabList,
                   .box = [this] { return tabStripBox(tabs_); },
                   .children = [this] { return std::vector<surface::DisplayObject*>(tabs_.begin(), tabs_.end()); }});
    // Under the tabs: a press on the selected tab, which takes no clicks, still gives the
    // bar the focus.
    const QRectF strip(0, 0, kTabStep * (kTabs - 1) + kTabWidth, kFrameY);
    auto* focusHit = createChild("focusHit", 0);
    drawHitArea(*focusHit, strip.width(), strip.height());
    focusOnPress(*focusHit, *this);
    focusHit->setHandCursor(false);
    // The dots stand inside the tab on show.
    ring_ = &addFocusRing(*this, strip, -1);
    setOnKey([this](int k, int modifiers, const QString& text) { return key(k, modifiers, text); });
    drawFrame();
    attachPanel();
    _idx = 1;
    setSelect(_idx);
}

void tabB::drawFrame() {
    surface::DisplayObject& frame = *createChild("_container", kFrameDepth);
    frame.setPosition(0, kFrameY);
    Dessin::arrondisPlace(*frame.createChild("_bg", 10), 0, 0, kFrameWidth, kFrameHeight, 3, kFrameEdge, 100);
    Dessin::arrondisPlace2(*frame.createChild("_clr", 15), 1, 1, kFrameWidth - 2, kFrameHeight - 2, 2, palette::kWhite,
                           0xFFF9EC);
    _block = createChild("_block", kBlockDepth);
    Dessin::arrondisPlace(*_block, 0, 0, kBlockWidth, kBlockHeight, 0, kBlockFace, 100);
}

surface::DisplayObject* tabB::slot(int n) const {
    surface::DisplayObject* area = container_mc.get();
    return area ? area->child(slotName(n)) : nullptr;
}

void tabB::attach(int n, const CalculatorRow::ResultPanel& panel) {
    surface::DisplayObject* area = container_mc.get();
    if (!area) return;
    surface::DisplayObject& made = panel.make(*area, slotName(n), n);
    made.setPosition(panel.at.x(), panel.at.y());
    made.setVisible(false);
}

void tabB::attachPanel() {
    for (int n = 1; n <= kTabs; ++n) {
        const auto& rows = *calculators_;
        auto shown = std::find_if(rows.begin(), rows.end(), [n](const CalculatorRow& r) { return r.resultTab == n; });
        if (shown != rows.end()) {
            attach(n, shown->resultPanel);
        } else if (n == kDetailTab) {
            attach(n, {.make = [](surface::DisplayObject& area, const std::string& slot, int depth)
                           -> surface::DisplayObject& { return *area.createChild<mxTable>(slot, depth); },
                       .at = kDetailAt,
                       .freshPerCalculation = false});
        }
    }
}

void tabB::prepareFor(int calculator) {
    if (calculator < 1 || calculator > static_cast<int>(calculators_->size())) return;
    const CalculatorRow& row = (*calculators_)[static_cast<std::size_t>(calculator - 1)];
    if (row.resultPanel.freshPerCalculation) attach(row.resultTab, row.resultPanel);
    setSelect(row.resultTab);
}

void tabB::setSelect(int val) {
    if (val < 1 || val > kTabs) return;
    shown_ = val;
    if (ring_) drawFocusRing(*ring_, QRectF(kTabStep * (val - 1), 0, kTabWidth, kFrameY), RingStyle::DottedInside);
    _block->setPosition(kBlockStep * (val - 1) + 1, kFrameY);
    for (int n = 1; n <= kTabs; ++n) {
        const bool selected = n == val;
        tab(n)->look(selected ? 2 : 1);
        if (surface::DisplayObject* s = slot(n)) s->setVisible(selected);
        if (!selected) continue;
        // Both show the method last chosen in either of them.
        Session& session = Session::of(*this);
        auto reapply = [method = session.state._debj_](MethodChoice& p) { p.setSelect(method); };
        if (n == 1) {
            session.registry.withAs<MethodChoice>(keys::syOut, reapply);
            session.registry.withAs<MethodChoice>(keys::zhOut, reapply);
        }
        if (n == kDetailTab) session.registry.withAs<MethodChoice>(keys::mxTable, reapply);
    }
}

int tabB::shownTab() const { return shown_; }

surface::DisplayObject* tabB::shownPanel() const { return slot(shown_); }

void tabB::selectNext(int step) { tabClicked(((shown_ - 1 + step) % kTabs + kTabs) % kTabs + 1); }

bool tabB::key(int key, int modifiers, const QString& text) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (ctrl && (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
        const bool back = key == Qt::Key_PageUp || key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
        selectNext(back ? -1 : 1);
        return true;
    }
    surface::DisplayObject* panel = shownPanel();
    return panel && panel->offerKey(key, modifiers, text);
}

void tabB::tabClicked(int n) {
    _idx = n;
    setSelect(n);
    const auto& rows = *calculators_;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].resultTab != n || !rows[i].tabsGoTogether) continue;
        const int form = static_cast<int>(i) + 1;
        panelRegistry(*this).with(keys::tabA, [form](InputTabs& a) {
            a.setSelect(form);
            a.setIdx(form);
        });
        return;
    }
}

}  // namespace vnl::components
