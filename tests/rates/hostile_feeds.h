#pragma once
// Feed documents built to be expensive to read, each within the feed's size cap: what a
// hostile or broken server can send without tripping the cap.

#include <functional>

#include <QByteArray>
#include <QStringEncoder>

#include "rates/limits.h"

namespace ratestest {

// `head`, then `unit(0)`, `unit(1)`, ... for as long as the whole with `tail` stays
// within `size` bytes, then `tail`.
inline QByteArray filled(const QByteArray& head, const std::function<QByteArray(int)>& unit, const QByteArray& tail,
                         qsizetype size = rates::kMaxDocumentBytes) {
    QByteArray doc = head;
    for (int i = 0;; ++i) {
        const QByteArray next = unit(i);
        if (doc.size() + next.size() + tail.size() > size) break;
        doc += next;
    }
    return doc + tail;
}

// Distinct names of one to three letters.
inline QByteArray shortName(int i) {
    static const QByteArray letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QByteArray name;
    do {
        name += letters[i % letters.size()];
        i /= letters.size();
    } while (i > 0);
    return name;
}

// " a='' b='' ..." with `count` distinct names.
inline QByteArray emptyAttributes(int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) out += ' ' + shortName(i) + "=''";
    return out;
}

// One commercial period whose element carries 140,000 attributes: 977 KB.
inline QByteArray manyAttributesOnOneElement(int count = 140000) {
    return "<lv><sy><p start='2008.1.1'" + emptyAttributes(count) + "/></sy><gjj/><note/></lv>";
}

// The same markup in another encoding, where a scan of the bytes sees no markup at all.
inline QByteArray encoded(const QByteArray& utf8, QStringEncoder encoder, const QByteArray& declaration = {}) {
    return declaration + QByteArray(encoder(QString::fromUtf8(utf8)));
}

// `depth` nested elements inside the note.
inline QByteArray nested(int depth) {
    return "<lv><sy/><gjj/><n>" + QByteArray("<x>").repeated(depth) + QByteArray("</x>").repeated(depth) + "</n></lv>";
}

}  // namespace ratestest
