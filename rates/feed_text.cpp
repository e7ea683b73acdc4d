#include "rates/feed_text.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

namespace rates {

std::optional<QString> decodeFeed(const QByteArray& bytes) {
    QStringDecoder decoder;
    if (const auto marked = QStringConverter::encodingForData(bytes, u'<')) {
        decoder = QStringDecoder(*marked);
    } else {
        // The reader's first token is the XML declaration (or none): reading it is cheap
        // and names the encoding exactly as the reader understands it.
        QXmlStreamReader prolog(bytes);
        prolog.readNext();
        if (prolog.hasError()) return std::nullopt;
        const QString declared = prolog.documentEncoding().toString();
        decoder = declared.isEmpty() ? QStringDecoder(QStringDecoder::Utf8) : QStringDecoder(declared.toUtf8());
    }
    if (!decoder.isValid()) return std::nullopt;
    QString text = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

bool hasBoundedShape(QStringView text) {
    if (text.contains(QLatin1StringView("<!ENTITY")) || text.contains(QLatin1StringView("<!ATTLIST"))) return false;
    // A start tag holds no '<' (an attribute value may not), so every '=' of its
    // attributes lies between its own '<' and the next one.
    bool inStartTag = false;
    int equals = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('<')) {
            const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
            inStartTag = next != QLatin1Char('!') && next != QLatin1Char('?') && next != QLatin1Char('/');
            equals = 0;
        } else if (c == QLatin1Char('=') && inStartTag && ++equals > kMaxAttributesPerElement) {
            return false;
        }
    }
    return true;
}

}  // namespace rates
