// libFuzzer target: the reading of an HTTP response (its head, a body of a length, one
// ended by the connection, or one in chunks), on any bytes a server may send, cut
// anywhere. The first two bytes choose where the bytes are cut and whether the server
// closes the connection after them.

#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "rates/http_response.h"

namespace {

// Small, so that the fuzzer reaches it; the checks are the same at any size.
constexpr qint64 kCap = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::size_t step = data[0] == 0 ? size : data[0];
    const bool closed = data[1] & 1;
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    const std::size_t n = size - 2;

    rates::HttpResponse response(kCap);
    for (std::size_t at = 0; at < n; at += step) {
        const std::size_t piece = step < n - at ? step : n - at;
        const auto state = response.take(QByteArrayView(bytes + at, static_cast<qsizetype>(piece)));
        // Whatever the server names, the body never holds more than the cap.
        if (response.body().size() > kCap) __builtin_trap();
        if (state != rates::HttpResponse::State::Reading) break;
    }
    if (closed) response.closed();

    switch (response.state()) {
    case rates::HttpResponse::State::Done:
        if (!response.headDone() || !response.failure().isEmpty()) __builtin_trap();
        break;
    case rates::HttpResponse::State::Failed:
        // A refusal keeps nothing of the body and always says why.
        if (!response.body().isEmpty() || response.failure().isEmpty()) __builtin_trap();
        break;
    case rates::HttpResponse::State::Reading:
        // The connection's close settles every response.
        if (closed) __builtin_trap();
        break;
    }
    if (response.body().size() > kCap) __builtin_trap();
    // No further bytes change a settled response.
    if (response.state() != rates::HttpResponse::State::Reading) {
        const auto before = response.state();
        const QByteArray body = response.body();
        response.take("0\r\n\r\n");
        if (response.state() != before || response.body() != body) __builtin_trap();
    }
    return 0;
}
