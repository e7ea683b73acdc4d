#pragma once
// A self-signed certificate for 127.0.0.1 (valid 2000 to 2100) and its key, for the
// loopback HTTPS server of the tests only.

#include <QByteArray>

namespace ratestest {

inline const QByteArray kTestCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBajCCAQ+gAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjEwMDAxMDEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABNxnYaAOa1kGUder
oa8jl1wvtyiaqIbTj3D/W4S1rbaWmV6pxJ1/P1MR6AN8AZsPHurT8y4ywckqMYw2
vANr+zqjUDBOMA8GA1UdEQQIMAaHBH8AAAEwDwYDVR0TAQH/BAUwAwEB/zALBgNV
HQ8EBAMCAoQwHQYDVR0OBBYEFF4bkt7vwoUG/FGaya0S2ESqLl8kMAoGCCqGSM49
BAMCA0kAMEYCIQCzz/SW7Wfupr+XU9xRMvxkCYDDhiVmk038/Fs576LnMwIhAImN
GjaSoNUjK0J7eOXoCkqIMc6W2L60JSAaBe6WS3JR
-----END CERTIFICATE-----)";

inline const QByteArray kTestKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg3M/FjiKLxxfNlmg1
J5XypDHY+QU3rpuNVrXJn9Xn8mqhRANCAATcZ2GgDmtZBlHXq6GvI5dcL7comqiG
049w/1uEta22lpleqcSdfz9TEegDfAGbDx7q0/MuMsHJKjGMNrwDa/s6
-----END PRIVATE KEY-----)";

}  // namespace ratestest
