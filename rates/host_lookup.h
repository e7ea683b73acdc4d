#pragma once
// The address a host name resolves to, asked of the system's resolver on a thread that
// nothing ever waits for. Qt's own lookups run on a pool that the application waits for
// when it ends: with a name server that never answers, or answers once and then falls
// silent, the program lingered for the resolver's whole time-out (ten seconds, or more)
// after its own had passed. The fetch asks here and connects to the address it gets,
// so nothing else ever looks a name up.

#include <functional>

#include <QFuture>
#include <QString>

namespace rates {

// The first address of `host` as text ("192.0.2.7", "2001:db8::7"), empty when it does
// not resolve, or a future that never finishes when the resolver never answers.
using HostLookup = std::function<QFuture<QString>(const QString& host)>;

// The system's resolver (getaddrinfo, as Qt calls it).
QFuture<QString> lookUpHost(const QString& host);

}  // namespace rates
