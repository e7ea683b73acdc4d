#pragma once
// The rate start-up: fetch the feed document, else read the cache, else take the
// built-in tables; write the cache after a successful fetch; report the settled data
// once. A document or cache that leaves a default record without its rate counts as
// none (see hasDefaultRates). Asynchronous: the caller keeps the event loop running
// until the callback.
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
#include "rates/rate_lists.h"

namespace rates {

class RateLoader : public QObject {
    Q_OBJECT
public:
    using Settled = std::function<void(const RateData&)>;

    explicit RateLoader(const AppSettings& settings, QObject* parent = nullptr);

    // Overrides, each before start(): the whole document URL (instead of the
    // settings' host + /flash/lv.xml), the cache file, the time-out (of fetching and
    // reading the document together).
    void setFeedUrl(const QUrl& url) { feedUrl_ = url; }
    void setStoreFile(const QString& file) { storeFile_ = file; }
    void setTimeout(std::chrono::milliseconds timeout) { fetch_.setTimeout(timeout); }
    void setHostLookup(HostLookup lookup) { fetch_.setHostLookup(std::move(lookup)); }

    const QUrl& feedUrl() const { return feedUrl_; }
    const QString& storeFile() const { return storeFile_; }

    // Runs the procedure once; `settled` runs exactly once, from the event loop, after
    // the lists are complete (and after the cache was written, on a successful fetch).
    // A failed fetch is not the user's business, but its reason goes to the standard
    // error as one line (category "loancalc.rates") and into RateData::failure; so does
    // a cache that could not be written, into RateData::cacheFailure.
    void start(Settled settled);

private:
    void onFetched(Fetched fetched);

    FeedFetch fetch_;
    QUrl feedUrl_;
    QString storeFile_;
    Settled settled_;
    QDeadlineTimer deadline_;
};

}  // namespace rates
