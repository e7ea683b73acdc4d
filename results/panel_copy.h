#pragma once
// What a result panel gives a copy: a title line, then one line per row of the panel in
// screen order, the row's label, a tab and the value as shown with its unit
// ("还款总额\t1,363,000.00 元"), so that a spreadsheet takes labels and values as two
// columns. A panel with no result shows no figures and gives nothing to copy.

#include <QString>

#include <functional>
#include <vector>

namespace surface {
class DisplayObject;
class TextField;
}  // namespace surface

namespace vnl::results {

class PanelCopy {
public:
    // A computed figure: the text of `value`, without `prefix` where it starts with it
    // (a total that reads "合计约人民币 …"), then `unit`. Assistive technology reads
    // `value` as one label: "还款总额: 1,363,000.00 元".
    void figure(const QString& label, surface::TextField& value, const QString& unit = {},
                const QString& prefix = {});
    // A row printed on the panel (a fixed fee, a rule): copied along with the figures,
    // but no result by itself.
    void printed(const QString& label, surface::TextField& value, const QString& unit = {});

    // `title`, then the rows; empty while no figure shows a value.
    QString text(const QString& title) const;

private:
    struct Line {
        QString label;
        const surface::TextField* value;
        QString unit;
        QString prefix;
        bool result;
    };
    std::vector<Line> lines_;
};

// What `text` gives becomes `panel`'s copy text (Ctrl+C takes it while the panel shows
// and no field holds a selection) and the one item "复制" of its right-click menu, greyed
// while there is nothing to copy.
void offerCopy(surface::DisplayObject& panel, std::function<QString()> text);

// `panel` goes to assistive technology as a group named `title`, its rows inside.
void describePanel(surface::DisplayObject& panel, std::function<QString()> title);

inline const QString kCopyItem = QStringLiteral("复制");

}  // namespace vnl::results
