#pragma once
#include "game/GameObject.h"
#include "support/GameRoles.h"
#include <utility>
#include <vector>

class MotionSequencer;

// A game object that is moved by a sequencer and notes the shots it is asked
// to fire, as an enemy would send them.
class MotionDrone : public GameObject {
public:
    MotionSequencer* getMotionSequencer() override { return sequencer; }
    void fireShot(const Vector3& position, int shotType) override { shots.push_back({position, shotType}); }

    struct Shot {
        Vector3 position;
        int type;
    };
    MotionSequencer* sequencer = nullptr;
    std::vector<Shot> shots;
};

// Game roles with drones driven by motion sequencers on the server and the
// client, run frame by frame: the server's pass, its calls delivered, then
// the client's pass.
class MotionRoles : public GameRoles {
protected:
    void SetUp() override;
    void TearDown() override;

    // A drone on each side with its sequencer, targeted on every machine.
    std::pair<MotionDrone*, MotionDrone*> addDrone();
    // The same new segment on both machines under one id, as replicated code
    // makes them; the server is current afterwards.
    template <class Kind> std::pair<Kind*, Kind*> newTwins()
    {
        toClient();
        use(*server);
        auto* onServer = new Kind;
        server->registerObject(onServer, 0);
        server->outgoingPacket.clear();
        auto* onClient = new Kind;
        client->registerObject(onClient, onServer->objectUID);
        client->nextObjectUID = server->nextObjectUID;
        return {onServer, onClient};
    }
    // One frame of the given length on both machines.
    void frame(double dt);
    void frames(int count, double dt)
    {
        for (int i = 0; i < count; ++i)
            frame(dt);
    }

    std::vector<std::pair<MotionDrone*, MotionDrone*>> drones;
    double time = 0.0;

private:
    void discard(NetRole& role, MotionSequencer* sequencer);
};
