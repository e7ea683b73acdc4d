#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the rate tests: each path answers with a
// canned response, and a path may be told never to answer at all. One request per
// connection; the connection is closed after the answer.

#include <map>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace ratestest {

struct CannedResponse {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // Leave out Content-Length: the body then ends when the connection closes.
    bool withoutLength = false;
    // Read the request and then say nothing, keeping the connection open.
    bool silent = false;
    // Send the body in chunks of this many bytes (Transfer-Encoding: chunked).
    int chunkSize = 0;
    // Start a header line and never end it, sending as fast as the connection takes.
    bool endlessHeader = false;
    // Send these bytes as the whole response instead, as a server that writes its own.
    QByteArray raw;
    // After `raw`, keep sending bytes as fast as the connection takes, never closing.
    bool endlessAfterRaw = false;
};

// Hands out QSslSocket connections that start their TLS handshake at once.
class TlsTcpServer : public QTcpServer {
    Q_OBJECT
protected:
    void incomingConnection(qintptr descriptor) override;
};

class HttpTestServer : public QObject {
    Q_OBJECT
public:
    enum class Scheme { Http, Https };
    // Https serves the self-signed certificate of tls_material.h.
    explicit HttpTestServer(Scheme scheme = Scheme::Http);
    ~HttpTestServer() override;

    void route(const QByteArray& path, CannedResponse response) { routes_[path] = std::move(response); }
    // http://127.0.0.1:<port>
    QString host() const;
    QUrl url(const QByteArray& path) const { return QUrl(host() + QString::fromLatin1(path)); }
    int hits(const QByteArray& path) const;
    // The Host header of every request, in order.
    const QList<QByteArray>& hostHeaders() const { return hosts_; }

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);

    Scheme scheme_;
    QTcpServer* server_;
    std::map<QByteArray, CannedResponse> routes_;
    std::map<QByteArray, int> hits_;
    QList<QByteArray> hosts_;
};

CannedResponse ok(const QByteArray& body);
CannedResponse status(int code);
CannedResponse redirect(const QByteArray& location);

}  // namespace ratestest
