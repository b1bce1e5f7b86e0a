/*
 * Zeroes every byte between the linker's start and stop symbols of the coverage counter section.
 * The weak symbols are null when no such section exists, and nothing is cleared then.
 */
#include "fuzz/FuzzCoverage.h"
#include <cstdint>
#include <cstring>

extern "C" {
extern uint8_t __start___sancov_cntrs[] __attribute__((weak));
extern uint8_t __stop___sancov_cntrs[] __attribute__((weak));
}

void forgetCoverageSoFar()
{
    if (__start___sancov_cntrs && __stop___sancov_cntrs > __start___sancov_cntrs)
        std::memset(__start___sancov_cntrs, 0, static_cast<size_t>(__stop___sancov_cntrs - __start___sancov_cntrs));
}
