#include "results/panel_copy.h"

#include <QStringList>

#include "surface/accessible.h"
#include "surface/stage.h"
#include "surface/text_field.h"
#include "surface/weak.h"

namespace vnl::results {

namespace {

// The value as a row shows it, without its prefix, then its unit; empty while the row
// shows no value.
QString shownValue(const surface::TextField& field, const QString& prefix, const QString& unit) {
    QString value = field.text();
    if (!prefix.isEmpty() && value.startsWith(prefix)) value.remove(0, prefix.size());
    value = value.trimmed();
    return value.isEmpty() || unit.isEmpty() ? value : value + QLatin1Char(' ') + unit;
}

void describeRow(surface::TextField& field, const QString& label, const QString& unit, const QString& prefix) {
    field.setAccessible({.role = surface::Role::StaticText, .name = [&field, label, unit, prefix] {
                             const QString value = shownValue(field, prefix, unit);
                             return value.isEmpty() ? label : label + QStringLiteral(": ") + value;
                         }});
}

}  // namespace

void PanelCopy::figure(const QString& label, surface::TextField& value, const QString& unit,
                       const QString& prefix) {
    lines_.push_back({label, &value, unit.trimmed(), prefix, true});
    describeRow(value, label, unit.trimmed(), prefix);
}

void PanelCopy::printed(const QString& label, surface::TextField& value, const QString& unit) {
    lines_.push_back({label, &value, unit.trimmed(), {}, false});
    describeRow(value, label, unit.trimmed(), {});
}

QString PanelCopy::text(const QString& title) const {
    QStringList out{title};
    bool anyResult = false;
    for (const Line& line : lines_) {
        // A row the panel hides (a figure that does not apply) is not copied either.
        if (!line.value->visible()) continue;
        const QString value = shownValue(*line.value, line.prefix, line.unit);
        if (line.result && !value.isEmpty()) anyResult = true;
        out << line.label + QLatin1Char('\t') + value;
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

namespace vnl::results {

void describePanel(surface::DisplayObject& panel, std::function<QString()> title) {
    panel.setAccessible({.role = surface::Role::Grouping, .name = std::move(title)});
}

}  // namespace vnl::results
