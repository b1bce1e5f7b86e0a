#pragma once
#include "effects/ContextOverlay.h"
#include "engine/TypedPointer.h"
#include <memory>
#include <vector>

// The overlay that plays a story beat: the pages of its stack type (1 to 13)
// one after another over the frozen game, each skipped by a click or the fire
// key. Only client copies build pages; they are local to each machine.
class OverlayStack : public ContextOverlay {
public:
    OverlayStack();
    ~OverlayStack() override;
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The default copy, then the stack type.
    void netCopy(Packet* packet) override;
    // Builds the pages on client copies and covers the screen with the rings.
    void netPostReplicate() override;
    // The current page leaves, and the music fades out.
    void onExit(bool bFinished) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;
    virtual void local_setType(int type);
    void rpc_local_setType(int type);

    int stackType = 0;
    // The page entered last; not owned, and empty once that page is gone.
    TypedPointer<Context> pCurrentPage{this};
    // The pages still to show; the first is the current one.
    std::vector<std::unique_ptr<Context>> pages;

private:
    bool isSkipPressed() const;
};
