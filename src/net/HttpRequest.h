#pragma once
#include <atomic>
#include <string>
#include <thread>
#include <vector>

// One HTTP GET, or a POST with a multipart/form-data body, on a worker thread.
// The caller adds parts, starts it and polls requestState once per frame; at 2
// (failed) or 3 (done) the texts can be read.
class HttpRequest {
public:
    enum { STATE_NEW = 0, STATE_RUNNING = 1, STATE_FAILED = 2, STATE_DONE = 3 };
    static constexpr const char* BOUNDARY = "---------------------------7d33992b80330";

    HttpRequest(const std::string& host, const std::string& path);
    // Stops a running worker and waits for it: the request can be deleted at
    // any time.
    virtual ~HttpRequest();

    void addFormPart(const std::string& name, const std::string& fileName, const void* bytes, int length);
    void start();
    int getState() const { return requestState.load(std::memory_order_acquire); }
    // Back to idle once the caller has read a finished request (never while it runs).
    void resetState()
    {
        if (getState() != STATE_RUNNING)
            finish(STATE_NEW);
    }
    // The URL the request goes to: "http://" + host + path unless the host names its scheme.
    std::string getUrl() const;

    std::string errorText;
    std::string replyText;
    std::vector<std::string> replyLines;
    std::string hostName;
    std::string objectPath;
    std::string body;

private:
    void appendBody(const void* bytes, int length);
    void appendText(const std::string& text) { body += text; }
    void run();
    void finish(int state) { requestState.store(state, std::memory_order_release); }

    std::atomic<int> requestState{STATE_NEW};
    std::atomic<bool> bCancel{false};
    bool bHasBody = false;
    std::thread worker;
};
