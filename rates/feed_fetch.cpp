#include "rates/feed_fetch.h"

#include <QHostAddress>
#include <QMetaEnum>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "rates/app_settings.h"

namespace rates {

namespace {

// The reason given for a reply that ended with `error`.
QString networkFailure(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("connection refused");
    case QNetworkReply::RemoteHostClosedError: return QStringLiteral("connection closed by the server");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("host not found");
    case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("TLS handshake failed");
    case QNetworkReply::TooManyRedirectsError: return QStringLiteral("too many redirects");
    case QNetworkReply::InsecureRedirectError: return QStringLiteral("redirect from https to http");
    default: break;
    }
    // Qt's own name of the error: fixed text, unlike errorString(), which may quote the
    // server or an address it redirected to.
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return QStringLiteral("network error %1").arg(QLatin1StringView(name ? name : "UnknownNetworkError"));
}

}  // namespace

FeedFetch::FeedFetch(QObject* parent) : QObject(parent), manager_(this) {
    timer_.setSingleShot(true);
    // A coarse timer may fire 5 % late: half a second on a long time-out.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("time-out after %1 ms").arg(qint64(timeout_.count()))); });
}

FeedFetch::~FeedFetch() { dropReply(); }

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
    current_ = url;
    QUrl wire = url;
    wire.setHost(address);
    QNetworkRequest request(wire);
    if (wire.host() != url.host()) {
        // The server and its certificate know the name, not the address.
        const int port = url.port();
        const bool defaultPort = port < 0 || port == (url.scheme() == QLatin1StringView("https") ? 443 : 80);
        request.setRawHeader("Host", url.host(QUrl::FullyEncoded).toLatin1() +
                                         (defaultPort ? QByteArray() : ":" + QByteArray::number(port)));
        request.setPeerVerifyName(url.host());
    }
    // Redirects are followed here (follow()), each once its host is looked up.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Asking for the plain body keeps the size cap a cap on what we hold: a compressed
    // body is never inflated here (and fails to parse).
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    reply_ = manager_.get(request);
    reply_->setReadBufferSize(maxBody_ + 1);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &FeedFetch::onMetaData);
    connect(reply_, &QNetworkReply::readyRead, this, &FeedFetch::readBody);
    connect(reply_, &QNetworkReply::finished, this, &FeedFetch::onFinished);
}

void FeedFetch::follow(const QUrl& target) {
    if (++redirects_ > kMaxRedirects) {
        fail(networkFailure(QNetworkReply::TooManyRedirectsError));
        return;
    }
    // What Qt's NoLessSafeRedirectPolicy would refuse.
    if (reply_->url().scheme() == QLatin1StringView("https") && target.scheme() != QLatin1StringView("https")) {
        fail(networkFailure(QNetworkReply::InsecureRedirectError));
        return;
    }
    if (!isHttpUrl(target)) {
        fail(QStringLiteral("redirect to no http or https address"));
        return;
    }
    dropReply();
    body_.clear();
    whenResolved(target.host(), [this, target](const QString& address) { request(target, address); });
}

void FeedFetch::readBody() {
    if (done_ || !reply_) return;
    // Never hold more than one byte past the cap: that byte is what tells "too big".
    const qint64 room = maxBody_ + 1 - body_.size();
    if (room > 0) body_ += reply_->read(room);
    if (body_.size() > maxBody_) fail(QStringLiteral("larger than %1 bytes").arg(maxBody_));
}

void FeedFetch::onMetaData() {
    if (done_ || !reply_) return;
    // A server that announces an oversize body is not read at all.
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > maxBody_) fail(QStringLiteral("larger than %1 bytes").arg(maxBody_));
}

void FeedFetch::onFinished() {
    if (done_ || !reply_) return;
    readBody();
    if (done_) return;
    const QNetworkReply::NetworkError error = reply_->error();
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QUrl target = reply_->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (status.toInt() >= 300 && status.toInt() <= 399 && target.isValid()) {
        follow(current_.resolved(target));
        return;
    }
    // A status tells more than the error Qt derives from it.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        fail(QStringLiteral("HTTP status %1").arg(status.toInt()));
        return;
    }
    if (error != QNetworkReply::NoError) {
        fail(networkFailure(error));
        return;
    }
    finish(Fetched{std::move(body_), QString()});
}

void FeedFetch::dropReply() {
    if (!reply_) return;
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
    reply_ = nullptr;
}

void FeedFetch::fail(const QString& why) { finish(Fetched{QByteArray(), why}); }

void FeedFetch::finish(Fetched result) {
    if (done_) return;
    done_ = true;
    timer_.stop();
    dropReply();
    body_.clear();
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
