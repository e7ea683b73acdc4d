#pragma once
// One asynchronous HTTP GET of the rate-feed document, with the limits a start-up
// request needs against a slow, broken or hostile server: a total time-out, caps on
// the response head and the body, a bounded number of redirects. Any HTTP error status
// is a failure. The host of the address and of every redirect is looked up here (see
// host_lookup.h) and each exchange (http_exchange.h) connects to the address found,
// the name kept for the Host header and the TLS check: no lookup or read of anyone
// else's outlives the time-out. A redirect from an address on the internet into the
// user's own machine or network is refused (see address_scope.h).

#include <chrono>
#include <functional>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include "rates/address_scope.h"
#include "rates/host_lookup.h"
#include "rates/http_exchange.h"
#include "rates/limits.h"

namespace rates {

// What a fetch came to: the body, or why there is none.
struct Fetched {
    QByteArray body;
    // A short phrase such as "connection refused" or "HTTP status 404"; empty exactly when
    // the fetch succeeded. Never text the server sent: it ends up on a terminal.
    QString failure;

    bool ok() const { return failure.isEmpty(); }
};

class FeedFetch : public QObject {
    Q_OBJECT
public:
    using Outcome = std::function<void(Fetched)>;

    static constexpr std::chrono::milliseconds kDefaultTimeout{3000};
    static constexpr qint64 kDefaultMaxBody = kMaxDocumentBytes;
    static constexpr int kMaxRedirects = 5;

    explicit FeedFetch(QObject* parent = nullptr);
    ~FeedFetch() override;

    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    std::chrono::milliseconds timeout() const { return timeout_; }
    void setMaxBodySize(qint64 bytes) { maxBody_ = bytes; }
    void setHostLookup(HostLookup lookup) { lookup_ = std::move(lookup); }
    // Which addresses count as the user's own machine or network (isInternalAddress by
    // default): once a request has gone to any other, no redirect may lead to one. A feed
    // configured on such an address is asked as usual.
    void setInternalAddresses(std::function<bool(const QHostAddress&)> isInternal) {
        isInternal_ = std::move(isInternal);
    }

    // Starts the request; `outcome` runs exactly once, later, from the event loop
    // (never from inside start()). Only http and https URLs are fetched; anything else
    // fails. Destroying the FeedFetch first cancels the request and the outcome.
    void start(const QUrl& url, Outcome outcome);

private:
    // Runs `next` with the address of `host` once it is known (at once for an address);
    // fails the fetch when it does not resolve.
    void whenResolved(const QString& host, std::function<void(const QString& address)> next);
    // Asks for `url` at `address`.
    void request(const QUrl& url, const QString& address);
    void follow(const QUrl& target);
    void dropExchange();
    void onResponse(std::optional<HttpExchange::Response> response, const QString& failure);
    void fail(const QString& why);
    void finish(Fetched result);

    QTimer timer_;
    QPointer<HttpExchange> exchange_;
    // The address asked for now, as named: what a relative redirect is resolved against.
    QUrl current_;
    Outcome outcome_;
    HostLookup lookup_ = lookUpHost;
    std::function<bool(const QHostAddress&)> isInternal_ = isInternalAddress;
    // A request of this fetch went to an address outside the user's machine and network.
    bool outside_ = false;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    qint64 maxBody_ = kDefaultMaxBody;
    int redirects_ = 0;
    bool started_ = false;
    bool done_ = false;
};

}  // namespace rates
