#include "rates/feed_text.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

namespace rates {

namespace {

bool isXmlSpace(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

}  // namespace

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
    // A start tag holds no '<' (an attribute value may not), so every attribute of it lies
    // between its own '<' and the next one; each has an '=' followed, after white space,
    // by the quote that opens its value. Other '=' (inside a note, say) do not count.
    bool inStartTag = false;
    int attributes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('<')) {
            const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
            inStartTag = next != QLatin1Char('!') && next != QLatin1Char('?') && next != QLatin1Char('/');
            attributes = 0;
        } else if (c == QLatin1Char('=') && inStartTag) {
            qsizetype j = i + 1;
            while (j < text.size() && isXmlSpace(text[j])) ++j;
            const bool opensValue = j < text.size() && (text[j] == QLatin1Char('"') || text[j] == QLatin1Char('\''));
            if (opensValue && ++attributes > kMaxAttributesPerElement) return false;
        }
    }
    return true;
}

}  // namespace rates
