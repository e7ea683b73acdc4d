#include "rates/feed_fetch.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include "rates/app_settings.h"

namespace rates {

FeedFetch::FeedFetch(QObject* parent) : QObject(parent), manager_(this) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { finish(std::nullopt); });
}

FeedFetch::~FeedFetch() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

void FeedFetch::start(const QUrl& url, Outcome outcome) {
    if (started_) return;
    started_ = true;
    outcome_ = std::move(outcome);
    if (!isHttpUrl(url)) {
        // Still asynchronous, so callers see one behaviour whatever the address.
        QMetaObject::invokeMethod(
            this, [this] { finish(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    // Asking for the plain body keeps the size cap a cap on what we hold: a compressed
    // body is never inflated here (and fails to parse).
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    reply_ = manager_.get(request);
    reply_->setReadBufferSize(maxBody_ + 1);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &FeedFetch::onMetaData);
    connect(reply_, &QNetworkReply::readyRead, this, &FeedFetch::readBody);
    connect(reply_, &QNetworkReply::finished, this, &FeedFetch::onFinished);
    timer_.start(timeout_);
}

void FeedFetch::readBody() {
    if (done_ || !reply_) return;
    // Never hold more than one byte past the cap: that byte is what tells "too big".
    const qint64 room = maxBody_ + 1 - body_.size();
    if (room > 0) body_ += reply_->read(room);
    if (body_.size() > maxBody_) finish(std::nullopt);
}

void FeedFetch::onMetaData() {
    if (done_ || !reply_) return;
    // A server that announces an oversize body is not read at all.
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > maxBody_) finish(std::nullopt);
}

void FeedFetch::onFinished() {
    if (done_ || !reply_) return;
    readBody();
    if (done_) return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply_->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        finish(std::nullopt);
        return;
    }
    finish(std::move(body_));
}

void FeedFetch::finish(std::optional<QByteArray> result) {
    if (done_) return;
    done_ = true;
    timer_.stop();
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }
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
