#pragma once
#include <cstddef>

// What an input of a message fuzz target left in its session, taken after the
// frames that follow it and before the session is released. The same input
// leaves the same whether it runs alone or after others, so that a crash the
// fuzzer finds replays from its file.
struct NetFuzzOutcome {
    bool bRejected = false;
    int clientQuitReason = 0;
    int serverNodes = 0;
    size_t serverObjects = 0;
    size_t clientObjects = 0;

    bool operator==(const NetFuzzOutcome&) const = default;
};

// The outcome of the last input of fuzzRoleMessage or fuzzGameRoleMessage.
NetFuzzOutcome netFuzzLastOutcome();
