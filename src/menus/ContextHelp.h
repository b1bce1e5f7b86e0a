#pragma once
#include "menus/ContextPlain.h"

// The help screen: links to the documentation beside the program and to the
// on-line help. Either ends the program, which then opens the document.
class ContextHelp : public ContextPlain {
public:
    ContextHelp();
    ~ContextHelp() override;

    static constexpr const char* DOCUMENTATION = "./readme.htm";
    static constexpr const char* ONLINE_HELP = "http://www.halvorn-studios.example/krt/onlinehelp.php";
};
