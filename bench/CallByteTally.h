#pragma once
#include <string>
#include <vector>

class NetRole;

// The bytes each remote-call class took in a role's outgoing packets from the
// moment the tally was taken: which calls make up a wave's traffic.
class CallByteTally {
public:
    struct Row {
        // The first target's class and the call class's registered name.
        std::string label;
        long long calls = 0;
        long long bytes = 0;
    };

    explicit CallByteTally(const NetRole& role);

    // The call classes sent since, the most bytes first.
    std::vector<Row> since(const NetRole& role) const;
    // A table of the rows, with calls and bytes a second over the seconds
    // given, on stderr.
    static void print(const std::vector<Row>& rows, double seconds, const std::string& title);

private:
    std::vector<long long> callsAtStart;
    std::vector<long long> bytesAtStart;
};
