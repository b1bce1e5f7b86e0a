/*
 * Writes the session log. The constructor opens the log file for writing and records a header
 * naming the application, machine, folders and start time; log and logText then append one line
 * per call. If the file cannot be opened, pLogFile stays null and every later call returns at
 * once. saveCrashLog ends logging and copies the file to the crash log path.
 */
#include "engine/Logger.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"
#include "platform/Folders.h"
#include "platform/SystemInfo.h"
#include <ctime>

const RuntimeClassRecord Logger::classRecord = registeredClassWithoutFactory<Logger>("Logger");

std::string Logger::getLogPath() { return getUserDataFolder(false) + PRODUCT_CODE + ".log"; }
std::string Logger::getCrashLogPath() { return getUserDataPath() + "crash." + PRODUCT_CODE + ".log"; }
std::string Logger::getCrashScreenshotPath() { return getUserDataPath() + "crash." + PRODUCT_CODE + ".jpg"; }

Logger::Logger(std::function<uint32_t()> millisSource) : millis(std::move(millisSource))
{
    logPath = getLogPath();
    pLogFile = std::make_unique<DiskFile>(logPath, DiskFile::MODE_WRITE);
    if (!pLogFile->bOk) {
        pLogFile.reset();
        return;
    }
    log("Application: %s version %s", PRODUCT_CODE, PRODUCT_VERSION);
    log("Executing %s->%s->%s", SystemInfo::computerName().c_str(), SystemInfo::userName().c_str(),
        Folders::executablePath().c_str());
    log("Current directory: %s", getCurrentFolder().c_str());
    log("Log file: %s", logPath.c_str());
    log("Log date: %s UTC", formatTimestamp(static_cast<int64_t>(std::time(nullptr))).c_str());
}

Logger::~Logger() = default;

const RuntimeClassRecord* Logger::getClass() const { return &classRecord; }

void Logger::log(const char* format, ...)
{
    if (!pLogFile)
        return;
    va_list args;
    va_start(args, format);
    std::string text = formatStringV(format, args);
    va_end(args);
    logText(text);
}

void Logger::logText(const std::string& text)
{
    if (!pLogFile)
        return;
    uint32_t now = millis();
    // The first line, and any line in the same millisecond as the one before, gets no +delta
    // prefix. For example, lines at ticks 1000 and 1250 give +250 on the second. The unsigned
    // subtraction keeps the delta right when the tick wraps around.
    if (lastLineTime != 0 && now != lastLineTime)
        pLogFile->writeLine(formatString("+%lu\t%s", static_cast<unsigned long>(now - lastLineTime), text.c_str()));
    else
        pLogFile->writeLine("\t" + text);
    pLogFile->flush();
    lastLineTime = now;
}

void Logger::saveCrashLog()
{
    if (!pLogFile)
        return;
    pLogFile->flush();
    // Flushing first means the copy holds every line. Releasing the file makes every later log
    // call do nothing.
    pLogFile.reset();
    copyFile(logPath, getCrashLogPath());
}
