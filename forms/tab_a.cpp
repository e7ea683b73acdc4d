#include "forms/tab_a.h"

#include <QString>
#include <cassert>
#include <cmath>
#include <string>

#include "components/busy_indicator.h"
#include "components/calculator_state.h"
#include "components/drop_down_list.h"
#include "components/message_window.h"
#include "components/panel_keys.h"
#include "forms/form_parts.h"
#include "engine/request_checks.h"
#include "components/text_input.h"
#include "components/focus_cycle.h"
#include "components/pop_up.h"
#include "components/result_tabs.h"
#include "components/session.h"
#include "components/stage_layers.h"
#include "components/tab_button.h"
#include "surface/accessible.h"
#include "surface/stage.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::components {

namespace {

// The row of the selected tab stands in front, on the frame at y 21.5.
constexpr double kFrontRowY = 21.5, kBackRowY = 0;
constexpr double kFrameY = 42;
constexpr int kFrameDepth = 500, kBlockDepth = 501;
constexpr int kFrontDepth = 200;
constexpr double kBlockHeight = 2;

constexpr int kFormDepth = 1;

}  // namespace

tabA::tabA(surface::DisplayObject& container, surface::DisplayObject& sumbit, SharedCalculatorTable calculators)
    : calculators_(std::move(calculators)), container_mc(&container), sumbit(&sumbit) {
    assert(calculators_ && !calculators_->empty());
    panelRegistry(*this).set(keys::tabA, this);
    for (std::size_t i = 0; i < calculators_->size(); ++i) {
        const CalculatorRow::InputTab& place = (*calculators_)[i].tab;
        const int n = static_cast<int>(i) + 1;
        TabButton* t = createChild<TabButton>("tab" + std::to_string(n), kFrontDepth + n - 1, place.label, place.shape);
        t->setX(place.x);
        t->onClick([this, n] { clickTab(n); });
        tabs_.push_back(t);
    }
    setAccessible({.role = surface::Role::PageTabList,
                   .box = [this] { return tabStripBox(tabs_); },
                   .children = [this] { return std::vector<surface::DisplayObject*>(tabs_.begin(), tabs_.end()); }});
    _container = createChild("_container", kFrameDepth);
    _container->setPosition(0, kFrameY);
    _block = createChild("_block", kBlockDepth);
    drawFrame();
    _idx = 1;
    setSelect(_idx);
    initEvent();
    method<events::HanleError>([this](const events::HanleError& e) { hanleError(e); });
    broadcaster(*this).addEventListener<events::HanleError>(*this);
}

tabA::~tabA() = default;

TabButton* tabA::tab(int n) const {
    return n >= 1 && n <= static_cast<int>(tabs_.size()) ? tabs_[static_cast<std::size_t>(n - 1)] : nullptr;
}

const CalculatorRow& tabA::row(int val) const {
    const CalculatorTable& rows = *calculators_;
    return val >= 1 && val <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(val - 1)] : rows.front();
}

void tabA::drawFrame() {
    Dessin::arrondisPlace(*_container->createChild("_bg", 10), 0, 0, 286, 347, 3, 0xA0C832, 100);
    Dessin::arrondisPlace2(*_container->createChild("_clr", 15), 1, 1, 284, 345, 2, palette::kWhite, 0xFFF9EC);
    auto* whileline = _container->createChild("_whileline", 20);
    whileline->setPosition(4.5, 5);
    Dessin::arrondisPlace(*whileline, 0, 0, 277, 279, 3, 0xE4E4E4, 100);
    auto* white = _container->createChild("_while", 25);
    white->setPosition(4.5, 5);
    Dessin::arrondisPlace(*white, 1, 1, 275, 277, 2, palette::kWhite, 100);
}

