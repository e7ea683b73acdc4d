/*
 * Allows a URL by its scheme plus the part that scheme cannot do without.
 */
#include "open_address.h"

namespace host {

bool isOpenableAddress(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file")) return !url.toLocalFile().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

}  // namespace host
