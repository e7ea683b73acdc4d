#pragma once
// The reading of one HTTP/1.1 response, apart from any socket: the status line and the
// headers, then a body of a given length, one that ends with the connection, or one in
// chunks. Bytes come in as a server sends them, cut anywhere; every size a server
// names is compared with what is left under the caps before anything is kept, so no
// announced size, however large, can make the body grow past its cap.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace rates {

class HttpResponse {
public:
    // Far above any real response head (a few hundred bytes).
    static constexpr qint64 kMaxHeadBytes = 64 * 1024;
    // A chunk-size line is a few hex digits and perhaps an extension.
    static constexpr qint64 kMaxChunkLine = 1024;

    enum class State { Reading, Done, Failed };

    // A body over `maxBody` bytes fails the response.
    explicit HttpResponse(qint64 maxBody);

    // Takes the next bytes of the connection.
    State take(QByteArrayView bytes);
    // The server closed the connection: the end of a body without a length, else a
    // response cut short.
    State closed();

    State state() const { return state_; }
    bool headDone() const { return headDone_; }
    int status() const { return status_; }
    // The Location header of a redirect, as sent.
    const QByteArray& location() const { return location_; }
    // Whole once state() is Done; a redirect is done without its body.
    const QByteArray& body() const { return body_; }
    QByteArray takeBody() { return std::move(body_); }
    // Why the response failed: a short fixed phrase, never server text.
    const QString& failure() const { return failure_; }

private:
    bool readHead(const QByteArray& head);
    void readBody();
    void readChunks();
    State fail(QString why);
    State tooLarge();
    State succeed();
    // Room left under the body's cap.
    qint64 room() const { return maxBody_ - body_.size(); }

    qint64 maxBody_;
    State state_ = State::Reading;
    QByteArray pending_;
    bool headDone_ = false;
    int status_ = 0;
    QByteArray location_;
    QByteArray body_;
    QString failure_;
    bool chunked_ = false;
    qint64 length_ = -1;  // -1: the body ends when the connection does
    // In a chunked body: bytes left of this chunk; -1 before its size line, -2 before the
    // line end after its data.
    qint64 chunkLeft_ = -1;
};

}  // namespace rates
