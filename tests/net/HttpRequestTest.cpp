/*
 * Runs HttpRequest against TinyHttpServer, a local server that answers each connection with one
 * raw reply and keeps the last request it received. Each test starts a request, polls until its
 * state reaches STATE_FAILED or beyond, then checks state, reply text, reply lines or the raw
 * request bytes. Both success and failure, including oversized replies and refused schemes, end in
 * a final state. The last tests delete requests while their worker thread may still be running.
 */
#include "net/HttpRequest.h"
#include "platform/HttpClient.h"
#include "support/TinyHttpServer.h"
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Builds a complete HTTP/1.1 reply whose Content-Length is the body's byte count. For example,
// "nope" gives Content-Length: 4, and bodies with CR LF or zero bytes are framed exactly.
std::string canned(const std::string& status, const std::string& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Polls every 10 ms for at most 1000 rounds, about 10 s. It relies on the finished states
// comparing at or above STATE_FAILED, and returns silently on time-out so the next assertion
// reports it.
void waitUntilFinished(const HttpRequest& r)
{
    for (int i = 0; i < 1000 && r.getState() < HttpRequest::STATE_FAILED; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}
}

TEST(HttpRequest, MultipartPostSendsTheExactBody)
{
    // The CR LF in the body checks that replyText keeps it while replyLines splits on it.
    TinyHttpServer server(canned("200 OK", "OK\r\nx"));
    HttpRequest r("127.0.0.1:" + std::to_string(server.port()), "/krt/betacommentupload.php");
    // Lengths are explicit, so the screenshot's zero byte is still sent.
    r.addFormPart("id", "", "12", 2);
    r.addFormPart("screenshot", "shot.jpg", "\xFF\xD8\x00", 3);
    EXPECT_EQ(r.getState(), HttpRequest::STATE_NEW);
    r.start();
    waitUntilFinished(r);
    ASSERT_EQ(r.getState(), HttpRequest::STATE_DONE) << r.errorText;
    EXPECT_EQ(r.replyText, "OK\r\nx");
    EXPECT_EQ(r.replyLines, (std::vector<std::string>{"OK", "x"}));

    // Expected body: each part opens with CR LF, two dashes and the boundary. The file part adds
    // its filename and an octet-stream type, and the closing boundary ends with two dashes.
    const std::string boundary = "---------------------------7d33992b80330";
    const std::string body = "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\n12" +
                             "\r\n--" + boundary +
                             "\r\nContent-Disposition: form-data; name=\"screenshot\"; filename=\"shot.jpg\"" +
                             "\r\nContent-Type: application/octet-stream\r\n\r\n" + std::string("\xFF\xD8\x00", 3) +
                             "\r\n--" + boundary + "--\r\n";
    std::string request = server.lastRequest();
    EXPECT_EQ(request.rfind("POST /krt/betacommentupload.php HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(request.find("\r\nContent-Type: multipart/form-data; boundary=" + boundary + "\r\n"), std::string::npos);
    EXPECT_NE(request.find("\r\nUser-Agent: KRT\r\n"), std::string::npos);
    EXPECT_NE(request.find("\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos);
    ASSERT_GE(request.size(), body.size());
    // Compared byte for byte as the tail of the raw request.
    EXPECT_EQ(request.substr(request.size() - body.size()), body);
}

TEST(HttpRequest, GetWithoutPartsAndReplyLines)
{
    // LF-only line ends and a final newline.
    TinyHttpServer server(canned("200 OK", "1.2.3.4:5\nsecond\n"));
    HttpRequest r("127.0.0.1:" + std::to_string(server.port()), "/krt/nettest.php");
    r.start();
    waitUntilFinished(r);
    ASSERT_EQ(r.getState(), HttpRequest::STATE_DONE) << r.errorText;
    EXPECT_EQ(r.replyLines, (std::vector<std::string>{"1.2.3.4:5", "second"})) << "no empty last line";
    std::string request = server.lastRequest();
    EXPECT_EQ(request.rfind("GET /krt/nettest.php HTTP/1.1\r\n", 0), 0u);
    // Even a GET without parts sends the multipart content type, but no Content-Length.
    EXPECT_NE(request.find("multipart/form-data; boundary="), std::string::npos);
    EXPECT_EQ(request.find("Content-Length"), std::string::npos);
}

TEST(HttpRequest, FailuresEndInStateTwoWithTheirText)
{
    {
        // Any non-success status fails and puts the code in errorText.
        TinyHttpServer server(canned("404 Not Found", "nope"));
        HttpRequest r("127.0.0.1:" + std::to_string(server.port()), "/missing");
        r.start();
        waitUntilFinished(r);
        EXPECT_EQ(r.getState(), HttpRequest::STATE_FAILED);
        EXPECT_EQ(r.errorText, "Failed with HTTP status code 404");
    }
    {
        // A port nobody listens on.
        int port;
        { TinyHttpServer gone(""); port = gone.port(); }
        // The server was destroyed in the block above, so nothing listens on that port.
        HttpRequest r("127.0.0.1:" + std::to_string(port), "/");
        r.start();
        waitUntilFinished(r);
        EXPECT_EQ(r.getState(), HttpRequest::STATE_FAILED);
        EXPECT_EQ(r.errorText.rfind("Could not connect (error ", 0), 0u) << r.errorText;
    }
    {
        // Refused for its scheme, yet it still reaches a final state.
        HttpRequest r("file:///etc/passwd", "");
        r.start();
        waitUntilFinished(r);
        EXPECT_EQ(r.getState(), HttpRequest::STATE_FAILED) << "only http and https";
    }
}

TEST(HttpRequest, RepliesAreReadAsTextAndCapped)
{
    {
        // A zero byte ends the text of its piece.
        TinyHttpServer server(canned("200 OK", std::string("AB\0CD\nEF", 8)));
        HttpRequest r("127.0.0.1:" + std::to_string(server.port()), "/");
        r.start();
        waitUntilFinished(r);
        ASSERT_EQ(r.getState(), HttpRequest::STATE_DONE) << r.errorText;
        EXPECT_EQ(r.replyText, "AB");
    }
    {
        // One byte over the cap fails even with status 200, and no lines are kept.
        TinyHttpServer server(canned("200 OK", std::string(HttpClient::MAX_REPLY_BYTES + 1, 'x')));
        HttpRequest r("127.0.0.1:" + std::to_string(server.port()), "/");
        r.start();
        waitUntilFinished(r);
        EXPECT_EQ(r.getState(), HttpRequest::STATE_FAILED);
        EXPECT_EQ(r.errorText, "Failed with HTTP status code 200");
        EXPECT_TRUE(r.replyLines.empty());
    }
}

TEST(HttpRequest, DeletingARunningRequestWaitsForItsThread)
{
    TinyHttpServer server(canned("200 OK", "late"));
    // Deleted right after start, while the worker may still be running.
    auto* r = new HttpRequest("127.0.0.1:" + std::to_string(server.port()), "/");
    r->start();
    delete r; // must not race the worker
    SUCCEED();
}

// A server that takes the connection and never answers: deleting the request
// abandons the exchange instead of waiting out the client's time-out.
TEST(HttpRequest, DeletingARequestStopsAWaitingWorker)
{
    // A bare listener: the kernel completes the connection but nothing ever reads or answers, so
    // the worker stays waiting.
    int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t length = sizeof a;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
    listen(listener, 4);
    auto* r = new HttpRequest("127.0.0.1:" + std::to_string(ntohs(a.sin_port)), "/");
    r->start();
    // 200 ms lets the worker connect and block, so the state is still STATE_RUNNING when the
    // request is deleted.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(r->getState(), HttpRequest::STATE_RUNNING);
    delete r;
    close(listener);
}
