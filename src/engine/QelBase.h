#pragma once
#include "engine/BasicLink.h"
#include "engine/Event.h"
#include "engine/ObjectListNode.h"
#include "engine/ObjectPointerList.h"
#include "engine/StateBase.h"

class Context;
class Packet;
class PropertyContainer;

// The base of every engine and game object: a node of the object tree that owns
// its children, with a state machine, a network object id, event routing along
// the tree, the pointers that point at it, and a place in the engine's list of
// all objects. Its tick and render walk the children, destroying those marked
// removed.
class QelBase : public BasicLink, public StateBase {
public:
    QelBase();
    const RuntimeClassRecord* getClass() const override;
    // Destroys the children from the last, leaves the object list, empties the
    // pointers to it, then leaves its parent.
    // A registered object must not be deleted directly while a role exists.
    ~QelBase() override;
    // A registered object leaves every machine through the network delete
    // call while a role is current; any other object deletes itself.
    void destroy() override;
    // The state machine, then the children.
    virtual void tick(double time, double dt);
    virtual void render();
    // The count-th object hit, searching the children from the last (top-most)
    // to the first and then the object itself; disabled objects hit nothing.
    virtual QelBase* findHit(int* count);
    virtual bool isHit() { return false; }
    // A disabled object swallows the event; otherwise the parent previews first.
    virtual bool previewEvent(Event* e);
    // A disabled object passes; otherwise the object, then its parent.
    virtual bool bubbleEvent(Event* e);
    // The three handlers forward to pEventHandler when there is one.
    virtual bool onPreviewEvent(Event* e);
    virtual bool onEvent(Event* e);
    virtual bool onBubbleEvent(Event* e);
    virtual void onQELmodeChange(int fromMode, int toMode) {}
    // The full self-description through the properties, then the children.
    virtual void netSerialize(Packet* packet);
    // The replicated state of the copy command; here the registered children.
    virtual void netCopy(Packet* packet);
    virtual void netPostReplicate() {}
    virtual void local_onLoaded() {}
    virtual void local_deleteChildren();
    // The child comes from a remote call: it is moved here from any former
    // parent, and an object that would close a loop is refused.
    virtual void local_addChild(QelBase* child);
    // Only a child of this object is unlinked.
    virtual void local_removeChild(QelBase* child);

    // "objectUID" (neither network nor save packets), then the state machine.
    void addPropertiesTo(PropertyContainer* container) override;

    // Delivers an event addressed to this object: the parent's preview, then
    // (unless disabled) the object's own handler, then the parent's bubbling.
    // The first that handles it ends the delivery.
    bool deliverEvent(Event* e);
    // This object or the nearest ancestor that is a Context; fatal without one.
    Context* findContext();
    // A new container named after the class and the address, filled by
    // addPropertiesTo; the caller deletes it.
    PropertyContainer* createProperties();
    // The delayed state change as the remote call runs it here; a client waits
    // for the server's state number.
    void local_gotoState(int newState, double delay);
    // The state change on every machine (the sender of local_gotoState).
    void gotoState(int newState, double delay);

    // Senders of the replicated tree operations: each runs the operation here
    // and, when this machine must, sends it to the others.
    void rpc_local_deleteChildren();
    void rpc_local_addChild(QelBase* child);
    void rpc_local_removeChild(QelBase* child);
    void rpc_netPostReplicate();
    void rpc_local_onLoaded();
    // Sets only the state number, on every machine.
    void rpc_local_setStateValue(int newState);
    // The delay travels as a 16-bit float; this machine uses the same value.
    void rpc_local_gotoState(int newState, double delay);
    bool isValidUID() const { return objectUID > 0; }
    // The parent when it is an engine object, else null.
    QelBase* getParentObject() const;
    // The object or one of its ancestors is disabled.
    bool isDisabledInTree() const;

    static const RuntimeClassRecord classRecord;

    bool bVisible = true;
    bool bSkipVisibility = false;
    bool bDisabled = false;
    int objectUID = -1;
    QelBase* pEventHandler = nullptr;
    ObjectPointerList backLinks;
    ObjectListNode objectListNode{this};
};
