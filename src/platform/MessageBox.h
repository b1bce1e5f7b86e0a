#pragma once
#include <string>

// A blocking message box; in a headless run, or when no display can show one,
// the text goes to standard error instead.
namespace MessageBox {
void showError(const std::string& title, const std::string& text);
// The same for a problem the program goes on after.
void showWarning(const std::string& title, const std::string& text);
}
