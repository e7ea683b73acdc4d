#pragma once
// One HTTP/1.1 GET over a socket of our own, on the thread that asks. Qt's network
// access runs its exchanges on a thread of its own that nothing can stop once a server
// keeps it busy: a header line that never ends kept it reading (and the program from
// ending) long after the request had been given up. Here every byte is read on the
// caller's thread, the response is read by HttpResponse with its caps on the head and
// the body, and abort() closes the connection at once.

#include <functional>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "rates/http_response.h"

class QTcpSocket;

namespace rates {

class HttpExchange : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxHeadBytes = HttpResponse::kMaxHeadBytes;

    struct Response {
        int status = 0;
        // The Location header of a redirect, as sent.
        QByteArray location;
        QByteArray body;
    };
    // The response, or why there is none: a short fixed phrase, never server text.
    using Done = std::function<void(std::optional<Response> response, const QString& failure)>;

    // `url` names the host for the Host header and the certificate check; the
    // connection goes to `address`. A body over `maxBody` bytes fails the exchange.
    HttpExchange(const QUrl& url, const QString& address, qint64 maxBody, QObject* parent = nullptr);
    ~HttpExchange() override;

    // Connects and asks; `done` runs once, from the event loop.
    void start(Done done);
    // Closes the connection now; `done` never runs.
    void abort();

private:
    // Closes the connection.
    void close();
    void sendRequest();
    void onReadable();
    void onClosed();
    void onError();
    // Ends the exchange once the response has.
    void settle();
    void succeed();
    void fail(const QString& why);

    QUrl url_;
    QString address_;
    QPointer<QTcpSocket> socket_;
    Done done_;
    HttpResponse response_;
    bool ended_ = false;
};

}  // namespace rates
