#pragma once
#include "engine/QelBase.h"

// A container of parts that an owner keeps by pointer and ends itself (a
// ship's weapon and launcher). Outside data may neither move its children
// elsewhere (BasicLink::adoptChild refuses) nor delete one alone
// (RootObject::local_netDelete refuses); they go with their owner.
class PartHolder : public QelBase {
public:
    // The node is a child of a part holder.
    static bool isHeldPart(const BasicLink* node);
};
