#pragma once
#include "engine/BasicLink.h"

class QelBase;

// The node of the engine's list of all live objects.
class ObjectListNode : public BasicLink {
public:
    explicit ObjectListNode(QelBase* target) : target(target) {}
    ~ObjectListNode() override;
    QelBase* target;
};

// The base of every engine and game object.
class QelBase : public BasicLink {
public:
    QelBase();
    ~QelBase() override;
    const RuntimeClassRecord* getClass() const override;

    virtual void tick(double time, double dt);
    virtual void render();
    virtual void onQELmodeChange(int fromMode, int toMode) {}

    static const RuntimeClassRecord classRecord;

    bool bVisible = true;
    bool bSkipVisibility = false;
    bool bDisabled = false;
    int objectUID = -1;
    ObjectListNode objectListNode{this};
};
