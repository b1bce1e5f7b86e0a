// clang 14 with this system's C++ library lacks the builtin behind
// std::source_location, so <source_location> declares nothing. The fuzz build
// force-includes this header, which supplies the same interface from the older
// location builtins; it changes nothing where the library has its own.
#pragma once
#include <cstdint>
#include <source_location>

#if !defined(__cpp_lib_source_location)
namespace std {
struct source_location {
    static constexpr source_location current(const char* file = __builtin_FILE(),
                                             const char* function = __builtin_FUNCTION(),
                                             uint_least32_t line = __builtin_LINE()) noexcept
    {
        source_location where;
        where.fileName = file;
        where.functionName = function;
        where.lineNumber = line;
        return where;
    }
    constexpr const char* file_name() const noexcept { return fileName; }
    constexpr const char* function_name() const noexcept { return functionName; }
    constexpr uint_least32_t line() const noexcept { return lineNumber; }
    constexpr uint_least32_t column() const noexcept { return 0; }

    const char* fileName = "";
    const char* functionName = "";
    uint_least32_t lineNumber = 0;
};
}
#endif
