/*
 * Answers requests for a font family from one fixed table, either with a QFont built from an
 * entry's substitutes or with the line metrics stored beside them. Both lookups go through
 * infoFor, so a name known to fontFor is also known to originalMetrics, whatever its case. A
 * family outside the table gets a QFont of its own name and no metrics.
 */
#include "surface/font_substitution.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace surface {

namespace {

struct FamilyInfo {
    // Unused slots are nullptr, which every loop over the names has to skip.
    const char* names[3];  // names the screens use for it
    QStringList substitutes;
    // Line metrics of the original face in em units, so that lines sit where the
    // screens were laid out for.
    double ascent;
    double descent;
};

const std::vector<FamilyInfo>& families() {
    static const std::vector<FamilyInfo> list = {
        {{"SimSun", "宋体", "NSimSun"},
         {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW MBE")},
         0.859,
         0.141},
        {{"Microsoft YaHei", "微软雅黑", "YaHei"},
         {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")},
         1.058,
         0.262},
        {{"Arial", "Helvetica", nullptr},
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei"),
          QStringLiteral("Noto Sans CJK SC")},
         0.905,
         0.212},
    };
    return list;
}

// The result points into the static table, so it stays valid after the call.
const FamilyInfo* infoFor(const QString& family) {
    for (const FamilyInfo& f : families())
        for (const char* n : f.names)
            if (n && family.compare(QString::fromUtf8(n), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

}  // namespace

void installFontSubstitutions() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const FamilyInfo& f : families())
        for (const char* n : f.names)
            if (n) QFont::insertSubstitutions(QString::fromUtf8(n), f.substitutes);
}

QFont fontFor(const QString& family, double pixelSize, bool bold) {
    installFontSubstitutions();
    QFont font;
    if (const FamilyInfo* info = infoFor(family)) {
        font.setFamilies(info->substitutes);
    } else {
        font.setFamily(family);
    }
    // Rounds to whole pixels, so 11.5 gives 12. A size such as 0.3 would round to 0, which QFont
    // rejects, so 1 is the least.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold(bold);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

std::optional<EmMetrics> originalMetrics(const QString& family) {
    if (const FamilyInfo* info = infoFor(family)) return EmMetrics{info->ascent, info->descent};
    return std::nullopt;
}

}  // namespace surface
