#pragma once
// The addresses the calculator may hand to the browser.

#include <QUrl>

namespace host {

// Web pages and local files only: never a script, a mail or any other kind of address.
bool isOpenableAddress(const QUrl& url);

}  // namespace host
