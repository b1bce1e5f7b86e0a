/*
 * Turns every failure into one fatal report. The helpers format a message, taking a stripped file
 * name and line from a source location or a fixed ErrorPlace, and pass it to errorText. errorText
 * marks shutdown, asks the graphics for a crash screenshot, logs, shows a message box, saves the
 * crash log and exits with -1. qelLog writes ordinary lines through the same logger.
 */
#include "engine/ErrorManager.h"
#include "engine/Logger.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"
#include "platform/GraphicsDevice.h"
#include "platform/MessageBox.h"
#include "render/QelGraphics.h"
#include <atomic>
#include <cstdlib>

const RuntimeClassRecord ErrorManager::classRecord = registeredClassWithoutFactory<ErrorManager>("ErrorManager");

ErrorManager::ErrorManager() { qelLog("ErrorManager::ErrorManager", "Starting..."); }

const RuntimeClassRecord* ErrorManager::getClass() const { return &classRecord; }

void ErrorManager::error(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string message = formatStringV(format, args);
    va_end(args);
    errorText(message);
}

void ErrorManager::errorText(const std::string& message)
{
    // The first caller takes the flag. A failure raised again while the screenshot or message box
    // is in progress skips both and only logs and exits, so it cannot recurse into them.
    static std::atomic<bool> bInside{false};
    bool bAgain = bInside.exchange(true);
    Logger* logger = qel ? qel->pLogger.get() : nullptr;
    if (!bAgain) {
        if (qel)
            qel->bShutdown = true;
        if (qel && qel->pQelGraphics)
            qel->pQelGraphics->onFatalError(Logger::getCrashScreenshotPath());
    }
    if (logger)
        logger->log("%s(): %s", "ErrorManager::error", message.c_str());
    if (!bAgain)
        MessageBox::showError("Error", message);
    if (logger) {
        logger->log("%s(): %s", "ErrorManager::error", "Forced exit.");
        logger->saveCrashLog();
    }
    // The process always ends with -1, also on a repeated failure.
    std::exit(-1);
}

std::string ErrorManager::stripPath(const std::string& path)
{
    // Both separators count, so "a\\b/c.cpp" gives "c.cpp", and a path without one is returned
    // whole.
    auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string hresult2string(int32_t result)
{
    // Every non-negative result reads as S_OK. A negative one gets its device name and its bits in
    // hex, so -1 shows 0xffffffff.
    if (result >= 0)
        return "S_OK";
    return formatString("%s (0x%08x)", deviceResultName(result), static_cast<unsigned>(result));
}

void qelLog(const char* function, const char* format, ...)
{
    // Before the engine or its logger exists, messages are dropped.
    if (!qel || !qel->pLogger)
        return;
    va_list args;
    va_start(args, format);
    std::string message = formatStringV(format, args);
    va_end(args);
    qel->pLogger->log("%s(): %s", function, message.c_str());
}

namespace {
ErrorPlace placeOf(const std::source_location& where)
{
    return {ErrorManager::stripPath(where.file_name()), static_cast<int>(where.line())};
}
}

void fatalError(const char* function, const std::string& message, std::source_location where)
{
    fatalError(function, message, placeOf(where));
}

void fatalError(const char* function, const std::string& message, const ErrorPlace& place)
{
    ErrorManager::error("Error: %s\n Function: %s()\n File: %s\n Line: %d", message.c_str(), function,
                        place.file.c_str(), place.line);
}

void qelAssert(bool ok, const char* statement, const char* function, std::source_location where)
{
    // The place is built only on failure, so a passing check builds no strings.
    if (!ok)
        qelAssert(false, statement, function, placeOf(where));
}

void qelAssert(bool ok, const char* statement, const char* function, const ErrorPlace& place)
{
    if (ok)
        return;
    ErrorManager::error("Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d", "Assertion failed.",
                        statement, function, place.file.c_str(), place.line);
}

void qelCheckResult(int32_t result, const char* statement, const char* function, std::source_location where)
{
    if (result >= 0)
        return;
    ErrorManager::error("Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d",
                        hresult2string(result).c_str(), statement, function,
                        ErrorManager::stripPath(where.file_name()).c_str(), static_cast<int>(where.line()));
}
