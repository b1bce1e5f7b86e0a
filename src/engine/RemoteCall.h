#pragma once
#include "engine/ErrorManager.h"
#include "engine/Packet.h"
#include "engine/PropertyBYTE.h"
#include "engine/PropertyContainer.h"
#include "engine/PropertyUString.h"
#include "engine/RPC.h"
#include "engine/RegisteredClass.h"
#include "engine/Vector3.h"
#include <array>
#include <cstdint>
#include <new>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

// Declaring a remote call. Every replicated method has a call class of its own,
// declared in one line in the source file of the class that owns the method,
// after that class's registration:
//
//   struct RpcGameControllerSetWave : RemoteCall<0x5c0e21a7, &GameController::local_setWave, RPC::RPC_LOCAL> {};
//
// and, when the program sends it, a sender named after the method with the
// prefix rpc_:
//
//   void GameController::rpc_local_setWave(int wave) { RpcGameControllerSetWave::send(this, wave); }
//
// The number is the class's id, and "_5c0e21a7" its registered name. The
// target's class and the arguments come from the method's signature; they give
// the call its data in parameter order, its property list and its execute:
// - a method: execute calls it on the target, so a virtual method runs the
//   target's override and a non-virtual one is called directly;
// - a function void f(Owner& target, arguments...): its body runs in place.
// Arguments are pointers to registered engine classes, float, Vector3 (only x
// and y travel), int, bool, double, std::string, uint32_t (raw words such as
// colours) and uint8_t, taken by value or const reference. A received call
// whose target or pointer argument is not a registered object of its class is
// refused.
//
// A call whose strings have a maximum of their own names it as a fourth
// argument: a received string longer than that fails the packet, and the
// sender cuts what it sends to that length.

namespace remotecall {

template <class T>
constexpr bool isObjectPointer = std::is_pointer_v<T> && !std::is_const_v<std::remove_pointer_t<T>> &&
                                 std::is_base_of_v<QelBase, std::remove_pointer_t<T>>;

template <class T>
constexpr bool isArgument = isObjectPointer<T> || std::is_same_v<T, float> || std::is_same_v<T, Vector3> ||
                            std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, double> ||
                            std::is_same_v<T, std::string> || std::is_same_v<T, uint32_t> ||
                            std::is_same_v<T, uint8_t>;

// A parameter the call can hold and pass on unchanged.
template <class P>
constexpr bool isParameter =
    isArgument<std::decay_t<P>> && (!std::is_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>);

// What a method or in-place function says of its call: the target's class, the
// stored arguments and how to run it.
template <class Function> struct Signature {
    static_assert(sizeof(Function) == 0, "a remote call carries a void method or a void f(Owner&, ...)");
};

template <class O, class... P> struct Signature<void (O::*)(P...)> {
    using Owner = O;
    using Arguments = std::tuple<std::decay_t<P>...>;
    static constexpr bool bParameters = (isParameter<P> && ...);
    template <auto METHOD, class... A> static void run(O& target, A&... arguments) { (target.*METHOD)(arguments...); }
};

template <class O, class... P> struct Signature<void (*)(O&, P...)> {
    using Owner = O;
    using Arguments = std::tuple<std::decay_t<P>...>;
    static constexpr bool bParameters = (isParameter<P> && ...);
    template <auto FUNCTION, class... A> static void run(O& target, A&... arguments) { FUNCTION(target, arguments...); }
};

template <class T> void serializeArgument(Packet& packet, T& value, int textLimit)
{
    if constexpr (isObjectPointer<T>)
        packet.doPointer2(value);
    else if constexpr (std::is_same_v<T, float>)
        packet.doFloat16(value);
    else if constexpr (std::is_same_v<T, Vector3>)
        packet.doVector2D16(value);
    else if constexpr (std::is_same_v<T, int>)
        packet.doInt(value);
    else if constexpr (std::is_same_v<T, bool>)
        packet.doBool(value);
    else if constexpr (std::is_same_v<T, double>)
        packet.doDouble16(value);
    else if constexpr (std::is_same_v<T, std::string>)
        packet.doUString(value, textLimit);
    else if constexpr (std::is_same_v<T, uint32_t>)
        packet.doInt32(value);
    else
        packet.doBytes(&value, 1);
}

template <class T> void limitText(T& value, int textLimit)
{
    if constexpr (std::is_same_v<T, std::string>)
        if (static_cast<int>(value.size()) > textLimit)
            value.resize(static_cast<size_t>(textLimit));
}

template <class T> void describeArgument(PropertyContainer& container, T& value)
{
    if constexpr (isObjectPointer<T>)
        container.addPropertyPointer("", &value);
    else if constexpr (std::is_same_v<T, float>)
        container.addPropertyFloat("", &value);
    else if constexpr (std::is_same_v<T, Vector3>)
        container.addPropertyXY("", &value);
    else if constexpr (std::is_same_v<T, int>)
        container.addPropertyInt("", &value);
    else if constexpr (std::is_same_v<T, bool>)
        container.addPropertyBool("", &value);
    else if constexpr (std::is_same_v<T, double>)
        container.addPropertyDouble("", &value);
    else if constexpr (std::is_same_v<T, std::string>)
        container.addChild(new PropertyUString("", 0, &value));
    else if constexpr (std::is_same_v<T, uint32_t>)
        container.addPropertyDWORD("", &value);
    else
        container.addChild(new PropertyBYTE("", 0, &value));
}

}

