/*
 * Turns a page's dynamic type into a readable class name with the C++ ABI demangler, and falls
 * back to the raw mangled name when demangling fails.
 */
#include "support/StoryPageName.h"
#include "engine/Context.h"
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

std::string storyPageName(const Context& page)
{
    const char* mangled = typeid(page).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}
