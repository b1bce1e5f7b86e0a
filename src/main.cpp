/*
 * Parses the command line into the current launch options, then runs the program with them.
 */
#include "WMhooks.h"
#include "platform/LaunchOptions.h"

int main(int argc, char** argv)
{
    LaunchOptions::current() = LaunchOptions::parse(argc, argv);
    return WMhooks::run(LaunchOptions::current());
}