template <uint32_t ID, auto METHOD, int FLAGS, int TEXT_LIMIT = -1> class RemoteCall : public RPC {
    using Signature = remotecall::Signature<decltype(METHOD)>;

public:
    using Owner = typename Signature::Owner;
    using Arguments = typename Signature::Arguments;
    static_assert(std::is_base_of_v<QelBase, Owner>, "a remote call's target is an engine object");
    static_assert(Signature::bParameters, "remote-call arguments are pointers to engine classes, float, Vector3, "
                                          "int, bool, double, std::string, uint32_t or uint8_t, by value or const &");
    static_assert(FLAGS == RPC_SERVER || FLAGS == RPC_CLIENTS || FLAGS == RPC_LOCAL || FLAGS == RPC_FROM_CLIENT,
                  "a call runs on the server, the clients or both, or is sent by clients to the server");

    RemoteCall() : RPC(FLAGS) {}
    const RuntimeClassRecord* getClass() const override { return &classRecord; }

    void serialize(Packet* packet) override
    {
        RPC::serialize(packet);
        if (!packet->bWriting && !(target && target->getClass()->isKindOf(&Owner::classRecord)))
            packet->fail("call target of the wrong class");
        std::apply([packet](auto&... argument) { (remotecall::serializeArgument(*packet, argument, TEXT_LIMIT), ...); },
                   arguments);
    }

    void addPropertiesTo(PropertyContainer* container) override
    {
        std::apply([container](auto&... argument) { (remotecall::describeArgument(*container, argument), ...); },
                   arguments);
    }

    void execute() override
    {
        Owner& owner = *static_cast<Owner*>(target);
        std::apply([&owner](auto&... argument) { Signature::template run<METHOD>(owner, argument...); }, arguments);
    }

    // The sender's part: the call on the stack, written into the outgoing packet
    // when other machines run it, then run here when this side is one of its own.
    template <class... Values> static void send(Owner* target, Values&&... values)
    {
        static_assert(sizeof...(Values) == std::tuple_size_v<Arguments>, "a sender passes every argument");
        qelAssert(target != nullptr, "target!=NULL", "RemoteCall::send");
        RemoteCall call;
        call.target = target;
        call.arguments = Arguments(std::forward<Values>(values)...);
        if constexpr (TEXT_LIMIT >= 0)
            std::apply([](auto&... argument) { (remotecall::limitText(argument, TEXT_LIMIT), ...); }, call.arguments);
        call.sendRemotely();
        call.executeLocally();
    }

    static RPC* create() { return new (std::nothrow) RemoteCall; }

    static const RuntimeClassRecord classRecord;

    Arguments arguments;

private:
    // Naming the record as a template argument makes every declaration of the
    // call register it, also when nobody sends it.
    template <const RuntimeClassRecord&> struct Registration {};
    using Registered = Registration<classRecord>;
};

template <uint32_t ID, auto METHOD, int FLAGS, int TEXT_LIMIT>
const RuntimeClassRecord RemoteCall<ID, METHOD, FLAGS, TEXT_LIMIT>::classRecord{registration::hexName<ID>.data(), &RPC::classRecord,
                                                                    &RemoteCall::create};
