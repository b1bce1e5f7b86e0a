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

// The error form: "Error: %s\n Function: %s()\n File: %s\n Line: %d".
[[noreturn]] void fatalError(const char* function, const std::string& message,
                             std::source_location where = std::source_location::current());

// The assertion form, "Assertion failed." with the statement, when ok is false.
void qelAssert(bool ok, const char* statement, const char* function,
               std::source_location where = std::source_location::current());

// A device call's check: the assertion form with the result's name as the message.
void qelCheckResult(int32_t result, const char* statement, const char* function,
                    std::source_location where = std::source_location::current());
