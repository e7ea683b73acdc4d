#pragma once
// The feed document as text, and the cheap checks it must pass before the XML reader
// sees it. The reader's cost grows with the square of the attributes on one element and
// with the default attributes a DTD declares times the elements they apply to: a
// document under the size cap could hold the start-up for minutes. The real document
// has a handful of attributes per element and no DTD declarations, so anything far
// from that shape is refused in one linear pass.
//
// The checks read the decoded text, not the bytes: an encoding such as UTF-16 or UTF-7
// hides the markup from a scan of bytes. The reader is then given that same text, so
// what was checked is what is parsed.

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace rates {

// At most this many attributes on one element.
inline constexpr int kMaxAttributesPerElement = 32;

// The text of `bytes` as the XML reader would decode it: by its byte-order mark, else
// by the encoding its XML declaration names, else as UTF-8. nullopt when that encoding
// is unknown or the bytes are not valid in it.
std::optional<QString> decodeFeed(const QByteArray& bytes);

// False when the text declares entities (expansion is refused outright, not limited:
// that is where "billion laughs" documents live) or attribute lists, or when an element
// may carry more than kMaxAttributesPerElement attributes. Counted generously, so a
// false answer may also come from such markup inside a comment or a text.
bool hasBoundedShape(QStringView text);

}  // namespace rates
