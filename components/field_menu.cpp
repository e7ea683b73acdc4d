#include "components/field_menu.h"

#include "surface/stage.h"
#include "surface/text_field.h"
#include "surface/weak.h"

namespace vnl::components {

namespace {

// Runs `act` on the field if it still stands when the item is chosen (the menu is open
// while frames go on, and a form may be rebuilt meanwhile), with the focus on it so
// that the stage's editing entry points reach it.
surface::MenuItem item(const QString& label, bool enabled, surface::TextField& field,
                       std::function<void(surface::TextField&, surface::Stage&)> act) {
    surface::Weak<surface::TextField> weak(&field);
    return {label, enabled, [weak, act = std::move(act)] {
                surface::TextField* f = weak.get();
                if (!f || !f->stage() || !f->enabled() || !f->stage()->setFocus(f) || !weak.get()) return;
                act(*f, *f->stage());
            }};
}

}  // namespace

surface::MenuItems fieldEditMenu(surface::TextField& field) {
    surface::Stage* stage = field.stage();
    if (!stage || !field.enabled() || field.kind() != surface::TextField::Kind::Input) return {};
    const int length = static_cast<int>(field.text().size());
    const bool selected = field.selectionBegin() != field.selectionEnd();
    const bool pastable = !field.acceptedInput(stage->clipboardText()).isEmpty();
    const bool wholeSelected = field.selectionBegin() == 0 && field.selectionEnd() == length;
    return {
        item(QStringLiteral("剪切"), selected, field,
             [](surface::TextField&, surface::Stage& s) {
                 const QString cut = s.cutSelection();
                 if (!cut.isEmpty()) s.setClipboardText(cut);
             }),
        item(QStringLiteral("复制"), selected, field,
             [](surface::TextField& f, surface::Stage& s) {
                 if (!f.selectedText().isEmpty()) s.setClipboardText(f.selectedText());
             }),
        item(QStringLiteral("粘贴"), pastable, field,
             [](surface::TextField&, surface::Stage& s) { s.paste(s.clipboardText()); }),
        item(QStringLiteral("全选"), length > 0 && !wholeSelected, field,
             [](surface::TextField& f, surface::Stage& s) {
                 f.setSelection(0, static_cast<int>(f.text().size()));
                 if (!f.selectedText().isEmpty()) s.setClipboardText(f.selectedText(), surface::ClipboardMode::Selection);
             }),
    };
}

}  // namespace vnl::components
