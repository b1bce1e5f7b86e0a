/*
 * Builds a multipart form body on the calling thread; start closes it and runs the transfer on a
 * worker thread through HttpClient::perform. The outcome lands in errorText, replyText and
 * replyLines, and finish records the final state. Parts can be added only while the request is
 * new. The destructor raises bCancel, which perform receives, and joins the worker.
 */
#include "net/HttpRequest.h"
#include "engine/Utilities.h"
#include "platform/HttpClient.h"
#include <cstring>

HttpRequest::HttpRequest(const std::string& host, const std::string& path) : hostName(host), objectPath(path) {}

HttpRequest::~HttpRequest()
{
    bCancel.store(true, std::memory_order_release);
    if (worker.joinable())
        worker.join();
}

void HttpRequest::appendBody(const void* bytes, int length)
{
    if (length > 0)
        body.append(static_cast<const char*>(bytes), static_cast<size_t>(length));
    // Set even for an empty part, so start still writes the closing boundary.
    bHasBody = true;
}

void HttpRequest::addFormPart(const std::string& name, const std::string& fileName, const void* bytes, int length)
{
    if (getState() != STATE_NEW)
        return;
    appendText(std::string("\r\n--") + BOUNDARY + "\r\nContent-Disposition: form-data; name=\"" + name + "\"");
    if (!fileName.empty())
        appendText("; filename=\"" + fileName + "\"\r\nContent-Type: application/octet-stream");
    appendText("\r\n\r\n");
    appendBody(bytes, length);
}

std::string HttpRequest::getUrl() const
{
    if (hostName.rfind("http://", 0) == 0 || hostName.rfind("https://", 0) == 0)
        return hostName + objectPath;
    return "http://" + hostName + objectPath;
}

void HttpRequest::start()
{
    if (getState() != STATE_NEW)
        return;
    // The closing boundary is written only if a part was added.
    if (bHasBody)
        appendText(std::string("\r\n--") + BOUNDARY + "--\r\n");
    // The request is marked running before the thread starts, so a failed thread start can move it
    // to failed.
    finish(STATE_RUNNING);
    try {
        worker = std::thread(&HttpRequest::run, this);
    } catch (const std::system_error& e) {
        errorText = formatString("Thread creation failed (error %08x)", static_cast<unsigned>(e.code().value()));
        finish(STATE_FAILED);
    }
}

void HttpRequest::run()
{
    std::vector<std::string> headers = {"Accept: */*",
                                        std::string("Content-Type: multipart/form-data; boundary=") + BOUNDARY,
                                        "Pragma: no-cache", "Cache-Control: no-cache"};
    HttpClient::Result r = HttpClient::perform(getUrl(), bHasBody, headers, body, getProductCode(), &bCancel);
    using Stage = HttpClient::Result::Stage;
    unsigned code = static_cast<unsigned>(r.code);
    switch (r.failedAt) {
    case Stage::Session: errorText = formatString("Could not open internet session (error %08x)", code); break;
    case Stage::Open: errorText = formatString("Could not open request (error %08x)", code); break;
    case Stage::Connect: errorText = formatString("Could not connect (error %08x)", code); break;
    case Stage::Send: errorText = formatString("Could not send request (error %08x)", code); break;
    case Stage::Status: errorText = formatString("Could not query HTTP status code (error %08x)", code); break;
    case Stage::Read: errorText = formatString("Failed with HTTP status code %d", static_cast<int>(r.status)); break;
    case Stage::None: break;
    }
    if (r.failedAt != Stage::None) {
        finish(STATE_FAILED);
        return;
    }
    // Only statuses 200 to 299 count as success.
    if (r.status < 200 || r.status > 299) {
        errorText = formatString("Failed with HTTP status code %d", static_cast<int>(r.status));
        finish(STATE_FAILED);
        return;
    }
    // The reply is read as text in pieces of 4095 bytes: a zero byte ends its piece.
    for (size_t at = 0; at < r.body.size(); at += 4095) {
        // For example, 5000 bytes with a zero at byte 10 keep bytes 0 to 9 and 4095 to 4999.
        std::string piece = r.body.substr(at, 4095);
        replyText += piece.substr(0, std::strlen(piece.c_str()));
    }
    // Lines are popped from a copy, so replyText stays whole.
    std::string rest = replyText;
    while (!rest.empty())
        replyLines.push_back(popLine(rest));
    finish(STATE_DONE);
}
