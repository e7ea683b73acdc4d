#include "rates/rate_loader.h"

#include <QLoggingCategory>

#include "rates/lv_data.h"
#include "rates/rate_document.h"

namespace rates {

namespace {

Q_LOGGING_CATEGORY(lcRates, "loancalc.rates")

}  // namespace

RateLoader::RateLoader(const AppSettings& settings, QObject* parent)
    : QObject(parent),
      fetch_(this),
      feedUrl_(settings.feedUrl()),
      fromFeed_(settings.hasFeedHost()),
      storeFile_(LvData::defaultFile()) {}

void RateLoader::start(Settled settled) {
    settled_ = std::move(settled);
    // The time-out covers reading the document as well as fetching it.
    deadline_ = QDeadlineTimer(fetch_.timeout());
    if (fromFeed_)
        fetch_.start(feedUrl_, [this](Fetched fetched) { onFetched(std::move(fetched)); });
    else
        // From the event loop, as a fetch would: the caller's start() returns first.
        QMetaObject::invokeMethod(this, &RateLoader::readShipped, Qt::QueuedConnection);
}

void RateLoader::onFetched(Fetched fetched) { settle(fetched.body, fetched.failure, RateSource::Feed); }

void RateLoader::readShipped() {
    QString failure = QStringLiteral("no shipped rate document");
    std::optional<QByteArray> bytes;
    if (!shippedFile_.isEmpty()) {
        bytes = readDocumentFile(shippedFile_, &failure);
        if (bytes) failure.clear();
    }
    settle(bytes.value_or(QByteArray()), failure, RateSource::Shipped);
}

void RateLoader::settle(const QByteArray& bytes, QString failure, RateSource source) {
    const LvData store(storeFile_, storeFolder_);
    std::optional<RateData> data;
    if (failure.isEmpty()) {
        data = settleDocument(bytes, &failure, deadline_);
        if (data) {
            data->source = source;
            // A cache that cannot be written does not hold up this run, which has its
            // data; the next one may have to do without.
            data->cached = store.write(data->defaultSylvDate, data->defaultGjjlvDate, &data->cacheFailure);
            if (!data->cached)
                qCWarning(lcRates, "rate cache not written (%s): %s", qUtf8Printable(data->cacheFailure),
                          qUtf8Printable(store.file()));
        }
    }
    if (!data) {
        // A cache written before such documents were refused may hold one.
        auto cached = store.read();
        if (cached) data = fromCache(std::move(cached->first), std::move(cached->second));
        if (!data || !hasDefaultRates(*data)) data = fromBuiltin();
        data->failure = failure;
        qCWarning(lcRates, "%s (%s); using the %s rates",
                  source == RateSource::Feed ? "rate feed failed" : "shipped rate document not used",
                  qUtf8Printable(failure), data->source == RateSource::Cache ? "cached" : "built-in");
    }
    Settled settled = std::move(settled_);
    settled_ = nullptr;
    if (settled) settled(*data);
}

}  // namespace rates
