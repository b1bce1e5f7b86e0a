#pragma once
#include "engine/ObjectPointer.h"
#include "engine/QelBase.h"

// A reference to an object as a node of a list: the controller's volume lists
// and the link groups hold these. The pointer empties itself when the object
// dies; the node stays until its list discards it.
class ObjectLinkNode : public QelBase {
public:
    explicit ObjectLinkNode(QelBase* object = nullptr);

    QelBase* get() const { return target.get(); }
    // The target of the list's first node; null without nodes and when that
    // node's object has died.
    static QelBase* firstTarget(const QelBase& list);
    // Marks every node of the list whose object has died as removed.
    static void markDeadLinks(QelBase& list);
    // Marks the dead nodes and discards every marked node of the list; not
    // while a walk of the list is under way.
    static void discardDeadLinks(QelBase& list);

    ObjectPointer target{this};
};
