#pragma once
// The options of one choice as the keyboard sees them: one stop of the tab order, held
// by the chosen option, which shows the focus outline while it has the focus. Left and
// Up click the previous option, Right and Down the next one (running its action as a
// click would), and the focus follows the choice; at either end nothing happens. A
// blocked group (covered, so that its options cannot be clicked) leaves the tab order,
// drops the focus and ignores the keys.

#include <memory>
#include <vector>

#include "components/radio_option.h"
#include "surface/weak.h"

namespace vnl::components {

class OptionGroup : public std::enable_shared_from_this<OptionGroup> {
public:
    // Links `options` (in their reading order) as one group at `tabIndex`. The options
    // keep the group alive; the form holds it only to block it.
    static std::shared_ptr<OptionGroup> link(std::vector<RadioOption*> options, int tabIndex);

    void setBlocked(bool blocked);
    bool blocked() const { return blocked_; }

private:
    explicit OptionGroup(int tabIndex) : tabIndex_(tabIndex) {}
    // Puts the group's tab stop on the chosen option.
    void follow();
    bool key(RadioOption& from, int key, int modifiers);

    std::vector<surface::Weak<RadioOption>> options_;
    int tabIndex_;
    bool blocked_ = false;
};

}  // namespace vnl::components
