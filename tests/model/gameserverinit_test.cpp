/*
 * Serves configuration answers from a loopback HTTP server and checks which of them the reader
 * accepts. An answer is a JSON object whose data member is itself JSON text held in a string, with
 * check bytes for that text in md5. The helpers compute the check bytes and escape both values
 * into a body; the fixture then fetches the body through the real HTTP client, passes the response
 * to a new reader and returns its state. State 0 means accepted.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/HttpClient.h"
#include "model/GameServerInit.h"
#include "net/CCSocketClient.h"
#include "net/WireFrame.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnv.h"

namespace {

// The check bytes of a data text: the text and its terminating zero are covered.
std::string SignOf(const std::string& data) {
    // The check bytes are taken over the unescaped text, so a reader has to undo the JSON escaping
    // before it compares them.
    ByteBuffer covered;
    covered.append(reinterpret_cast<const unsigned char*>(data.c_str()), unsigned(data.size() + 1));
    return CCSocketClient::AddCheckPackData(covered);
}

// A JSON string literal that carries the bytes as they are (the reader keeps bytes above 127 raw).
std::string Quoted(const std::string& bytes) {
    std::string out = "\"";
    // Check bytes may hold values that JSON forbids inside a string. The loop variable is unsigned
    // so that bytes above 127 do not turn negative and fall into the control character branch.
    for (unsigned char c : bytes) {
        char esc[8];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

class GameServerInitTest : public testenv::EngineTest {
protected:
    void TearDown() override {
        // The client stops here while m_server still exists, because members are destroyed only
        // after TearDown.
        engine::HttpClient::getInstance().shutdown();
        EngineTest::TearDown();
    }
    // Fetches the body from the loopback server and hands the answer to a fresh reader.
    int StateAfter(int status, const std::string& body) {
        m_server.setRoute("/WebPlatform/ChoiseConfigure", {status, body, 0, false});
        GameServerInit reader;
        engine::HttpRequest* r = engine::HttpRequest::create();
        r->setUrl(m_server.url("/WebPlatform/ChoiseConfigure"));
        r->setTag(GameServerInit::kRequestTag);
        bool done = false;
        // The lambda wraps the reader's own handler to record that it ran, so a request that never
        // completes is told apart from a state the reader chose.
        r->setResponseCallback(&reader, [&](engine::HttpClient* c, engine::HttpResponse* resp) {
            reader.onHttpRequestCompleted(c, resp);
            done = true;
        });
        engine::HttpClient::getInstance().send(r);
        // Frames are stepped by hand until the callback has run. With a 1 ms sleep per round, the
        // wait gives up after at least 5 seconds.
        for (int i = 0; i < 5000 && !done; ++i) {
            testenv::StepFrames(1);
            usleep(1000);
        }
        EXPECT_TRUE(done);
        return reader.GetState();
    }
    testenv::LoopbackHttpServer m_server;
};

TEST_F(GameServerInitTest, AnswerWithMatchingCheckBytesIsAcceptedAndEveryOtherIsRefused) {
    const std::string data = "{\"areas\":[1,2,3]}";
    const std::string sign = SignOf(data);
    ASSERT_EQ(sign.size(), wire::kCheckBytes);
    const std::string goodData = Quoted(data);
    // One byte differs by one while the length stays right, so only a comparison of the contents
    // can refuse it.
    std::string badSign = sign;
    badSign[1] = char(badSign[1] + 1);

    // Only the leading check bytes count, so extra text after them is accepted while a shortened
    // value is refused.
    struct Case {
        const char* name;
        int status;
        std::string body;
        int state;
    } cases[] = {
        {"matching check bytes", 200, "{\"md5\":" + Quoted(sign) + ",\"data\":" + goodData + "}", 0},
        {"check bytes followed by more text", 200,
         "{\"md5\":" + Quoted(sign + "tail") + ",\"data\":" + goodData + "}", 0},
        {"not json", 200, "<html>nope</html>", GameServerInit::kStateFailed},
        {"wrong check bytes", 200, "{\"md5\":" + Quoted(badSign) + ",\"data\":" + goodData + "}",
         GameServerInit::kStateFailed},
        {"no md5", 200, "{\"data\":" + goodData + "}", GameServerInit::kStateFailed},
        {"sign shorter than the check bytes", 200,
         "{\"md5\":" + Quoted(sign.substr(0, 3)) + ",\"data\":" + goodData + "}",
         GameServerInit::kStateFailed},
        {"md5 of the wrong type", 200, "{\"md5\":12345678,\"data\":" + goodData + "}",
         GameServerInit::kStateFailed},
        {"data of the wrong type", 200, "{\"md5\":" + Quoted(sign) + ",\"data\":{\"a\":1}}",
         GameServerInit::kStateFailed},
        {"data that is not json", 200, "{\"md5\":" + Quoted(sign) + ",\"data\":\"{broken\"}",
         GameServerInit::kStateFailed},
        {"root that is an array", 200, "[1,2]", GameServerInit::kStateFailed},
        {"failed request", 500, "", GameServerInit::kStateFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StateAfter(c.status, c.body), c.state);
    }
}

}  // namespace
