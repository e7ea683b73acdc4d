// The screens' font names on a Linux desktop: substitute fonts and the line
// metrics of the faces they stand in for.
#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace surface {

// Maps the font names the screens use to fonts a Debian desktop ships:
// SimSun -> Noto Serif CJK SC / AR PL UMing, Microsoft YaHei -> WenQuanYi Micro Hei /
// Noto Sans CJK SC, Arial -> Liberation Sans / DejaVu Sans (also their Chinese
// names 宋体 and 微软雅黑). The Hei face is the small TrueType one: it opens in a
// fraction of the time of the large CFF collection and looks the same at these sizes.
// Idempotent; the Stage calls it on construction.
void installFontSubstitutions();

// The QFont used for a family and pixel size (after substitution).
QFont fontFor(const QString& family, double pixelSize, bool bold = false);

// Line metrics in em units.
struct EmMetrics {
    double ascent;
    double descent;
};
// The metrics of the face the screens name, for a substituted family, so that
// lines sit where the screens were laid out for; nullopt for any other family
// (its own metrics apply).
std::optional<EmMetrics> originalMetrics(const QString& family);

}  // namespace surface
