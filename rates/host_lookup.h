#pragma once
// Whether a host name resolves, asked of the system's resolver on a thread that nothing
// ever waits for. Qt's own lookups run on a pool that the application waits for when
// it ends: with a name server that never answers, the program then lingered for the
// resolver's whole time-out (ten seconds, or more) after its own had passed. The fetch
// asks here first and lets Qt look a name up only once it is known to resolve.

#include <functional>

#include <QFuture>
#include <QString>

namespace rates {

// The answer, or a future that never finishes when the resolver never answers.
using HostLookup = std::function<QFuture<bool>(const QString& host)>;

// The system's resolver (getaddrinfo, as Qt calls it).
QFuture<bool> lookUpHost(const QString& host);

}  // namespace rates
