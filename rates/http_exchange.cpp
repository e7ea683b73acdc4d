#include "rates/http_exchange.h"

#include <QMetaEnum>
#include <QSslSocket>
#include <QTcpSocket>

namespace rates {

namespace {

// A chunk-size line is a few hex digits and perhaps an extension.
constexpr qint64 kMaxChunkLine = 1024;

// A response that does not read as HTTP: never the bytes themselves, they are a server's.
QString noHttp() { return QStringLiteral("no HTTP response"); }

bool isHttps(const QUrl& url) { return url.scheme() == QLatin1StringView("https"); }

QByteArray hostHeader(const QUrl& url) {
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':')) host = '[' + host + ']';
    const int port = url.port();
    if (port >= 0 && port != (isHttps(url) ? 443 : 80)) host += ':' + QByteArray::number(port);
    return host;
}

// Where the head ends, and how long its terminator is; -1 while it has not.
std::pair<qsizetype, qsizetype> headEnd(const QByteArray& bytes) {
    const qsizetype crlf = bytes.indexOf("\r\n\r\n"), lf = bytes.indexOf("\n\n");
    if (crlf >= 0 && (lf < 0 || crlf < lf)) return {crlf, 4};
    if (lf >= 0) return {lf, 2};
    return {-1, 0};
}

}  // namespace

HttpExchange::HttpExchange(const QUrl& url, const QString& address, qint64 maxBody, QObject* parent)
    : QObject(parent), url_(url), address_(address), maxBody_(maxBody) {}

HttpExchange::~HttpExchange() { close(); }

void HttpExchange::start(Done done) {
    done_ = std::move(done);
    QTcpSocket* socket = isHttps(url_) ? new QSslSocket(this) : new QTcpSocket(this);
    socket_ = socket;
    // What one turn of the event loop takes from the connection: the time-out fires
    // between turns however fast a server sends.
    socket->setReadBufferSize(kMaxHeadBytes);
    connect(socket, &QTcpSocket::readyRead, this, &HttpExchange::onReadable);
    connect(socket, &QTcpSocket::disconnected, this, &HttpExchange::onClosed);
    connect(socket, &QTcpSocket::errorOccurred, this, &HttpExchange::onError);
    const quint16 port = static_cast<quint16>(url_.port(isHttps(url_) ? 443 : 80));
    if (auto* tls = qobject_cast<QSslSocket*>(socket)) {
        connect(tls, &QSslSocket::encrypted, this, &HttpExchange::sendRequest);
        // The certificate must name the host asked for, not the address reached.
        tls->connectToHostEncrypted(address_, port, url_.host());
    } else {
        connect(socket, &QTcpSocket::connected, this, &HttpExchange::sendRequest);
        socket->connectToHost(address_, port);
    }
}

void HttpExchange::abort() {
    done_ = nullptr;
    close();
}

void HttpExchange::close() {
    ended_ = true;
    if (!socket_) return;
    socket_->disconnect(this);
    socket_->abort();
    socket_->deleteLater();
    socket_ = nullptr;
}

void HttpExchange::sendRequest() {
    if (ended_ || !socket_) return;
    QByteArray target = url_.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) target = "/";
    if (url_.hasQuery()) target += '?' + url_.query(QUrl::FullyEncoded).toLatin1();
    // A plain body keeps the cap a cap on what is held; one exchange per connection.
    socket_->write("GET " + target + " HTTP/1.1\r\nHost: " + hostHeader(url_) +
                   "\r\nAccept: */*\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n");
}

void HttpExchange::onReadable() {
    if (ended_ || !socket_) return;
    pending_ += socket_->readAll();
    if (!headDone_) {
        const auto [end, terminator] = headEnd(pending_);
        if (end < 0) {
            if (pending_.size() > kMaxHeadBytes)
                fail(QStringLiteral("response head larger than %1 bytes").arg(kMaxHeadBytes));
            return;
        }
        if (end > kMaxHeadBytes) return fail(QStringLiteral("response head larger than %1 bytes").arg(kMaxHeadBytes));
        const QByteArray head = pending_.left(end);
        pending_.remove(0, end + terminator);
        headDone_ = true;
        if (!readHead(head)) return;
    }
    if (chunked_)
        takeChunks();
    else
        takeBody();
}

