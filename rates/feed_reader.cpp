#include "rates/feed_reader.h"

#include <QXmlStreamReader>

#include "rates/feed_text.h"
#include "rates/limits.h"
#include "rates/rate_text.h"

namespace rates {

namespace {

// The real document nests four deep. The reader's cost per level is small but grows its
// buffers: a document nested a hundred thousand deep would take longer to read than the
// start-up may wait.
constexpr int kMaxDepth = 32;

RateText attribute(const QXmlStreamAttributes& attributes, QLatin1StringView name) {
    if (!attributes.hasAttribute(name)) return std::nullopt;
    return attributes.value(name).toString();
}

// A level's rate: absent, or what checkedRate keeps; false when the attribute is there
// but holds no rate, which spoils the whole document.
bool rateAttribute(const QXmlStreamAttributes& attributes, QLatin1StringView name, RateText& out) {
    if (!attributes.hasAttribute(name)) return true;
    out = checkedRate(attributes.value(name));
    return out.has_value();
}

// At most kMaxNoteChars, without cutting a character in two.
RateText cutNote(RateText note) {
    if (note && note->size() > kMaxNoteChars) {
        qsizetype keep = kMaxNoteChars;
        if (note->at(keep - 1).isHighSurrogate()) --keep;
        note->truncate(keep);
    }
    return note;
}

}  // namespace

std::optional<FeedDocument> readFeed(const QByteArray& bytes, QString* failure, QDeadlineTimer deadline) {
    const auto refuse = [failure](const char* why) -> std::optional<FeedDocument> {
        if (failure) *failure = QString::fromLatin1(why);
        return std::nullopt;
    };
    const std::optional<QString> text = decodeFeed(bytes);
    if (!text || !hasBoundedShape(*text)) return refuse("unreadable document");
    QXmlStreamReader reader(*text);
    // Names are never looked at, and resolving prefixes against a deep stack of
    // declarations is another cost that grows faster than the document.
    reader.setNamespaceProcessing(false);
    FeedDocument doc;

    // Depth of the element being read: 1 root, 2 list or note, 3 period, 4 level.
    int depth = 0;
    int rootChildren = 0;
    // The list the current period belongs to; null while inside an ignored branch.
    std::vector<FeedPeriod>* list = nullptr;
    bool inPeriod = false;

    // Each token costs little once the shape is checked; looking at the clock every few
    // of them is enough to stop within the deadline.
    for (int tokens = 0; !reader.atEnd(); ++tokens) {
        if (tokens % 64 == 0 && deadline.hasExpired()) return refuse("time-out while reading the document");
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > kMaxDepth) return refuse("unreadable document");
            if (depth == 2) {
                const int index = rootChildren++;
                list = index == 0 ? &doc.commercial : index == 1 ? &doc.providentFund : nullptr;
                if (index == 2) doc.note = cutNote(attribute(reader.attributes(), QLatin1StringView("title")));
            } else if (depth == 3 && list) {
                if (list->size() >= std::size_t(kMaxPeriodsPerList)) return refuse("too many periods");
                RateText start = attribute(reader.attributes(), QLatin1StringView("start"));
                if (start && start->size() > kMaxLabelChars) return refuse("label too long");
                list->push_back(FeedPeriod{std::move(start), {}});
                inPeriod = true;
            } else if (depth == 4 && inPeriod) {
                if (list->back().levels.size() >= std::size_t(kMaxLevelsPerPeriod)) return refuse("too many levels");
                const auto attributes = reader.attributes();
                FeedLevel level;
                if (!rateAttribute(attributes, QLatin1StringView("lv1"), level.lv1) ||
                    !rateAttribute(attributes, QLatin1StringView("lv2"), level.lv2) ||
                    !rateAttribute(attributes, QLatin1StringView("lv35"), level.lv35))
                    return refuse("rejected rate");
                list->back().levels.push_back(std::move(level));
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (depth == 3) inPeriod = false;
            if (depth == 2) list = nullptr;
            --depth;
            break;
        default:
            // Text, comments and processing instructions do not count as positions.
            break;
        }
    }
    if (reader.hasError() || rootChildren < 3) return refuse("unreadable document");
    return doc;
}

}  // namespace rates
