#pragma once
#include "engine/QelBase.h"

// A replicated list of references to other objects: its children are
// ObjectLinkNodes. Owners hold the group by value and pass it their network
// copy; a link whose object has died stays, pointing at nothing.
class ChildGroup : public QelBase {
public:
    ChildGroup() = default;
    ~ChildGroup() override = default;

    // Whether links follow, then the live linked objects as object ids up to a
    // null one. Reading appends a link per id, to nothing for an id this
    // machine does not know; the links the group had stay.
    void netCopy(Packet* packet) override;
};
