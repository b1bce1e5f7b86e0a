/*
 * Runs the network service. The constructor reads two settings from the user configuration,
 * writing defaults for missing ones. Web requests that nobody polls are kept until done or failed
 * and logged then. Emulated connections exchange datagrams through queues keyed by destination IP
 * and port: queueEmulatedPacket appends, and takeEmulatedPacket first expires datagrams older than
 * EMULATED_LIFETIME, then takes the oldest. emulatedCount is the total over all queues, and every
 * removal adjusts it.
 */
#include "net/QelNetwork.h"
#include "engine/ErrorManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "net/HttpRequest.h"
#include "platform/HttpClient.h"
#include "platform/UdpSocket.h"
#include <cstring>

const RuntimeClassRecord QelNetwork::classRecord = registeredClassWithoutFactory<QelNetwork>("QelNetwork");

QelNetwork::QelNetwork()
{
    const char* F = "QelNetwork::QelNetwork";
    qelLog(F, "Starting...");
    HttpClient::initialiseGlobal();
    if (qel && qel->pUserConfig) {
        MemoryIniFile& cfg = *qel->pUserConfig;
        // A missing key is first written with the member's default, so the read that follows
        // always finds it.
        if (!cfg.hasKey("QelNetwork", "bEmulateLocalhost"))
            cfg.setBool("QelNetwork", "bEmulateLocalhost", bEmulateLocalhost);
        bEmulateLocalhost = cfg.getBool("QelNetwork", "bEmulateLocalhost");
        if (!cfg.hasKey("QelNetwork", "commentUploadHost"))
            cfg.setString("QelNetwork", "commentUploadHost", commentUploadHost);
        commentUploadHost = cfg.getString("QelNetwork", "commentUploadHost");
    }
    qelLog(F, "Done.");
}

QelNetwork::~QelNetwork()
{
    qelLog("QelNetwork::~QelNetwork", "Cleaning up...");
    emulatedQueue.clear();
    emulatedCount = 0;
    // Finished requests are logged before every kept request is let go.
    releaseFinishedRequests();
    keptRequests.clear();
    qelLog("QelNetwork::~QelNetwork", "Done.");
}

const RuntimeClassRecord* QelNetwork::getClass() const { return &classRecord; }

void QelNetwork::keepUntilFinished(std::unique_ptr<HttpRequest> request)
{
    // Each new request first sweeps out those already done or failed, so the list holds mostly
    // running ones.
    releaseFinishedRequests();
    if (request)
        keptRequests.push_back(std::move(request));
}

void QelNetwork::releaseFinishedRequests()
{
    // Each finished request's outcome is logged as it is removed; a request in any other state
    // stays.
    std::erase_if(keptRequests, [](const std::unique_ptr<HttpRequest>& request) {
        int state = request->getState();
        if (state == HttpRequest::STATE_DONE)
            qelLog("QelNetwork::releaseFinishedRequests", "%s: done.", request->getUrl().c_str());
        else if (state == HttpRequest::STATE_FAILED)
            qelLog("QelNetwork::releaseFinishedRequests", "%s: %s", request->getUrl().c_str(),
                   request->errorText.c_str());
        return state == HttpRequest::STATE_DONE || state == HttpRequest::STATE_FAILED;
    });
}

std::string QelNetwork::getSocketErrorString(int code)
{
    if (const char* name = UdpSocket::knownErrorName(code))
        return name;
    // An unknown code is logged in hex and gives an empty string.
    qelLog("QelNetwork::getSocketErrorString", "Unknown socket error: %08x", static_cast<unsigned>(code));
    return "";
}

// Without the engine object the clock reads 0.
double QelNetwork::now() { return qel ? qel->getTime() : 0.0; }

void QelNetwork::queueEmulatedPacket(const uint8_t* bytes, int count, const NetAddress& from, const NetAddress& to)
{
    EmulatedPacket p;
    p.fromAddress = from;
    p.toAddress = to;
    p.bytes.assign(bytes, bytes + count);
    p.queueTime = now();
    // Appending keeps each destination's queue in send order, which the front-only expiry relies
    // on.
    emulatedQueue[keyOf(to)].push_back(std::move(p));
    ++emulatedCount;
}

// The queues are in clock order, so only their fronts can have expired.
void QelNetwork::expireEmulatedPackets(double now)
{
    for (auto& [key, queue] : emulatedQueue)
        while (!queue.empty() && queue.front().queueTime + EMULATED_LIFETIME < now) {
            queue.pop_front();
            --emulatedCount;
        }
}

QelNetwork::Take QelNetwork::takeEmulatedPacket(uint8_t* buffer, int capacity, int& count, const NetAddress& own,
                                                NetAddress& source)
{
    expireEmulatedPackets(now());
    auto it = emulatedQueue.find(keyOf(own));
    if (it == emulatedQueue.end() || it->second.empty())
        return Take::Nothing;
    // The datagram leaves the queue before the size check, so one too large for the buffer is
    // lost, not retried.
    EmulatedPacket p = std::move(it->second.front());
    it->second.pop_front();
    --emulatedCount;
    if (static_cast<int>(p.bytes.size()) > capacity)
        return Take::TooLarge;
    count = static_cast<int>(p.bytes.size());
    // memcpy is skipped for an empty datagram, whose data() may be null.
    if (count > 0)
        std::memcpy(buffer, p.bytes.data(), p.bytes.size());
    source = p.fromAddress;
    return Take::Datagram;
}

void QelNetwork::flushEmulatedPackets(const NetAddress& address)
{
    auto it = emulatedQueue.find(keyOf(address));
    if (it != emulatedQueue.end()) {
        // The destination's whole count is subtracted before its queue is erased.
        emulatedCount -= static_cast<int>(it->second.size());
        emulatedQueue.erase(it);
    }
    qelLog("QelNetwork::flushEmulatedPackets", "Flushed packets for %s, queue length is now %d.",
           address.toString().c_str(), emulatedCount);
}
