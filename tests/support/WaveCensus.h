/*
 * Declares a by-kind object count whose defaulted == compares every field, so a test can compare
 * the server's census with the client's and print both with describe.
 */
#pragma once
#include <string>

class NetRole;

// What a wave has built on one machine, by kind.
struct WaveCensus {
    int vorlens = 0; // gunners included
    int chicks = 0;
    int shells = 0;
    int anchors = 0;
    int limited = 0;
    int timed = 0;
    int plainGroups = 0;
    int tracks = 0;
    int bubbles = 0;
    int barriers = 0;
    int fences = 0;
    int feathers = 0;
    int bombs = 0;
    int droids = 0;
    int foodBubbles = 0;
    int saucers = 0;
    int safeBoxes = 0;
    int thresholds = 0;
    int astronauts = 0;
    int footballs = 0;
    bool operator==(const WaveCensus&) const = default;

    static WaveCensus of(const NetRole& role);
    std::string describe() const;
};
