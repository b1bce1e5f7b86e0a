#pragma once
#include "engine/DiskFile.h"
#include "engine/RuntimeClassRecord.h"
#include <functional>
#include <memory>
#include <string>

// The one log file: a line per call, each stamped with the milliseconds since
// the previous line, CR LF, flushed at once.
class Logger {
public:
    // millis gives the millisecond tick; the engine passes its clock.
    explicit Logger(std::function<uint32_t()> millis);
    virtual ~Logger();
    virtual const RuntimeClassRecord* getClass() const;

    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void logText(const std::string& text);
    void saveCrashLog();

    static std::string getLogPath();
    static std::string getCrashLogPath();
    static std::string getCrashScreenshotPath();

    static const RuntimeClassRecord classRecord;

    std::string logPath;
    std::unique_ptr<DiskFile> pLogFile;
    uint32_t lastLineTime = 0;

private:
    std::function<uint32_t()> millis;
};