void tabA::setSelect(int val) {
    const CalculatorRow::InputTab& selected = row(val).tab;
    // The selected tab's row stands in front, on the frame; the other row behind it, the
    // second row's tabs deepest down.
    const CalculatorTable& rows = *calculators_;
    int behind = 0;
    for (int pass : {2, 1}) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].tab.row != pass) continue;
            const bool front = pass == selected.row;
            tabs_[i]->swapDepths(front ? kFrontDepth + static_cast<int>(i) : -1 - behind);
            tabs_[i]->setY(front ? kFrontRowY : kBackRowY);
            ++behind;
        }
    }
    _block->setPosition(selected.blockX, kFrameY);
    _block->graphics().clear();
    Dessin::arrondisPlace(*_block, 0, 0, selected.blockWidth, kBlockHeight, 0, palette::kWhite, 100);

    for (int n = 1; n <= static_cast<int>(tabs_.size()); ++n) {
        if (n == val) {
            tabs_[static_cast<std::size_t>(n - 1)]->look(2);
            attachPanel(val);
        } else {
            tabs_[static_cast<std::size_t>(n - 1)]->look(1);
        }
    }
    initEvent();
}

void tabA::initEvent() {
    if (surface::DisplayObject* button = sumbit.get()) button->setOnRelease([this] { handleClick(); });
}

void tabA::clickTab(int n) {
    _idx = n;
    setSelect(_idx);
    const CalculatorRow& calculator = row(n);
    if (calculator.tabsGoTogether)
        panelRegistry(*this).with(keys::tabB, [tab = calculator.resultTab](ResultTabs& tabs) { tabs.setSelect(tab); });
    closeDropDown(*this);
    // A picker or a rate view belongs to the form it was opened from.
    closePopUp(*this);
}

void tabA::selectNext(int step) {
    const int n = static_cast<int>(tabs_.size());
    if (n == 0) return;
    clickTab(((_idx - 1 + step) % n + n) % n + 1);
}

void tabA::attachPanel(int val) {
    surface::DisplayObject* layer = container_mc.get();
    if (!layer) return;
    // The new form takes the depth of the one shown before, which removes it.
    const CalculatorRow& calculator = row(val);
    surface::DisplayObject& form = calculator.buildForm(*layer, "panel", kFormDepth);
    form.setPosition(calculator.formAt.x(), calculator.formAt.y());
}

void tabA::hanleError(const events::HanleError& evt) {
    surface::Stage* s = stage();
    if (!s) return;
    window* w = window::show(*s, QString::fromStdString(evt.t));
    if (w && evt.t == classes::kIncompleteMessage) w->focusAfter(firstIncompleteField());
}

surface::DisplayObject* tabA::firstIncompleteField() const {
    surface::DisplayObject* layer = container_mc.get();
    surface::DisplayObject* form = layer ? layer->childAt(kFormDepth) : nullptr;
    surface::Stage* s = stage();
    if (!form || !s) return nullptr;
    std::vector<surface::TextField*> fields;
    for (surface::TextField* f : s->tabOrder())
        if (components::within(f, *form)) fields.push_back(f);
    const auto number = [](const surface::TextField* f) {
        const auto* input = dynamic_cast<const components::textInput*>(f->parent());
        return input ? forms::fieldNumber(*input) : 0.0;
    };
    // An empty field first; where none is, a 0 where a loan or a rate cannot be 0.
    for (surface::TextField* f : fields)
        if (std::isnan(number(f))) return f;
    for (surface::TextField* f : fields)
        if (number(f) == 0) return f;
    return nullptr;
}

void tabA::handleClick() {
    // Once the result panel is open, every press shows the busy indicator, even one
    // that is refused.
    Session& session = Session::of(*this);
    if (!session.state.f) {
        if (BusyIndicator* loader = StageLayers::calLoader(session.stage())) loader->play();
    }
    closeDropDown(*this);
    session.ff = 0;
    if (_idx < 1 || _idx > static_cast<int>(calculators_->size())) return;
    // The result side is made ready before the request is checked: a refused request
    // leaves its fresh, empty panel on show.
    session.registry.with(keys::tabB, [this](ResultTabs& tabs) { tabs.prepareFor(_idx); });
    surface::DisplayObject* layer = container_mc.get();
    if (surface::DisplayObject* form = layer ? layer->childAt(kFormDepth) : nullptr) row(_idx).calculate(*form);
}

}  // namespace vnl::components
