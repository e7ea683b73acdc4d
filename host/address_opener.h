#pragma once
// Opens addresses with the desktop's opener and tells when that did not work.

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace host {

class AddressOpener : public QObject {
public:
    using Failed = std::function<void(const QString& reason)>;

    explicit AddressOpener(QObject* parent = nullptr);
    // Openers still running are left to run on (one may be the browser's own start, which
    // ends with the browser); what they answer goes nowhere.
    ~AddressOpener() override;

    // Hands `url` to xdg-open and calls `failed` with the reason, then or once it exits,
    // when the address is not one the calculator may open, xdg-open cannot be started, or
    // it exits unsuccessfully or by a signal (no browser, no handler for the page). Qt's own
    // openUrl starts xdg-open detached and so cannot tell that; it is still the way where
    // xdg-open is missing, since it also tries the browsers it knows, but then only says
    // whether it found one.
    void open(const QUrl& url, Failed failed);

    // How many openers have not exited yet.
    int running() const;
};

}  // namespace host
