#pragma once
#include "engine/ObjectPointer.h"
#include "engine/Renderable.h"
#include "engine/Vector3.h"
#include <cstdint>

class PlayerInfo;
class SavePacket;
class Satellite;

// A docking point of a ship: it follows the ship at its offset, turned with
// the scroll angle, lights up while a free satellite can dock here, and ticks
// and draws the satellite it holds. An outer dock takes a satellite only once
// its inner (parent) dock holds one.
class Dock : public Renderable {
public:
    enum DisplayState { DISPLAY_HIDDEN = 1, DISPLAY_FREE = 2, DISPLAY_HIGHLIGHTED = 3 };
    // How fast a highlighted dock spins, radians per second.
    static constexpr float SPIN_RATE = 2.0f;

    Dock();
    // Destroys the satellite it holds.
    ~Dock() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The dock, then its satellite.
    void render() override;
    // The Renderable part; kind; owner and parent; offset x and y; satellite;
    // display state; disabled bit.
    void netCopy(Packet* packet) override;

    // The dock's index, then its satellite as an object reference (the whole
    // satellite the first time). Reading accepts only a satellite that was
    // saved in this dock, and keeps it aside until the whole saved game is
    // read; anything else fails the packet.
    virtual void serializeSavegame(bool bPlanetSave, SavePacket& packet);
    // After reading: the satellite read replaces the one held when the saved
    // game was accepted, and is let go otherwise.
    void takeSavedSatellite(bool bAccepted);
    virtual void local_setup(int newKind, PlayerInfo* owner, Dock* parent, float x, float y, float z);
    // Throws out the satellite held, if any, then docks the new one (or none).
    virtual void local_setSatellite(Satellite* newSatellite);
    virtual void local_setDisabled(bool bValue) { bDisabled = bValue; }

    bool canAccept(const Satellite* candidate) const;
    // Local look only: hidden, free or highlighted.
    void setState(int newState);
    Satellite* getSatellite() const;
    Dock* getParentDock() const;
    PlayerInfo* getOwnerPlayer() const;
    // Where the dock sits in the play field: its offset turned by the scroll
    // angle around the owner's steered position.
    Vector3 placement() const;

    void rpc_local_setup(int newKind, PlayerInfo* owner, Dock* parent, float x, float y, float z);
    void rpc_local_setSatellite(Satellite* newSatellite);
    void rpc_local_setDisabled(bool bValue);

    static const RuntimeClassRecord classRecord;

    int32_t kind = 0;
    ObjectPointer ownerPlayer{this};
    ObjectPointer parentDock{this};
    Vector3 offset;
    ObjectPointer satellite{this};
    ObjectPointer savedSatellite{this};
    int32_t displayState = DISPLAY_HIDDEN;
    bool bDisabled = false;

private:
    void destroySatellite();
    // Points at the satellite and keeps it while nothing else owns it.
    void hold(Satellite* held);
    // An empty dock may take the satellite a copy names: one without a parent
    // or another dock, and not above this dock in the tree.
    bool canHoldCopied(Satellite* candidate) const;
};
