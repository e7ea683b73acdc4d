#include "rates/ini_text.h"


namespace rates {

namespace {

// The value after "=", blanks before it already gone.
IniValue valueOf(QStringView raw) {
    IniValue value;
    QString& text = value.text;
    // Blanks after a plain part go; what a quote holds stays as it is.
    qsizetype keep = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < raw.size()) {
                text += raw[++i];
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                text += c;
            }
            keep = text.size();
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            break;
        } else {
            if (c == QLatin1Char(',')) value.list = true;
            text += c;
            if (!c.isSpace()) keep = text.size();
        }
    }
    text.truncate(keep);
    return value;
}

}  // namespace

std::optional<IniText> readIniText(const QByteArray& bytes) {
    QByteArrayView view(bytes);
    if (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF") ||
        (view.size() >= 2 && (view[0] == '\0') != (view[1] == '\0')))
        return std::nullopt;
    if (view.startsWith("\xEF\xBB\xBF")) view = view.sliced(3);
    const QString text = QString::fromUtf8(view);

    IniText ini;
    QString group;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.sliced(1, line.size() - 2).trimmed().toString();
            if (!ini.groups.contains(group)) ini.groups << group;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0) continue;
        const QString key = line.first(equals).trimmed().toString();
        if (key.isEmpty()) continue;
        ini.values[group.isEmpty() ? key : group + QLatin1Char('/') + key] =
            valueOf(line.sliced(equals + 1).trimmed());
    }
    return ini;
}

}  // namespace rates
