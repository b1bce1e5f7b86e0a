#pragma once
#include "engine/QelBase.h"

// A container of parts that an owner keeps by pointer and ends itself (a
// ship's weapon and launcher). Outside data may neither move its children
// elsewhere (BasicLink::adoptChild refuses), take them from it
// (QelBase::local_removeChild refuses) nor delete one alone
// (RootObject::local_netDelete and QelBase::local_deleteChildren refuse); they
// go with their owner. The same holds for an object that an owner keeps
// through a holding TypedPointer wherever it stands in the tree (a
// controller's contexts and layers).
class PartHolder : public QelBase {
public:
    // The node is a child of a part holder, or a holding pointer points at it.
    static bool isHeldPart(const BasicLink* node);
};
