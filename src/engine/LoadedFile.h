#pragma once
#include "engine/QelBase.h"
#include <string>
#include <vector>

// A whole data file read into memory through the file manager.
class LoadedFile : public QelBase {
public:
    explicit LoadedFile(const std::string& name);
    const RuntimeClassRecord* getClass() const override;
    const uint8_t* bytes() const { return data.data(); }

    static const RuntimeClassRecord classRecord;

    std::vector<uint8_t> data;
    int32_t size = 0;
};
