/*
 * Builds a network packet by hand, command by command, so tests can feed a client input the game
 * would not normally send. Each command method writes its code through two doBit calls, then
 * writes the header that command needs. The value writers append fields after it, all into the one
 * Packet the object owns, and each returns the object so calls chain. stateOf borrows the engine's
 * current role for one netCopy, and bytes copies out whatever has been written so far.
 */
#include "support/ForgedMessage.h"
#include "engine/Qel.h"
#include "engine/QelBase.h"
#include "net/QelNetwork.h"
#include "engine/RPC.h"
#include "engine/RuntimeClassManager.h"
#include "engine/Vector3.h"
#include <cstring>

void ForgedMessage::command(int code)
{
    // The cast keeps the code's low 8 bits, and the same byte goes through doBit at indices 0 and
    // 1 as the header every command below starts with.
    uint8_t bits = static_cast<uint8_t>(code);
    message->doBit(0, bits);
    message->doBit(1, bits);
}

ForgedMessage& ForgedMessage::spawn(const RuntimeClassRecord& kind, int id)
{
    command(0);
    const RuntimeClassRecord* record = &kind;
    // The class record is written against QelBase's record, followed by the id the client is to
    // give the spawned object.
    message->doClassID(record, QelBase::classRecord);
    message->doUInt(id);
    return *this;
}

ForgedMessage& ForgedMessage::copy(int id)
{
    command(2);
    message->doUInt(id);
    return *this;
}

ForgedMessage& ForgedMessage::call(uint32_t callId, int targetId)
{
    command(3);
    // Whatever record the registry returns for callId is written against RPC's record, then
    // object() writes the target id.
    const RuntimeClassRecord* record = RuntimeClassManager::getInstance().findById(callId);
    message->doClassID(record, RPC::classRecord);
    return object(targetId);
}

ForgedMessage& ForgedMessage::call(RPC& call)
{
    command(3);
    const RuntimeClassRecord* record = call.getClass();
    message->doClassID(record, RPC::classRecord);
    // Unlike the id overload, the call object writes its own target and arguments through
    // serialize.
    call.serialize(message.get());
    return *this;
}

ForgedMessage& ForgedMessage::object(int id)
{
    message->doUInt(id);
    return *this;
}

ForgedMessage& ForgedMessage::f16(float value)
{
    message->doFloat16(value);
    return *this;
}

ForgedMessage& ForgedMessage::integer(int value)
{
    message->doInt(value);
    return *this;
}

ForgedMessage& ForgedMessage::raw32(uint32_t value)
{
    message->doInt32(value);
    return *this;
}

ForgedMessage& ForgedMessage::bit(bool value)
{
    message->doBool(value);
    return *this;
}

ForgedMessage& ForgedMessage::rawFloat(float value)
{
    uint32_t bits = 0;
    // memcpy copies the float's bit pattern into an integer without converting it, so any float,
    // NaN and infinities included, goes out bit for bit through raw32.
    std::memcpy(&bits, &value, sizeof bits);
    return raw32(bits);
}

ForgedMessage& ForgedMessage::d16(double value)
{
    message->doDouble16(value);
    return *this;
}

ForgedMessage& ForgedMessage::xy16(float x, float y)
{
    // The 2-D writer takes a Vector3, so z is set to zero.
    Vector3 v{x, y, 0.0f};
    message->doVector2D16(v);
    return *this;
}

ForgedMessage& ForgedMessage::byte(uint8_t value)
{
    message->doBytes(&value, 1);
    return *this;
}

ForgedMessage& ForgedMessage::stateOf(NetRole& role, QelBase* object)
{
    // netCopy writes according to the engine's current role, so the given role is swapped in for
    // this one call and the previous role is put back afterwards.
    NetRole* previous = qel->pQelNetwork->THEROLE;
    qel->pQelNetwork->THEROLE = &role;
    object->netCopy(message.get());
    qel->pQelNetwork->THEROLE = previous;
    return *this;
}

std::vector<uint8_t> ForgedMessage::bytes() const
{
    // Copies getLength bytes from the start of the buffer; an empty message gives an empty vector.
    return std::vector<uint8_t>(message->getData(), message->getData() + message->getLength());
}
