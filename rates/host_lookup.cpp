#include "rates/host_lookup.h"

#include <memory>
#include <thread>

#include <netdb.h>
#include <sys/socket.h>

#include <QPromise>
#include <QUrl>

namespace rates {

QFuture<bool> lookUpHost(const QString& host) {
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> answer = promise->future();
    // Only the promise is shared with the thread: it outlives whoever stopped waiting.
    std::thread([promise, name = QUrl::toAce(host)] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_flags = AI_ADDRCONFIG;
        addrinfo* found = nullptr;
        const bool resolves = !name.isEmpty() && getaddrinfo(name.constData(), nullptr, &hints, &found) == 0;
        if (found) freeaddrinfo(found);
        promise->addResult(resolves);
        promise->finish();
    }).detach();
    return answer;
}

}  // namespace rates
