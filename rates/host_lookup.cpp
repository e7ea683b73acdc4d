/*
 * Resolves a host name on a detached thread and hands the first address back as text through a
 * future.
 */
#include "rates/host_lookup.h"

#include <memory>
#include <thread>

#include <netdb.h>
#include <sys/socket.h>

#include <QHostAddress>
#include <QPromise>
#include <QUrl>

namespace rates {

QFuture<QString> lookUpHost(const QString& host) {
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    QFuture<QString> answer = promise->future();
    // Only the promise is shared with the thread: it outlives whoever stopped waiting.
    std::thread([promise, name = QUrl::toAce(host)] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_ADDRCONFIG;
        addrinfo* found = nullptr;
        QString address;
        // An unencodable host (empty name), a resolver error and an empty result all leave the
        // address empty; it is still added below, so the future finishes with a result either way.
        if (!name.isEmpty() && getaddrinfo(name.constData(), nullptr, &hints, &found) == 0 && found)
            address = QHostAddress(found->ai_addr).toString();
        if (found) freeaddrinfo(found);
        promise->addResult(address);
        promise->finish();
    }).detach();
    return answer;
}

}  // namespace rates
