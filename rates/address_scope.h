#pragma once
// Addresses that reach the user's own machine or network rather than the internet: the
// loopback, link-local (where clouds answer with their instance's credentials) and
// private ranges. A feed on the internet has no business sending the calculator there.

#include <QHostAddress>

namespace rates {

// Loopback (127.0.0.0/8, ::1), the unspecified address (0.0.0.0/8, ::, which reach
// this machine), link-local (169.254.0.0/16, fe80::/10) and private (10.0.0.0/8,
// 172.16.0.0/12, 192.168.0.0/16, fc00::/7), IPv4 ones also when written as IPv6
// (::ffff:10.0.0.1).
bool isInternalAddress(const QHostAddress& address);

}  // namespace rates
