#include "rates/rate_loader.h"

#include <QLoggingCategory>

#include "rates/feed_reader.h"
#include "rates/lv_data.h"

namespace rates {

namespace {

Q_LOGGING_CATEGORY(lcRates, "loancalc.rates")

}  // namespace

RateLoader::RateLoader(const AppSettings& settings, QObject* parent)
    : QObject(parent), fetch_(this), feedUrl_(settings.feedUrl()), storeFile_(LvData::defaultFile()) {}

void RateLoader::start(Settled settled) {
    settled_ = std::move(settled);
    // The time-out covers reading the document as well as fetching it.
    deadline_ = QDeadlineTimer(fetch_.timeout());
    fetch_.start(feedUrl_, [this](Fetched fetched) { onFetched(std::move(fetched)); });
}

void RateLoader::onFetched(Fetched fetched) {
    const LvData store(storeFile_);
    QString failure = fetched.failure;
    std::optional<RateData> data;
    if (fetched.ok()) {
        if (const auto doc = readFeed(fetched.body, &failure, deadline_)) {
            data = fromFeed(*doc);
            if (hasDefaultRates(*data)) {
                // A cache that cannot be written does not hold up this run, which has its
                // data; the next one may have to do without.
                data->cached = store.write(data->defaultSylvDate, data->defaultGjjlvDate, &data->cacheFailure);
                if (!data->cached)
                    qCWarning(lcRates, "rate cache not written (%s): %s", qUtf8Printable(data->cacheFailure),
                              qUtf8Printable(store.file()));
            } else {
                // Taken as it stands, such a document would also replace a good cache
                // with lists that start every later run without rates.
                failure = QStringLiteral("no default rates");
                data.reset();
            }
        }
    }
    if (!data) {
        // A cache written before such documents were refused may hold one.
        auto cached = store.read();
        if (cached) data = fromCache(std::move(cached->first), std::move(cached->second));
        if (!data || !hasDefaultRates(*data)) data = fromBuiltin();
        data->failure = failure;
        qCWarning(lcRates, "rate feed failed (%s); using the %s rates", qUtf8Printable(failure),
                  data->source == RateSource::Cache ? "cached" : "built-in");
    }
    Settled settled = std::move(settled_);
    settled_ = nullptr;
    if (settled) settled(*data);
}

}  // namespace rates
