#include "rates/http_response.h"

#include <algorithm>
#include <utility>

#include <QList>

namespace rates {

namespace {

// A response that does not read as HTTP: never the bytes themselves, they are a server's.
QString noHttp() { return QStringLiteral("no HTTP response"); }

QString headTooLarge() {
    return QStringLiteral("response head larger than %1 bytes").arg(HttpResponse::kMaxHeadBytes);
}

// Where the head ends, and how long its terminator is; -1 while it has not.
std::pair<qsizetype, qsizetype> headEnd(const QByteArray& bytes) {
    const qsizetype crlf = bytes.indexOf("\r\n\r\n"), lf = bytes.indexOf("\n\n");
    if (crlf >= 0 && (lf < 0 || crlf < lf)) return {crlf, 4};
    if (lf >= 0) return {lf, 2};
    return {-1, 0};
}

// Sixteen hex digits hold any size a signed 64-bit count can: more is no size at all.
constexpr qsizetype kMaxChunkSizeDigits = 16;

bool isHexDigits(const QByteArray& text) {
    return !text.isEmpty() && text.size() <= kMaxChunkSizeDigits &&
           std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

}  // namespace

HttpResponse::HttpResponse(qint64 maxBody) : maxBody_(std::max<qint64>(maxBody, 0)) {}

HttpResponse::State HttpResponse::take(QByteArrayView bytes) {
    if (state_ != State::Reading) return state_;
    pending_ += bytes;
    if (!headDone_) {
        const auto [end, terminator] = headEnd(pending_);
        if (end < 0) return pending_.size() > kMaxHeadBytes ? fail(headTooLarge()) : state_;
        if (end > kMaxHeadBytes) return fail(headTooLarge());
        const QByteArray head = pending_.left(end);
        pending_.remove(0, end + terminator);
        headDone_ = true;
        if (!readHead(head)) return state_;
    }
    if (chunked_)
        readChunks();
    else
        readBody();
    return state_;
}

HttpResponse::State HttpResponse::closed() {
    if (state_ != State::Reading) return state_;
    // Without a length, the close ends the body; anything else is cut short.
    if (headDone_ && !chunked_ && length_ < 0) return succeed();
    return fail(QStringLiteral("connection closed by the server"));
}

bool HttpResponse::readHead(const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    // "HTTP/1.1 200 OK"
    const QList<QByteArray> status = lines.front().trimmed().split(' ');
    bool numeric = false;
    status_ = status.size() >= 2 ? status[1].toInt(&numeric) : 0;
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
            location_ = value;
        }
    }
    // A redirect is followed without its body.
    if (status_ >= 300 && status_ <= 399 && !location_.isEmpty()) {
        succeed();
        return false;
    }
    // A server that announces an oversize body is not read at all.
    if (!chunked_ && length_ > maxBody_) {
        tooLarge();
        return false;
    }
    return true;
}

void HttpResponse::readBody() {
    // With a length, what follows it is no part of the body and counts against nothing.
    const qint64 wanted = length_ >= 0 ? length_ - body_.size() : pending_.size();
    const qint64 n = std::min<qint64>(wanted, pending_.size());
    if (n > room()) {
        tooLarge();
        return;
    }
    body_ += QByteArrayView(pending_).first(n);
    pending_.clear();
    if (length_ >= 0 && body_.size() == length_) succeed();
}

void HttpResponse::readChunks() {
    while (state_ == State::Reading) {
        if (chunkLeft_ == -1) {
            const qsizetype eol = pending_.indexOf('\n');
            if (eol < 0) {
                if (pending_.size() > kMaxChunkLine) fail(noHttp());
                return;
            }
            QByteArray size = pending_.left(eol);
            pending_.remove(0, eol + 1);
            if (const qsizetype ext = size.indexOf(';'); ext >= 0) size.truncate(ext);
            size = size.trimmed();
            if (!isHexDigits(size)) return void(fail(noHttp()));
            bool ok = false;
            const qint64 n = size.toLongLong(&ok, 16);
            // Sixteen digits can still name more than a signed count holds.
            if (!ok || n < 0) return void(tooLarge());
            // The last chunk: whatever trailers follow are not needed.
            if (n == 0) return void(succeed());
            // Against the room left, never the sum: a size near the largest count would
            // overflow it and pass.
            if (n > room()) return void(tooLarge());
            chunkLeft_ = n;
        } else if (chunkLeft_ > 0) {
            if (pending_.isEmpty()) return;
            const qint64 n = std::min<qint64>(chunkLeft_, pending_.size());
            // The size line was held to the room left; what is appended is held to it again.
            if (n > room()) return void(tooLarge());
            body_ += QByteArrayView(pending_).first(n);
            pending_.remove(0, n);
            chunkLeft_ -= n;
            // The line end after the data comes next.
            if (chunkLeft_ == 0) chunkLeft_ = -2;
        } else {
            const qsizetype eol = pending_.indexOf('\n');
            if (eol < 0) {
                // Only a line end belongs here: a server that sends more is no HTTP.
                if (pending_.size() > 2) fail(noHttp());
                return;
            }
            if (!pending_.left(eol).trimmed().isEmpty()) return void(fail(noHttp()));
            pending_.remove(0, eol + 1);
            chunkLeft_ = -1;
        }
    }
}

HttpResponse::State HttpResponse::fail(QString why) {
    state_ = State::Failed;
    failure_ = std::move(why);
    pending_.clear();
    body_.clear();
    return state_;
}

HttpResponse::State HttpResponse::tooLarge() { return fail(QStringLiteral("larger than %1 bytes").arg(maxBody_)); }

HttpResponse::State HttpResponse::succeed() {
    state_ = State::Done;
    pending_.clear();
    return state_;
}

}  // namespace rates
