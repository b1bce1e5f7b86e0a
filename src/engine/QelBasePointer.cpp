/*
 * Registers QelBasePointer as a runtime class derived from QelBase and adds its one reference,
 * pObject, to both the property set and the network copy state, each after QelBase's own entries.
 */
#include "engine/QelBasePointer.h"
#include "engine/Packet.h"
#include "engine/PropertyContainer.h"

const RuntimeClassRecord QelBasePointer::classRecord = registeredClass<QelBasePointer, QelBase>("QelBasePointer");

const RuntimeClassRecord* QelBasePointer::getClass() const { return &classRecord; }

void QelBasePointer::addPropertiesTo(PropertyContainer* container)
{
    QelBase::addPropertiesTo(container);
    container->addPropertyQelBasePointer("pObject", &pObject);
}

void QelBasePointer::netCopy(Packet* packet)
{
    QelBase::netCopy(packet);
    packet->doPointer2(pObject);
}
