#pragma once
#include "engine/RuntimeClassRecord.h"
#include <cstdint>
#include <source_location>
#include <string>

// The one way the program fails: crash screenshot, the message in the log and in
// a message box, the crash log, and the end of the process with exit code -1.
class ErrorManager {
public:
    ErrorManager();
    virtual ~ErrorManager() = default;
    virtual const RuntimeClassRecord* getClass() const;

    [[noreturn]] static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    [[noreturn]] static void errorText(const std::string& message);
    static std::string stripPath(const std::string& path);

    static const RuntimeClassRecord classRecord;
};

// The name of a device result: "S_OK" for success codes, else "%s (0x%08x)".
std::string hresult2string(int32_t result);

// Logs "%s(): %s" with the function's name ("Class::method") and the message.
void qelLog(const char* function, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A file name and line that a failure reports in place of the source
// location: checks whose reported place is fixed, so that a report reads the
// same whatever the source file looks like.
struct ErrorPlace {
    std::string file;
    int line = 0;
};

// The error form: "Error: %s\n Function: %s()\n File: %s\n Line: %d".
[[noreturn]] void fatalError(const char* function, const std::string& message,
                             std::source_location where = std::source_location::current());
[[noreturn]] void fatalError(const char* function, const std::string& message, const ErrorPlace& place);

// The assertion form, "Assertion failed." with the statement, when ok is false.
void qelAssert(bool ok, const char* statement, const char* function,
               std::source_location where = std::source_location::current());
void qelAssert(bool ok, const char* statement, const char* function, const ErrorPlace& place);

// A device call's check: the assertion form with the result's name as the message.
void qelCheckResult(int32_t result, const char* statement, const char* function,
                    std::source_location where = std::source_location::current());
