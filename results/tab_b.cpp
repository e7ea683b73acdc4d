#include "results/tab_b.h"

#include <string>

#include "components/input_tabs.h"
#include "components/method_choice.h"
#include "components/panel_registry.h"
#include "components/result_flags.h"
#include "results/mx_table.h"
#include "results/sf_layout.h"
#include "results/sy_out.h"
#include "results/tq_out.h"
#include "results/zh_out.h"
#include "ui/dessin.h"
#include "ui/palette.h"
#include "ui/tab_face.h"

namespace vnl::components {

namespace {

const char* const kLabels[tabB::kTabs] = {"本息总计", "每月本息", "税费结果", "提前还款"};
constexpr double kLabelX = 18.5;
constexpr double kBlockStep = 88.5, kBlockWidth = 85, kBlockHeight = 2;

struct Place {
    double x, y;
};
constexpr Place kSummary = {55, 82}, kCombination = {55, 60}, kDetail = {35, 38}, kTaxes = {55, 82},
                kPrepayment = {55, 82};

std::string slotName(int n) { return "Out" + std::to_string(n); }

void place(surface::DisplayObject& panel, Place at) {
    panel.setPosition(at.x, at.y);
    panel.setVisible(false);
}

}  // namespace

tabB::tabB(surface::DisplayObject& resultArea, sfOut::PtSource pt) : container_mc(&resultArea), pt_(std::move(pt)) {
    PanelRegistry::instance().set("tabB", this);
    // Only the top of a tab shows above the frame; that is where it takes clicks.
    const TabButton::Shape shape{kTabWidth, kTabHeight, kLabelX, 0, 0, kTabWidth, kFrameY};
    for (int n = 1; n <= kTabs; ++n) {
        TabButton* t = createChild<TabButton>("tab" + std::to_string(n), n, QString::fromUtf8(kLabels[n - 1]), shape);
        t->setPosition(kTabStep * (n - 1), 0);
        t->onClick([this, n] { tabClicked(n); });
        tabs_[static_cast<std::size_t>(n - 1)] = t;
    }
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

void tabB::attachPanel() {
    surface::DisplayObject* area = container_mc.get();
    if (!area) return;
    attachDk(1);
    place(*area->createChild<mxTable>(slotName(2), 2), kDetail);
    attachSf(4);
    place(*area->createChild<tqOut>(slotName(4), 4), kPrepayment);
}

void tabB::attachDk(int val) {
    surface::DisplayObject* area = container_mc.get();
    if (!area) return;
    if (val == 1)
        place(*area->createChild<syOut>(slotName(1), 1), kSummary);
    else if (val == 2)
        place(*area->createChild<zhOut>(slotName(1), 1), kCombination);
}

void tabB::attachSf(int val) {
    surface::DisplayObject* area = container_mc.get();
    if (!area) return;
    const SfLayout layout = val == 1   ? SfLayout::sf1
                            : val == 2 ? SfLayout::sf2
                            : val == 3 ? SfLayout::sf3
                                       : SfLayout::sf4;
    place(createSf(*area, slotName(3), 3, layout, pt_), kTaxes);
}

void tabB::setSelect(int val) {
    if (val < 1 || val > kTabs) return;
    _block->setPosition(kBlockStep * (val - 1) + 1, kFrameY);
    for (int n = 1; n <= kTabs; ++n) {
        const bool selected = n == val;
        tab(n)->look(selected ? 2 : 1);
        if (surface::DisplayObject* s = slot(n)) s->setVisible(selected);
        if (!selected) continue;
        // Both show the method last chosen in either of them.
        if (n == 1) PanelRegistry::instance().with<MethodChoice>("syOut", [](MethodChoice& p) { p.setSelect(_debj_); });
        if (n == 2)
            PanelRegistry::instance().with<MethodChoice>("mxTable", [](MethodChoice& p) { p.setSelect(_debj_); });
    }
}

void tabB::tabClicked(int n) {
    _idx = n;
    setSelect(n);
    // The taxes and prepayment results go with their forms.
    const int form = n == 3 ? 4 : n == 4 ? 5 : 0;
    if (form == 0) return;
    PanelRegistry::instance().with<InputTabs>("tabA", [form](InputTabs& a) {
        a.setSelect(form);
        a.setIdx(form);
    });
}

}  // namespace vnl::components
