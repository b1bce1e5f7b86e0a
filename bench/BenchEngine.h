#pragma once
#include <string>

// An engine on null devices and a virtual clock in a temporary folder of its
// own (named by the benchmark), with the class table built.
class BenchEngine {
public:
    explicit BenchEngine(const std::string& folderName);
    ~BenchEngine();
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;
    // The engine clock one step on.
    void advance(double dt);
};
