#pragma once
// The numeric text input of the forms (symbol "_textinput"): a white bevelled box with a
// right-aligned field for digits and ".", a green glow while it has the keyboard focus,
// and the band rates `lvData` a rate field carries for its form.
//
// The field remembers its last accepted text `oldVal`: text the program puts in, and
// the result of every user edit after the form's edit rule has judged it.
//
// Full-width digits and points (what Chinese input methods type) count as ASCII ones,
// however they come in; a click into a field showing just "0" selects it for typing
// over; a right click offers cut, copy, paste and select all.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "surface/display_object.h"
#include "surface/text_field.h"

namespace vnl {
class Help;
}

namespace vnl::components {

class textInput : public surface::DisplayObject {
public:
    // The text a user edit leaves, given the edited text and the last accepted one.
    using EditRule = std::function<QString(const QString& edited, const QString& oldVal)>;
    // What the form does with an accepted edit (as a rule, store it in the state).
    using OnEdited = std::function<void(const QString& text)>;

    textInput();
    ~textInput() override;

    surface::TextField* input() const { return input_; }
    surface::DisplayObject* focusGlow() const { return focus_; }
    surface::DisplayObject* box() const { return bg_; }

    // Program text: shown as it is, without the edit rule, and kept as `oldVal`.
    void setText(const QString& text);
    const QString& text() const { return input_->text(); }
    const QString& oldVal() const { return oldVal_; }
    // After every user edit: `rule` decides the text (which also becomes `oldVal`),
    // then `onEdited` gets it. Where the rule regroups the text, the caret stays before
    // the same digit.
    void setEditRule(EditRule rule, OnEdited onEdited);
    // Why a paste may not go in, given what was pasted (full-width digits made ASCII) and
    // the text it would leave; empty lets it in. A refused paste changes nothing and its
    // reason shows in a tip under the field for a moment.
    using PasteRule = std::function<QString(const QString& pasted, const QString& wouldBe)>;
    void setPasteRule(PasteRule rule) { pasteRule_ = std::move(rule); }
    // The tip of the last refused paste while it shows, else nullptr.
    surface::DisplayObject* refusalTip() const;
    static constexpr int kRefusalShowsMs = 2500;

    // The name assistive technology knows the field by where no label on its row names it
    // (a field beside an option); by default the label to its left.
    void accessibleName(QString name) { accessibleName_ = std::move(name); }

    // A narrower box than the forms' fields, for a small figure such as a percentage: the
    // box, its glow and the text area are drawn to `width` itself, not scaled, so the
    // digits keep their shape and stay sharp.
    void wid(double width);

    // Position in the keyboard tab order.
    void tabInx(int index);
    // Disabled: out of the tab order, without the focus, greyed, and the whole control
    // swallows the pointer so that the field cannot be clicked.
    void isEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    const std::vector<std::string>& lvData() const { return lvData_; }
    void lvData(std::vector<std::string> rates) { lvData_ = std::move(rates); }

private:
    void userEdited();
    bool judgePaste(const QString& pasted);
    void showRefusal(const QString& why);
    void hideRefusal();

    surface::DisplayObject* focus_ = nullptr;
    surface::DisplayObject* bg_ = nullptr;
    surface::TextField* input_ = nullptr;
    QString oldVal_;
    EditRule rule_;
    OnEdited onEdited_;
    PasteRule pasteRule_;
    std::unique_ptr<Help> refusal_;
    std::int64_t refusalUntil_ = 0;
    int tabInx_ = -1;
    bool enabled_ = true;
    std::vector<std::string> lvData_;
    QString accessibleName_;
};

}  // namespace vnl::components