bool HttpExchange::readHead(const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    // "HTTP/1.1 200 OK"
    const QList<QByteArray> status = lines.front().trimmed().split(' ');
    bool numeric = false;
    response_.status = status.size() >= 2 ? status[1].toInt(&numeric) : 0;
    if (!status.front().startsWith("HTTP/") || !numeric) {
        fail(noHttp());
        return false;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLower(), value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            length_ = value.toLongLong(&ok);
            if (!ok || length_ < 0) {
                fail(noHttp());
                return false;
            }
        } else if (name == "transfer-encoding") {
            chunked_ = value.toLower().contains("chunked");
        } else if (name == "location") {
            response_.location = value;
        }
    }
    // A redirect is followed without its body.
    if (response_.status >= 300 && response_.status <= 399 && !response_.location.isEmpty()) {
        succeed();
        return false;
    }
    // A server that announces an oversize body is not read at all.
    if (!chunked_ && length_ > maxBody_) {
        fail(tooLarge());
        return false;
    }
    return true;
}

QString HttpExchange::tooLarge() const { return QStringLiteral("larger than %1 bytes").arg(maxBody_); }

void HttpExchange::takeBody() {
    response_.body += pending_;
    pending_.clear();
    if (response_.body.size() > maxBody_) {
        fail(tooLarge());
    } else if (length_ >= 0 && response_.body.size() >= length_) {
        response_.body.truncate(length_);
        succeed();
    }
}

void HttpExchange::takeChunks() {
    while (!ended_) {
        if (chunkLeft_ == -1) {
            const qsizetype eol = pending_.indexOf('\n');
            if (eol < 0) {
                if (pending_.size() > kMaxChunkLine) fail(noHttp());
                return;
            }
            QByteArray size = pending_.left(eol).trimmed();
            pending_.remove(0, eol + 1);
            if (const qsizetype ext = size.indexOf(';'); ext >= 0) size.truncate(ext);
            bool ok = false;
            const qint64 n = size.trimmed().toLongLong(&ok, 16);
            if (!ok || n < 0) return fail(noHttp());
            // The last chunk: whatever trailers follow are not needed.
            if (n == 0) return succeed();
            if (response_.body.size() + n > maxBody_) return fail(tooLarge());
            chunkLeft_ = n;
        } else if (chunkLeft_ > 0) {
            if (pending_.isEmpty()) return;
            const qint64 n = std::min<qint64>(chunkLeft_, pending_.size());
            response_.body += pending_.left(n);
            pending_.remove(0, n);
            chunkLeft_ -= n;
            // The line end after the data comes next.
            if (chunkLeft_ == 0) chunkLeft_ = -2;
        } else {
            const qsizetype eol = pending_.indexOf('\n');
            if (eol < 0) return;
            pending_.remove(0, eol + 1);
            chunkLeft_ = -1;
        }
    }
}

void HttpExchange::onClosed() {
    if (ended_) return;
    // What arrived just before the close counts.
    onReadable();
    if (ended_) return;
    // Without a length, the close ends the body; anything else is cut short.
    if (headDone_ && !chunked_ && length_ < 0)
        succeed();
    else
        fail(QStringLiteral("connection closed by the server"));
}

void HttpExchange::onError() {
    if (ended_ || !socket_) return;
    switch (socket_->error()) {
    case QAbstractSocket::RemoteHostClosedError: return onClosed();
    case QAbstractSocket::ConnectionRefusedError: return fail(QStringLiteral("connection refused"));
    case QAbstractSocket::HostNotFoundError: return fail(QStringLiteral("host not found"));
    case QAbstractSocket::SslHandshakeFailedError: return fail(QStringLiteral("TLS handshake failed"));
    default: break;
    }
    // Qt's own name of the error: fixed text, unlike errorString().
    const char* name = QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(socket_->error());
    fail(QStringLiteral("network error %1").arg(QLatin1StringView(name ? name : "UnknownSocketError")));
}

void HttpExchange::succeed() {
    Response response = std::move(response_);
    close();
    QMetaObject::invokeMethod(
        this,
        [this, response = std::move(response)]() mutable {
            if (Done done = std::exchange(done_, nullptr)) done(std::move(response), QString());
        },
        Qt::QueuedConnection);
}

void HttpExchange::fail(const QString& why) {
    close();
    QMetaObject::invokeMethod(
        this,
        [this, why] {
            if (Done done = std::exchange(done_, nullptr)) done(std::nullopt, why);
        },
        Qt::QueuedConnection);
}

}  // namespace rates
