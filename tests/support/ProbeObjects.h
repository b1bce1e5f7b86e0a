#pragma once
#include "engine/QelBase.h"
#include "engine/RemoteCall.h"
#include "engine/Vector3.h"
#include <cstdint>
#include <string>

// Small registered classes for the tests of packets, remote calls and saved
// games. Their replicated methods record what ran.
class Probe : public QelBase {
public:
    const RuntimeClassRecord* getClass() const override { return &classRecord; }
    // A value and a pointer to another probe, after the registered children.
    void netCopy(Packet* packet) override;

    virtual void local_hit(int damage, float angle);
    void local_mark() { ++marks; }
    void local_label(const std::string& text) { label = text; }
    void local_follow(Probe* other) { followed = other; }
    void local_all(Probe* other, float f, Vector3 v, int i, bool b, double d, const std::string& s, uint32_t w,
                   uint8_t c);
    // Sends a both-sides call from inside its own execution and notes the
    // role's execution flags there.
    void local_nest();

    static const RuntimeClassRecord classRecord;

    int value = 0;
    Probe* partner = nullptr;
    int hits = 0;
    int lastDamage = 0;
    float lastAngle = 0.0f;
    int marks = 0;
    std::string label;
    Probe* followed = nullptr;
    int copies = 0;
    bool bNestedOnServer = false;
    bool bNestedOnClient = false;
    struct All {
        Probe* other = nullptr;
        float f = 0;
        Vector3 v;
        int i = 0;
        bool b = false;
        double d = 0;
        std::string s;
        uint32_t w = 0;
        uint8_t c = 0;
    } all;
};

class ProbeChild : public Probe {
public:
    const RuntimeClassRecord* getClass() const override { return &classRecord; }
    void local_hit(int damage, float angle) override { ++childHits; Probe::local_hit(damage, angle); }

    static const RuntimeClassRecord classRecord;

    int childHits = 0;
};

// A probe that describes a field of every property kind.
class ProbeWithProperties : public Probe {
public:
    const RuntimeClassRecord* getClass() const override { return &classRecord; }
    void addPropertiesTo(PropertyContainer* container) override;

    static const RuntimeClassRecord classRecord;

    float speed = 0.0f;
    float rawSpeed = 0.0f;
    double age = 0.0;
    int32_t count = 0;
    bool bArmed = false;
    uint8_t shade = 0;
    uint32_t mask = 0;
    uint32_t colour = 0;
    std::string name;
    Vector3 position;
    QelBase* pSkin = nullptr;
};

// A registered class that is no probe.
class Stranger : public QelBase {
public:
    const RuntimeClassRecord* getClass() const override { return &classRecord; }
    static const RuntimeClassRecord classRecord;
};

void setLabelInPlace(Probe& probe, const std::string& text);

struct RpcProbeHit : RemoteCall<0x7e571001, &Probe::local_hit, RPC::RPC_LOCAL> {};
// Declared for the override, sent by nobody.
struct RpcProbeChildHit : RemoteCall<0x7e571002, &ProbeChild::local_hit, RPC::RPC_LOCAL> {};
struct RpcProbeLabel : RemoteCall<0x7e571003, &Probe::local_label, RPC::RPC_CLIENTS> {};
struct RpcProbeFollow : RemoteCall<0x7e571004, &Probe::local_follow, RPC::RPC_LOCAL> {};
struct RpcProbeSetLabel : RemoteCall<0x7e571005, &setLabelInPlace, RPC::RPC_LOCAL> {};
struct RpcProbeAll : RemoteCall<0x7e571006, &Probe::local_all, RPC::RPC_LOCAL> {};
struct RpcProbeNest : RemoteCall<0x7e571007, &Probe::local_nest, RPC::RPC_LOCAL> {};
struct RpcProbeMarkServer : RemoteCall<0x7e571011, &Probe::local_mark, RPC::RPC_SERVER> {};
struct RpcProbeMarkClients : RemoteCall<0x7e571012, &Probe::local_mark, RPC::RPC_CLIENTS> {};
struct RpcProbeMarkLocal : RemoteCall<0x7e571013, &Probe::local_mark, RPC::RPC_LOCAL> {};
struct RpcProbeMarkFromClient : RemoteCall<0x7e571015, &Probe::local_mark, RPC::RPC_FROM_CLIENT> {};
