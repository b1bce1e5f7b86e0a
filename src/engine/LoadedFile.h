#pragma once
#include "engine/QelBase.h"
#include <string>
#include <vector>

// A whole data file read into memory through the file manager. It is not a
// registered class of its own and answers the record of QelBase.
class LoadedFile : public QelBase {
public:
    explicit LoadedFile(const std::string& name);
    const uint8_t* bytes() const { return data.data(); }

    std::vector<uint8_t> data;
    int32_t size = 0;
};
