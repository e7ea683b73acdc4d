#include "rates/address_scope.h"

#include <utility>

namespace rates {

namespace {

bool inAny(const QHostAddress& address, std::initializer_list<std::pair<const char*, int>> subnets) {
    for (const auto& [network, prefix] : subnets)
        if (address.isInSubnet(QHostAddress(QString::fromLatin1(network)), prefix)) return true;
    return false;
}

}  // namespace

bool isInternalAddress(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4) {
        return inAny(QHostAddress(v4), {{"0.0.0.0", 8},
                                        {"127.0.0.0", 8},
                                        {"169.254.0.0", 16},
                                        {"10.0.0.0", 8},
                                        {"172.16.0.0", 12},
                                        {"192.168.0.0", 16}});
    }
    return inAny(address, {{"::", 128}, {"::1", 128}, {"fe80::", 10}, {"fc00::", 7}});
}

}  // namespace rates
