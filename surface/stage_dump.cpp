#include "surface/stage.h"

#include <cmath>
#include <functional>

namespace surface {

namespace {

QString num(double v) {
    double r = std::round(v * 100) / 100;
    if (r == 0) r = 0;  // no "-0"
    return QString::number(r, 'g', 12);
}

}  // namespace

QString Stage::dump(const DisplayObject* from) const {
    QString out;
    std::function<void(const DisplayObject*, int)> walk = [&](const DisplayObject* o, int level) {
        QString line(level * 2, QLatin1Char(' '));
        line += o == root_.get() ? QStringLiteral("root") : QString::fromStdString(o->name());
        line += QStringLiteral("@%1 (%2, %3)").arg(o->depth()).arg(num(o->x()), num(o->y()));
        if (!o->visible()) line += QStringLiteral(" hidden");
        if (o->isMask()) line += QStringLiteral(" mask");
        QString text = o->dumpText();
        if (!text.isNull()) {
            QString esc = text;
            esc.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                .replace(QLatin1Char('"'), QStringLiteral("\\\""))
                .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            line += QStringLiteral(" text=\"%1\"").arg(esc);
        }
        out += line + QLatin1Char('\n');
        for (const DisplayObject* c : o->children()) walk(c, level + 1);
    };
    walk(from ? from : root_.get(), 0);
    return out;
}

}  // namespace surface
