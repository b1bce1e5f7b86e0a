#pragma once
#include "support/ScopedEnv.h"
#include <optional>
#include <string>

// The data home's settings (HOME, and XDG_DATA_HOME when given, else cleared)
// set for the life of this object, the user folder looked up with them; at
// the end both are restored and the user folder looked up again, so that
// later tests find theirs in place.
class DataHomeSetting {
public:
    DataHomeSetting(const std::string& home, const char* xdg);
    ~DataHomeSetting();
    DataHomeSetting(const DataHomeSetting&) = delete;
    DataHomeSetting& operator=(const DataHomeSetting&) = delete;

private:
    std::optional<ScopedEnv> homeVariable;
    std::optional<ScopedEnv> xdgVariable;
};
