#include "engine/Console.h"
#include "engine/ErrorManager.h"

Console::Console() { qelLog("Console::Console", "Starting..."); }
Console::~Console() = default;
void Console::tick(double, double) {}
void Console::render() {}
