#pragma once
#include "engine/QelBase.h"

// A small replicated object that carries one plain object reference (without
// back-link) in its copy state.
class QelBasePointer : public QelBase {
public:
    const RuntimeClassRecord* getClass() const override;
    void addPropertiesTo(PropertyContainer* container) override;
    // QelBase's copy state, then pObject as an object reference.
    void netCopy(Packet* packet) override;

    static const RuntimeClassRecord classRecord;

    QelBase* pObject = nullptr;
};
