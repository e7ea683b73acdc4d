#include "http_test_server.h"

#include <QTimer>

#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>

#include "tls_material.h"

namespace ratestest {

void TlsTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(QSslCertificate(kTestCertificate, QSsl::Pem));
    socket->setPrivateKey(QSslKey(kTestKey, QSsl::Ec, QSsl::Pem));
    addPendingConnection(socket);
    socket->startServerEncryption();
}

HttpTestServer::HttpTestServer(Scheme scheme)
    : scheme_(scheme), server_(scheme == Scheme::Https ? new TlsTcpServer : new QTcpServer) {
    server_->setParent(this);
    connect(server_, &QTcpServer::newConnection, this, &HttpTestServer::onConnection);
    if (!server_->listen(QHostAddress::LocalHost, 0)) qFatal("test server cannot listen on 127.0.0.1");
}

HttpTestServer::~HttpTestServer() = default;

QString HttpTestServer::host() const {
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(scheme_ == Scheme::Https ? "https" : "http")
        .arg(server_->serverPort());
}

int HttpTestServer::hits(const QByteArray& path) const {
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

void HttpTestServer::onConnection() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void HttpTestServer::onReadable(QTcpSocket* socket) {
    QByteArray request = socket->property("pending").toByteArray() + socket->readAll();
    socket->setProperty("pending", request);
    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
    socket->setProperty("answered", true);

    // "GET /path HTTP/1.1"
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QByteArray path = words.size() >= 2 ? words[1] : QByteArray("/");
    ++hits_[path];
    for (const QByteArray& line : request.split('\n'))
        if (line.toLower().startsWith("host:")) hosts_ << line.mid(5).trimmed();

    auto it = routes_.find(path);
    const CannedResponse response = it != routes_.end() ? it->second : status(404);
    if (response.silent) return;
    const auto pumpForever = [socket] {
        auto* pump = new QTimer(socket);
        connect(pump, &QTimer::timeout, socket, [socket] {
            if (socket->bytesToWrite() < 65536) socket->write(QByteArray(16384, 'a'));
        });
        pump->start(0);
    };
    if (response.endlessHeader) {
        socket->write("HTTP/1.1 200 Canned\r\nX-Long: ");
        pumpForever();
        return;
    }
    if (!response.raw.isEmpty()) {
        socket->write(response.raw);
        if (response.endlessAfterRaw)
            pumpForever();
        else
            socket->disconnectFromHost();
        return;
    }
    if (response.chunkSize > 0) {
        QByteArray chunked;
        for (qsizetype at = 0; at < response.body.size(); at += response.chunkSize) {
            const QByteArray piece = response.body.mid(at, response.chunkSize);
            chunked += QByteArray::number(piece.size(), 16) + ";ext=1\r\n" + piece + "\r\n";
        }
        chunked += "0\r\nX-Trailer: yes\r\n\r\n";
        socket->write("HTTP/1.1 " + QByteArray::number(response.status) +
                      " Canned\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + chunked);
        socket->disconnectFromHost();
        return;
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Canned\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    if (!response.withoutLength) head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    socket->write(response.body);
    socket->disconnectFromHost();
}

CannedResponse ok(const QByteArray& body) {
    CannedResponse r;
    r.body = body;
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
    return r;
}

CannedResponse status(int code) {
    CannedResponse r;
    r.status = code;
    r.body = "<html>error " + QByteArray::number(code) + "</html>";
    return r;
}

CannedResponse redirect(const QByteArray& location) {
    CannedResponse r;
    r.status = 302;
    r.headers.append(qMakePair(QByteArray("Location"), location));
    return r;
}

}  // namespace ratestest
