#pragma once
// The rate start-up: read the rate document, else the cache, else take the built-in
// tables; write the cache after a document was read whole; report the settled data
// once. The document is fetched from the feed host when one is set (or a feed URL is
// given), else read from the file shipped with the program. A document or cache that
// leaves a default record without its rate counts as none (see hasDefaultRates).
// Asynchronous: the caller keeps the event loop running until the callback.
//
//   rates::RateLoader loader(settings);
//   loader.start([](const rates::RateData& data) { ... });

#include <chrono>
#include <functional>

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QUrl>

#include "rates/app_settings.h"
#include "rates/feed_fetch.h"
#include "rates/lv_data.h"
#include "rates/rate_lists.h"

namespace rates {

class RateLoader : public QObject {
    Q_OBJECT
public:
    using Settled = std::function<void(const RateData&)>;

    explicit RateLoader(const AppSettings& settings, QObject* parent = nullptr);

    // Overrides, each before start(): the whole document URL (instead of the
    // settings' host + /flash/lv.xml; it also makes the feed the source when the
    // settings name no host), the shipped document's file (empty: there is none), the
    // cache file, the time-out (of fetching and reading the document together).
    void setFeedUrl(const QUrl& url) {
        feedUrl_ = url;
        fromFeed_ = true;
    }
    void setShippedFile(const QString& file) { shippedFile_ = file; }
    void setStoreFile(const QString& file) {
        storeFile_ = file;
        storeFolder_ = LvData::Folder::Chosen;
    }
    void setTimeout(std::chrono::milliseconds timeout) { fetch_.setTimeout(timeout); }
    void setHostLookup(HostLookup lookup) { fetch_.setHostLookup(std::move(lookup)); }
    void setInternalAddresses(std::function<bool(const QHostAddress&)> isInternal) {
        fetch_.setInternalAddresses(std::move(isInternal));
    }

    const QUrl& feedUrl() const { return feedUrl_; }
    bool readsFeed() const { return fromFeed_; }
    const QString& storeFile() const { return storeFile_; }

    // Runs the procedure once; `settled` runs exactly once, from the event loop, after
    // the lists are complete (and after the cache was written, on a successful fetch).
    // A failed fetch or an unusable shipped document is not the user's business, but its
    // reason goes to the standard error as one line (category "loancalc.rates") and into
    // RateData::failure; so does a cache that could not be written, into
    // RateData::cacheFailure.
    void start(Settled settled);

private:
    void onFetched(Fetched fetched);
    void readShipped();
    // Settles on the document `bytes` (when `failure` is empty) as coming from `source`,
    // else on the cache or the built-in tables.
    void settle(const QByteArray& bytes, QString failure, RateSource source);

    FeedFetch fetch_;
    QUrl feedUrl_;
    bool fromFeed_;
    QString shippedFile_;
    QString storeFile_;
    LvData::Folder storeFolder_ = LvData::Folder::Own;
    Settled settled_;
    QDeadlineTimer deadline_;
};

}  // namespace rates
