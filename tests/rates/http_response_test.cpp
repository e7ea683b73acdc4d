// The reading of a response as a server sends it, whole or a byte at a time: what it
// keeps, where it stops, and that no size a server names lets the body pass its cap.

#include <gtest/gtest.h>

#include <string>

#include <QByteArray>

#include "rates/http_response.h"

namespace {

using rates::HttpResponse;
using State = HttpResponse::State;

constexpr qint64 kCap = 100;

const QByteArray kChunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

struct Case {
    const char* name;
    QByteArray bytes;
    bool closedAfter;  // the server closes the connection after the bytes
    State state;
    QByteArray body;      // when Done
    const char* failure;  // when Failed
};

std::string show(State s) { return s == State::Done ? "done" : s == State::Failed ? "failed" : "reading"; }

const Case kCases[] = {
    {"WithLength", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, State::Done, "hello", ""},
    {"LengthCountsNotWhatFollows", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + QByteArray(100, 'x') + "more",
     false, State::Done, QByteArray(100, 'x'), ""},
    {"LengthAboveTheCap", "HTTP/1.1 200 OK\r\nContent-Length: 101\r\n\r\n", false, State::Failed, "",
     "larger than 100 bytes"},
    {"LengthOfTheLargestCount", "HTTP/1.1 200 OK\r\nContent-Length: 9223372036854775807\r\n\r\n", false,
     State::Failed, "", "larger than 100 bytes"},
    {"LengthPastTheLargestCount", "HTTP/1.1 200 OK\r\nContent-Length: 9223372036854775808\r\n\r\n", false,
     State::Failed, "", "no HTTP response"},
    {"WithoutLengthTheCloseEndsIt", "HTTP/1.1 200 OK\r\n\r\nabc", true, State::Done, "abc", ""},
    {"WithoutLengthOverTheCap", "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(101, 'x'), false, State::Failed, "",
     "larger than 100 bytes"},
    {"CutShort", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", true, State::Failed, "",
     "connection closed by the server"},
    {"Redirect", "HTTP/1.1 302 Found\r\nLocation: /next\r\nContent-Length: 3\r\n\r\nabc", false, State::Done, "",
     ""},
    {"NotHttp", "SSH-2.0-OpenSSH\r\n\r\n", false, State::Failed, "", "no HTTP response"},
    {"Chunks", kChunkedHead + "3;ext=1\r\nabc\r\n2\r\nde\r\n0\r\nX-Trailer: yes\r\n\r\n", false, State::Done,
     "abcde", ""},
    {"ChunksToTheCap", kChunkedHead + "32\r\n" + QByteArray(50, 'x') + "\r\n32\r\n" + QByteArray(50, 'y') +
                           "\r\n0\r\n\r\n",
     false, State::Done, QByteArray(50, 'x') + QByteArray(50, 'y'), ""},
    {"ChunkOneOverTheCap", kChunkedHead + "32\r\n" + QByteArray(50, 'x') + "\r\n33\r\n", false, State::Failed, "",
     "larger than 100 bytes"},
    // One byte, then the largest size a signed count holds: a sum with what is kept
    // already overflows and passed a check of the sum against the cap.
    {"ChunkOfTheLargestCountAfterOneByte", kChunkedHead + "1\r\na\r\n7fffffffffffffff\r\n", false, State::Failed,
     "", "larger than 100 bytes"},
    {"ChunkPastTheLargestCount", kChunkedHead + "ffffffffffffffff\r\n", false, State::Failed, "",
     "larger than 100 bytes"},
    {"ChunkSizeOfSeventeenDigits", kChunkedHead + "00000000000000001\r\n", false, State::Failed, "",
     "no HTTP response"},
    {"ChunkSizeWithASign", kChunkedHead + "+5\r\n", false, State::Failed, "", "no HTTP response"},
    {"ChunkSizeWithAPrefix", kChunkedHead + "0x5\r\n", false, State::Failed, "", "no HTTP response"},
    {"NegativeChunkSize", kChunkedHead + "-1\r\n", false, State::Failed, "", "no HTTP response"},
    {"TextWhereTheLineEndAfterAChunkBelongs", kChunkedHead + "1\r\naXYZ\r\n", false, State::Failed, "",
     "no HTTP response"},
    {"ChunksCutShort", kChunkedHead + "5\r\nab", true, State::Failed, "", "connection closed by the server"},
};

class HttpResponseReads : public ::testing::TestWithParam<Case> {};

TEST_P(HttpResponseReads, WholeOrAByteAtATime) {
    const Case& c = GetParam();
    for (const bool byteByByte : {false, true}) {
        HttpResponse response(kCap);
        if (byteByByte) {
            for (const char b : c.bytes) response.take(QByteArrayView(&b, 1));
        } else {
            response.take(c.bytes);
        }
        if (c.closedAfter) response.closed();
        const char* how = byteByByte ? "a byte at a time" : "whole";
        ASSERT_EQ(show(response.state()), show(c.state)) << how << ": " << response.failure().toStdString();
        if (c.state == State::Done) EXPECT_EQ(response.body(), c.body) << how;
        if (c.state == State::Failed) EXPECT_EQ(response.failure().toStdString(), c.failure) << how;
        EXPECT_LE(response.body().size(), kCap) << how;
    }
}

INSTANTIATE_TEST_SUITE_P(Responses, HttpResponseReads, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a server sends after a refusal is not kept: the response stays failed and holds
// nothing, however much more arrives.
TEST(HttpResponse, NothingIsKeptAfterARefusal) {
    HttpResponse response(kCap);
    ASSERT_EQ(response.take(kChunkedHead + "1\r\na\r\n7fffffffffffffff\r\n"), State::Failed);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(response.take(QByteArray(65536, 'a')), State::Failed);
    EXPECT_EQ(response.body().size(), 0);
}

// Bytes that never end a line, where a line end belongs: given up, not gathered.
TEST(HttpResponse, NoLineWithoutEndIsGathered) {
    for (const QByteArray& start : {kChunkedHead, kChunkedHead + "1\r\na"}) {
        HttpResponse response(kCap);
        response.take(start);
        int taken = 0;
        while (response.state() == State::Reading && taken < 64) {
            response.take(QByteArray(1024, 'a'));
            ++taken;
        }
        EXPECT_EQ(show(response.state()), show(State::Failed)) << start.size();
        EXPECT_LE(taken, 2) << start.size();
    }
}

}  // namespace
