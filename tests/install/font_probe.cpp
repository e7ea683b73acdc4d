// Which installed faces the calculator's text would be drawn in, and whether any glyph
// is missing (a box on screen): for each font name the screens use, the text given on the
// command line is laid out as the surface lays it out, and one JSON line per name and
// weight tells the faces the layout took and how many of its glyphs are the missing-glyph
// box. The package test runs it with fontconfig limited to the fonts a package depends on.
//
// usage: font-probe TEXT   (on the offscreen platform)

#include <QGlyphRun>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRawFont>
#include <QTextLayout>

#include <cstdio>

#include "surface/font_substitution.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: font-probe TEXT\n");
        return 2;
    }
    const QString text = QString::fromUtf8(argv[1]);
    // The names the screens give their text fields.
    for (const char* family : {"SimSun", "Microsoft YaHei", "Arial"}) {
        for (bool bold : {false, true}) {
            const QFont font = surface::fontFor(QString::fromUtf8(family), 12, bold);
            QTextLayout layout(text, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            QJsonArray faces;
            int missing = 0;
            for (const QGlyphRun& run : layout.glyphRuns()) {
                const QString face = run.rawFont().familyName();
                if (!faces.contains(face)) faces.append(face);
                for (quint32 glyph : run.glyphIndexes())
                    if (glyph == 0) ++missing;
            }
            const QJsonObject line{{"family", QString::fromUtf8(family)},
                                   {"bold", bold},
                                   {"wanted", QJsonArray::fromStringList(font.families())},
                                   {"faces", faces},
                                   {"missing", missing}};
            std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
        }
    }
    return 0;
}
