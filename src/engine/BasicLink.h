#pragma once
#include "engine/RuntimeClassRecord.h"

// The intrusive node of the parent-child tree of every engine object. A parent
// owns and deletes its children; removal is deferred through bRemoved.
class BasicLink {
public:
    BasicLink() = default;
    BasicLink(const BasicLink&) = delete;
    BasicLink& operator=(const BasicLink&) = delete;

    virtual const RuntimeClassRecord* getClass() const;
    virtual ~BasicLink();
    virtual void destroy();

    BasicLink* addChild(BasicLink* child);
    BasicLink* addChildFirst(BasicLink* child);
    BasicLink* insertChildAfter(BasicLink* child, BasicLink* after);
    BasicLink* insertChildBefore(BasicLink* child, BasicLink* before);
    BasicLink* removeChild(BasicLink* child);
    void deleteChildren();
    int countChildren() const;
    BasicLink* pickRandomChild() const;
    void remove() { bRemoved = true; }

    static const RuntimeClassRecord classRecord;
    static BasicLink* createInstance() { return new BasicLink; }

    BasicLink* prevSibling = nullptr;
    BasicLink* nextSibling = nullptr;
    BasicLink* firstChild = nullptr;
    BasicLink* lastChild = nullptr;
    BasicLink* parent = nullptr;
    bool bRemoved = false;
    bool bHidden = false;
};

// Walks one node's children; see the flags. The node yielded last is destroyed
// when the next one is asked for, if it was marked removed meanwhile.
class BasicLinkIterator {
public:
    enum { ITER_BACKWARDS = 1, ITER_DELETE_REMOVED = 2, ITER_INCLUDE_HIDDEN = 4 };

    BasicLinkIterator(BasicLink* container, int flags);
    BasicLink* next();

    bool bDone = false;
    BasicLink* current = nullptr;
    int flags = 0;
    BasicLink* container = nullptr;
    BasicLink* upcoming = nullptr;
};
