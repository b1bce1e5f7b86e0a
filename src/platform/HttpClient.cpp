/*
 * Runs one HTTP exchange on a fresh libcurl easy handle per call. perform first ensures the global
 * set-up, then builds the header list and points the reply body at the Result through a Sink. When
 * a cancel flag is given, it hooks that flag into the progress callback. After the transfer it
 * maps the library's result code onto the Stage where the exchange failed. The write and progress
 * callbacks share state with perform only through the pointers it hands them, and both the handle
 * and the header list are freed before returning.
 */
#include "platform/HttpClient.h"
#include <curl/curl.h>
#include <mutex>

namespace {
// Points the write callback at the Result's own body and too-large flag, so collected bytes land
// straight in the value perform returns.
struct Sink {
    std::string* body;
    bool* bTooLarge;
};

size_t collect(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    // The whole chunk is counted before anything is appended, so the body never grows past
    // MAX_REPLY_BYTES. Once 4 MiB are held, any further chunk trips the cap, and libcurl then ends
    // the transfer with a write error.
    if (sink->body->size() + n > HttpClient::MAX_REPLY_BYTES) {
        *sink->bTooLarge = true;
        return 0; // aborts the transfer
    }
    sink->body->append(data, n);
    return n;
}

// Called by the library about once a second and on every transfer step.
int checkCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* bCancel = static_cast<const std::atomic<bool>*>(user);
    // A non-zero return makes libcurl abandon the transfer; a null flag never cancels.
    return bCancel && bCancel->load(std::memory_order_acquire) ? 1 : 0;
}
}

void HttpClient::initialiseGlobal()
{
    static std::once_flag once;
    // call_once keeps curl_global_init to a single call even when several threads reach perform at
    // the same moment.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::Result HttpClient::perform(const std::string& url, bool bPost, const std::vector<std::string>& headers,
                                       const std::string& body, const std::string& agent,
                                       const std::atomic<bool>* bCancel)
{
    initialiseGlobal();
    Result result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "no handle";
        result.failedAt = Result::Stage::Session;
        return result;
    }
    curl_slist* list = nullptr;
    for (const std::string& h : headers)
        list = curl_slist_append(list, h.c_str());
    // No "Expect: 100-continue" round trip before the body.
    list = curl_slist_append(list, "Expect:");
    Sink sink{&result.body, &result.bTooLarge};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Stops libcurl from using signals for its time-outs, which matters because transfers run on
    // worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, TOTAL_TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // libcurl only calls the progress callback once NOPROGRESS is cleared, so without a flag no
    // callback runs.
    if (bCancel) {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkCancel);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(bCancel));
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    if (bPost) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl reads the body through this pointer during the perform without copying it. The
        // explicit size also allows an empty body.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    // A status of 0 means no status line was read, so bSent stays false even if part of the
    // request went out.
    result.bSent = result.status != 0;
    result.code = static_cast<int>(code);
    if (code != CURLE_OK) {
        result.error = curl_easy_strerror(code);
        switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            result.failedAt = Result::Stage::Open;
            break;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            result.failedAt = Result::Stage::Connect;
            break;
        case CURLE_SEND_ERROR:
            result.failedAt = Result::Stage::Send;
            break;
        default:
            // Other failures, such as time-outs, cancelling or the reply cap, count as Read once a
            // status arrived and as Status before that.
            result.failedAt = result.bSent ? Result::Stage::Read : Result::Stage::Status;
            break;
        }
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return result;
}
