#include "results/panel_copy.h"

#include <QStringList>

#include "surface/stage.h"
#include "surface/text_field.h"
#include "surface/weak.h"

namespace vnl::results {

void PanelCopy::figure(const QString& label, const surface::TextField& value, const QString& unit,
                       const QString& prefix) {
    lines_.push_back({label, &value, unit.trimmed(), prefix, true});
}

void PanelCopy::printed(const QString& label, const surface::TextField& value, const QString& unit) {
    lines_.push_back({label, &value, unit.trimmed(), {}, false});
}

QString PanelCopy::text(const QString& title) const {
    QStringList out{title};
    bool anyResult = false;
    for (const Line& line : lines_) {
        QString value = line.value->text();
        if (!line.prefix.isEmpty() && value.startsWith(line.prefix)) value.remove(0, line.prefix.size());
        value = value.trimmed();
        if (line.result && !value.isEmpty()) anyResult = true;
        out << line.label + QLatin1Char('\t') + value +
                   (value.isEmpty() || line.unit.isEmpty() ? QString() : QLatin1Char(' ') + line.unit);
    }
    return anyResult ? out.join(QLatin1Char('\n')) : QString();
}

void offerCopy(surface::DisplayObject& panel, std::function<QString()> text) {
    panel.setCopyText(text);
    surface::Weak<surface::DisplayObject> owner(&panel);
    panel.setContextMenu([owner, text = std::move(text)] {
        // What the menu copies is what the panel showed when it opened.
        const QString copied = text();
        return surface::MenuItems{{kCopyItem, !copied.isEmpty(), [owner, copied] {
                                       if (surface::DisplayObject* p = owner.get())
                                           if (surface::Stage* s = p->stage()) s->setClipboardText(copied);
                                   }}};
    });
}

}  // namespace vnl::results
