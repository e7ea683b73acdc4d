#pragma once
// One calculator per user. The first start holds a lock file for its whole run and listens
// on a local socket; a later start, finding the lock taken, asks the first through the
// socket to show its window, and ends. The lock makes two starts at the same instant
// still end with one window. It is an flock() on an open file: the system lets it go
// when its holder ends, however it ends, so a lock is never stale.

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace host {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the instance (the window title); `folder` holds the lock and the socket
    // (empty: the user's runtime folder).
    explicit SingleInstance(const QString& key, const QString& folder = QString());
    ~SingleInstance() override;

    // True when this process is the first: it then keeps the lock and serves requests
    // (also true, with no lock, when the folder does not let a lock be made).
    // False when another copy runs; it has been asked to show itself (best effort
    // within `waitMs`, while it may still be starting).
    bool claim(int waitMs = 5000);

    // Called in the first copy each time a later start asks it to show itself.
    void onShowRequested(std::function<void()> handler) { showRequested_ = std::move(handler); }

    QString socketPath() const { return socketPath_; }

private:
    enum class Lock { Held, Taken, Unavailable };
    Lock tryLock();
    void acceptConnections();

    QString lockPath_;
    QString socketPath_;
    int lockFd_ = -1;  // held with flock() for the whole run
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> showRequested_;
};

}  // namespace host
