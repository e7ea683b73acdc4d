#include "rates/http_exchange.h"

#include <QMetaEnum>
#include <QSslSocket>
#include <QTcpSocket>

namespace rates {

namespace {

bool isHttps(const QUrl& url) { return url.scheme() == QLatin1StringView("https"); }

QByteArray hostHeader(const QUrl& url) {
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':')) host = '[' + host + ']';
    const int port = url.port();
    if (port >= 0 && port != (isHttps(url) ? 443 : 80)) host += ':' + QByteArray::number(port);
    return host;
}

}  // namespace

HttpExchange::HttpExchange(const QUrl& url, const QString& address, qint64 maxBody, QObject* parent)
    : QObject(parent), url_(url), address_(address), response_(maxBody) {}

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
    response_.take(socket_->readAll());
    settle();
}

void HttpExchange::onClosed() {
    if (ended_) return;
    // What arrived just before the close counts.
    onReadable();
    if (ended_) return;
    response_.closed();
    settle();
}

void HttpExchange::settle() {
    switch (response_.state()) {
    case HttpResponse::State::Reading: return;
    case HttpResponse::State::Done: return succeed();
    case HttpResponse::State::Failed: return fail(response_.failure());
    }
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
    Response response{response_.status(), response_.location(), response_.takeBody()};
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
