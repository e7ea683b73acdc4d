#pragma once
// One calculator per key (the title, the user's desktop session). The first start holds a
// lock file for its whole run and listens on a local socket; a later start, finding the
// lock taken, asks the first through the socket to show its window, and ends. The lock
// makes two starts at the same instant still end with one window. It is an flock() on an
// open file: the system lets it go when its holder ends, however it ends, so a lock is
// never stale. Both live in a folder only the user can enter: anyone who could create
// them first could keep the calculator from starting, or be asked to show it.

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace host {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // What the server of the first copy holds for its clients. A request is "show" and a
    // line end; the clients are later starts, each gone within moments. Anything else
    // is dropped rather than kept: a client that sends without end, or many that open a
    // connection and say nothing, cost the calculator no more than these.
    static constexpr qint64 kMaxRequestBytes = 64;
    static constexpr int kMaxClients = 8;
    static constexpr int kIdleMs = 2000;

    // `key` names the instance; `folder` holds the lock and the socket (empty:
    // privateFolder()).
    explicit SingleInstance(const QString& key, const QString& folder = QString());
    ~SingleInstance() override;

    enum class Claim {
        First,       // this process keeps the lock and serves requests (also without a
                     // lock, when the folder does not let one be made)
        HandedOver,  // another copy runs and has been asked to show itself
        NoAnswer,    // another copy holds the lock but did not take the request in time,
                     // or has no socket to be asked through
    };
    // Another copy may be between taking the lock and listening: it is asked for `waitMs`,
    // unless what is at the socket's path is no socket, which no copy can listen on.
    Claim claim(int waitMs = 5000);

    // The first copy serves later starts (false when its socket could not be made; it
    // said so on stderr).
    bool serving() const;

    // Called in the first copy each time a later start asks it to show itself.
    void onShowRequested(std::function<void()> handler) { showRequested_ = std::move(handler); }

    QString socketPath() const { return socketPath_; }

    // The user's runtime folder when it is theirs alone (XDG_RUNTIME_DIR), else a folder
    // of their own made in `tempFolder`; empty when neither can be had.
    static QString privateFolder(const QString& runtimeFolder, const QString& tempFolder);
    // The same for this process's environment.
    static QString privateFolder();

private:
    enum class Lock { Held, Taken, Unavailable };
    Lock tryLock();
    void acceptConnections();
    void serve(QLocalSocket* socket);

    QString lockPath_;
    QString socketPath_;
    int lockFd_ = -1;  // held with flock() for the whole run
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> showRequested_;
};

}  // namespace host
