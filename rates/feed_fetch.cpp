#include "rates/feed_fetch.h"

#include <QHostAddress>

#include "rates/app_settings.h"

namespace rates {

FeedFetch::FeedFetch(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    // A coarse timer may fire 5 % late: half a second on a long time-out.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("time-out after %1 ms").arg(qint64(timeout_.count()))); });
}

FeedFetch::~FeedFetch() { dropExchange(); }

void FeedFetch::start(const QUrl& url, Outcome outcome) {
    if (started_) return;
    started_ = true;
    outcome_ = std::move(outcome);
    if (!isHttpUrl(url)) {
        // Still asynchronous, so callers see one behaviour whatever the address.
        QMetaObject::invokeMethod(
            this, [this] { fail(QStringLiteral("no http or https address")); }, Qt::QueuedConnection);
        return;
    }
    timer_.start(timeout_);
    whenResolved(url.host(), [this, url](const QString& address) { request(url, address); });
}

void FeedFetch::whenResolved(const QString& host, std::function<void(const QString& address)> next) {
    if (!QHostAddress(host).isNull()) {
        next(host);
        return;
    }
    // The continuation runs on this object's thread, and never once it is destroyed.
    lookup_(host).then(this, [this, next = std::move(next)](const QString& address) {
        if (done_) return;
        if (!QHostAddress(address).isNull())
            next(address);
        else
            fail(QStringLiteral("host not found"));
    });
}

void FeedFetch::request(const QUrl& url, const QString& address) {
    // Decided on the address to be reached, not the name: a name of the feed's choosing
    // can resolve anywhere.
    if (isInternal_(QHostAddress(address))) {
        if (outside_) return fail(QStringLiteral("redirect from the internet into a local or private address"));
    } else {
        outside_ = true;
    }
    current_ = url;
    exchange_ = new HttpExchange(url, address, maxBody_, this);
    exchange_->start([this](std::optional<HttpExchange::Response> response, const QString& failure) {
        onResponse(std::move(response), failure);
    });
}

void FeedFetch::follow(const QUrl& target) {
    if (++redirects_ > kMaxRedirects) {
        fail(QStringLiteral("too many redirects"));
        return;
    }
    if (current_.scheme() == QLatin1StringView("https") && target.scheme() != QLatin1StringView("https")) {
        fail(QStringLiteral("redirect from https to http"));
        return;
    }
    if (!isHttpUrl(target)) {
        fail(QStringLiteral("redirect to no http or https address"));
        return;
    }
    dropExchange();
    whenResolved(target.host(), [this, target](const QString& address) { request(target, address); });
}

void FeedFetch::onResponse(std::optional<HttpExchange::Response> response, const QString& failure) {
    if (done_) return;
    if (!response) return fail(failure);
    const int status = response->status;
    if (status >= 300 && status <= 399 && !response->location.isEmpty()) {
        const QUrl location = QUrl::fromEncoded(response->location);
        if (!location.isValid()) return fail(QStringLiteral("HTTP status %1").arg(status));
        return follow(current_.resolved(location));
    }
    if (status < 200 || status > 299) return fail(QStringLiteral("HTTP status %1").arg(status));
    finish(Fetched{std::move(response->body), QString()});
}

void FeedFetch::dropExchange() {
    if (!exchange_) return;
    exchange_->abort();
    exchange_->deleteLater();
    exchange_ = nullptr;
}

void FeedFetch::fail(const QString& why) { finish(Fetched{QByteArray(), why}); }

void FeedFetch::finish(Fetched result) {
    if (done_) return;
    done_ = true;
    timer_.stop();
    dropExchange();
    // The outcome runs from the event loop, so it may destroy this object.
    QMetaObject::invokeMethod(
        this,
        [this, result = std::move(result)]() mutable {
            Outcome outcome = std::move(outcome_);
            outcome_ = nullptr;
            if (outcome) outcome(std::move(result));
        },
        Qt::QueuedConnection);
}

}  // namespace rates
