#include "rates/rate_loader.h"

#include "rates/feed_reader.h"
#include "rates/lv_data.h"

namespace rates {

RateLoader::RateLoader(const AppSettings& settings, QObject* parent)
    : QObject(parent), fetch_(this), feedUrl_(settings.feedUrl()), storeFile_(LvData::defaultFile()) {}

void RateLoader::start(Settled settled) {
    settled_ = std::move(settled);
    fetch_.start(feedUrl_, [this](std::optional<QByteArray> body) { onFetched(std::move(body)); });
}

void RateLoader::onFetched(std::optional<QByteArray> body) {
    const LvData store(storeFile_);
    RateData data;
    std::optional<FeedDocument> doc;
    if (body) doc = readFeed(*body);
    if (doc) {
        data = fromFeed(*doc);
        // A cache that cannot be written goes unnoticed: this run has its data.
        store.write(data.defaultSylvDate, data.defaultGjjlvDate);
    } else if (auto cached = store.read()) {
        data = fromCache(std::move(cached->first), std::move(cached->second));
    } else {
        data = fromBuiltin();
    }
    Settled settled = std::move(settled_);
    settled_ = nullptr;
    if (settled) settled(data);
}

}  // namespace rates
