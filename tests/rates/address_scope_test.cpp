// Which addresses are the user's own machine or network, where a feed on the internet
// may not send the calculator.

#include <gtest/gtest.h>

#include <QHostAddress>

#include "rates/address_scope.h"

namespace {

TEST(AddressScope, LoopbackLinkLocalAndPrivateAreInternal) {
    const struct {
        const char* address;
        bool internal;
    } cases[] = {
        {"127.0.0.1", true},        {"127.255.255.254", true}, {"0.0.0.0", true},
        {"169.254.169.254", true},  {"10.0.0.1", true},        {"172.16.0.1", true},
        {"172.31.255.255", true},   {"192.168.1.1", true},     {"::1", true},
        {"::", true},               {"fe80::1", true},         {"fd00::1", true},
        {"fc00::1", true},          {"::ffff:10.0.0.1", true}, {"::ffff:169.254.169.254", true},
        {"8.8.8.8", false},         {"172.15.255.255", false}, {"172.32.0.0", false},
        {"192.169.0.1", false},     {"169.255.0.1", false},    {"11.0.0.1", false},
        {"2001:4860::8888", false}, {"fec0::1", false},        {"::ffff:8.8.8.8", false},
    };
    for (const auto& c : cases) {
        const QHostAddress address{QString::fromLatin1(c.address)};
        ASSERT_FALSE(address.isNull()) << c.address;
        EXPECT_EQ(rates::isInternalAddress(address), c.internal) << c.address;
    }
}

}  // namespace
