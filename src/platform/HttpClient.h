#pragma once
#include <atomic>
#include <string>
#include <vector>

// One blocking HTTP/1.1 exchange on libcurl, for a worker thread. Only http and
// https are spoken; connect and total time-outs and a cap on the reply bound it.
class HttpClient {
public:
    struct Result {
        bool bSent = false;          // the request went out and a status line came back
        long status = 0;
        int code = 0;                // the client library's result code
        enum class Stage { Session, Open, Connect, Send, Status, Read, None } failedAt = Stage::None;
        bool bTooLarge = false;      // the reply exceeded the cap and was cut off
        std::string error;           // why nothing came back
        std::string body;
    };

    static constexpr long CONNECT_TIMEOUT_SECONDS = 10;
    static constexpr long TOTAL_TIMEOUT_SECONDS = 60;
    static constexpr size_t MAX_REPLY_BYTES = 4 * 1024 * 1024;

    // Once at start-up, before any thread uses the client.
    static void initialiseGlobal();

    // A POST with the body when bPost, else a GET; extra headers are "Name: value" lines.
    // The exchange is abandoned soon after *bCancel becomes true.
    static Result perform(const std::string& url, bool bPost, const std::vector<std::string>& headers,
                          const std::string& body, const std::string& agent,
                          const std::atomic<bool>* bCancel = nullptr);
};
