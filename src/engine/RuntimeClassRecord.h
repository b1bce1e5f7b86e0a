#pragma once
#include <cstdint>

class BasicLink;

// A registered class: its name, parent record and factory. Every class that is
// created by name or over the network has one.
struct RuntimeClassRecord {
    const char* name;
    const RuntimeClassRecord* parent;
    BasicLink* (*factory)();
};
