#include "components/option_group.h"

#include "components/focus_ring.h"
#include "surface/stage.h"

namespace vnl::components {

std::shared_ptr<OptionGroup> OptionGroup::link(std::vector<RadioOption*> options, int tabIndex) {
    std::shared_ptr<OptionGroup> group(new OptionGroup(tabIndex));
    for (RadioOption* o : options) {
        group->options_.emplace_back(o);
        addFocusRing(*o, o->hit()->bounds(o), -1);
        o->setOnKey([group, o](int k, int modifiers, const QString&) { return group->key(*o, k, modifiers); });
        o->setOnStateChanged([group] { group->follow(); });
    }
    group->follow();
    return group;
}

void OptionGroup::setBlocked(bool blocked) {
    blocked_ = blocked;
    follow();
}

void OptionGroup::follow() {
    for (const auto& weak : options_)
        if (RadioOption* o = weak.get()) o->setFocusable(!blocked_, o->selected() ? tabIndex_ : -1);
}

bool OptionGroup::key(RadioOption& from, int key, int modifiers) {
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier)) return false;
    int step = 0;
    if (key == Qt::Key_Left || key == Qt::Key_Up) step = -1;
    if (key == Qt::Key_Right || key == Qt::Key_Down) step = 1;
    if (step == 0) return false;
    if (blocked_) return true;
    // From the chosen option: the focus may rest on another one after a press.
    std::ptrdiff_t at = -1;
    for (std::size_t i = 0; i < options_.size(); ++i)
        if (RadioOption* o = options_[i].get(); o && o->selected()) at = static_cast<std::ptrdiff_t>(i);
    if (at < 0)
        for (std::size_t i = 0; i < options_.size(); ++i)
            if (options_[i].get() == &from) at = static_cast<std::ptrdiff_t>(i);
    const std::ptrdiff_t to = at + step;
    if (at < 0 || to < 0 || to >= static_cast<std::ptrdiff_t>(options_.size())) return true;
    if (RadioOption* next = options_[static_cast<std::size_t>(to)].get()) next->click();
    return true;
}

}  // namespace vnl::components
