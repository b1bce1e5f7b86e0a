/*
 * Registers the probe classes under fixed names and gives their replicated bodies: netCopy adds a
 * value and a partner pointer after the base fields and counts its calls, the local_ methods
 * record their arguments, local_nest sends a call while one runs, and ProbeWithProperties
 * describes one field of each property kind.
 */
#include "support/ProbeObjects.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/PropertyBYTE.h"
#include "engine/PropertyContainer.h"
#include "engine/PropertyInt.h"
#include "engine/PropertyPointer.h"
#include "engine/PropertyUColor.h"
#include "engine/PropertyUString.h"
#include "engine/RegisteredClass.h"

const RuntimeClassRecord Probe::classRecord = registeredClass<Probe, QelBase>("_7e570001");
const RuntimeClassRecord ProbeChild::classRecord = registeredClass<ProbeChild, Probe>("_7e570002");
const RuntimeClassRecord ProbeWithProperties::classRecord =
    registeredClass<ProbeWithProperties, Probe>("_7e570004");
const RuntimeClassRecord Stranger::classRecord = registeredClass<Stranger, QelBase>("_7e570003");

void Probe::netCopy(Packet* packet)
{
    // The base fields go first and then value and partner, so a reader has to take them in this
    // same order.
    QelBase::netCopy(packet);
    packet->doInt(value);
    packet->doPointer2(partner);
    // copies rises once per netCopy call, which lets a test count how often the object was copied.
    ++copies;
}

void Probe::local_hit(int damage, float angle)
{
    ++hits;
    lastDamage = damage;
    lastAngle = angle;
}

void Probe::local_all(Probe* other, float f, Vector3 v, int i, bool b, double d, const std::string& s, uint32_t w,
                      uint8_t c)
{
    all = {other, f, v, i, b, d, s, w, c};
}

void Probe::local_nest()
{
    // The mark is sent from inside local_nest's own execution; the two flags read next show which
    // side that execution runs on.
    RpcProbeMarkLocal::send(this);
    bNestedOnServer = theRole()->bExecutesOnServer;
    bNestedOnClient = theRole()->bExecutesOnClient;
}

// A free function that takes the probe by reference, so the remote call binds to a non-member; the
// prefix shows that this path ran.
void setLabelInPlace(Probe& probe, const std::string& text) { probe.label = "in place: " + text; }

void ProbeWithProperties::addPropertiesTo(PropertyContainer* container)
{
    Probe::addPropertiesTo(container);
    container->addPropertyInt("value", &value);
    container->addPropertyPointer("partner", &partner);
    container->addPropertyFloat("speed", &speed);
    container->addPropertyFloat32("rawSpeed", &rawSpeed);
    container->addPropertyDouble("age", &age);
    // count, shade, colour, name and pSkin are added as explicit property objects with their own
    // flags, and pSkin also carries QelBase's class record; the other fields go through the
    // container's helpers.
    container->addChild(new PropertyInt("count", Property::PROPERTY_UNSIGNED, &count));
    container->addPropertyBool("bArmed", &bArmed);
    container->addChild(new PropertyBYTE("shade", 0, &shade));
    container->addPropertyDWORD("mask", &mask);
    container->addChild(new PropertyUColor("colour", 0, &colour));
    container->addChild(new PropertyUString("name", 0, &name));
    container->addPropertyXY("position", &position);
    container->addChild(new PropertyPointer("pSkin", Property::PROPERTY_RESOURCE, &pSkin, &QelBase::classRecord));
}
