#pragma once
#include "engine/Packet.h"
#include <cstdint>
#include <memory>
#include <vector>

class NetRole;
class RPC;
class RuntimeClassRecord;
class QelBase;

// A message written by hand as a hostile server (or a damaged recording)
// would send it, command by command, in the roles' format: spawns by class
// name, copies and calls by class id, object references by id.
class ForgedMessage {
public:
    ForgedMessage() : message(std::make_unique<Packet>(Packet::PACKET_NETWORK, -1)) {}

    // SPAWNOBJ of the class under the id given.
    ForgedMessage& spawn(const RuntimeClassRecord& kind, int id);
    // COPYOBJ of the object id; the state follows through the value writers.
    ForgedMessage& copy(int id);
    // RPC of the call class with that id on the target id; the arguments follow.
    ForgedMessage& call(uint32_t callId, int targetId);
    // RPC of the call's class with its target and arguments as it holds them.
    ForgedMessage& call(RPC& call);
    ForgedMessage& object(int id);
    ForgedMessage& f16(float value);
    ForgedMessage& integer(int value);
    ForgedMessage& raw32(uint32_t value);
    ForgedMessage& bit(bool value);
    ForgedMessage& rawFloat(float value);
    ForgedMessage& d16(double value);
    ForgedMessage& xy16(float x, float y);
    ForgedMessage& byte(uint8_t value);
    // The copy state of an object as the role writes it (after copy()).
    ForgedMessage& stateOf(NetRole& role, QelBase* object);
    // The bytes of the message.
    std::vector<uint8_t> bytes() const;

    // The message as written so far.
    const Packet& packet() const { return *message; }

private:
    std::unique_ptr<Packet> message;

    void command(int code);
};
