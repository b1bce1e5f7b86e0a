#pragma once
#include "engine/NetRole.h"
#include "game/GameController.h"
#include "support/WaveSessionFixture.h"
#include "waves/Wave.h"
#include <map>
#include <typeinfo>
#include <vector>

// The session of the wave tests of the middle and late planets, with the
// look-ups they share.
class MidPlanetWaveFixture : public WaveSessionFixture {
protected:
    static constexpr int SECOND = 64;

    // No wingman: its shots would thin the formations whose places are measured.
    void SetUp() override
    {
        WaveSessionFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        onServer([&] {
            gc->bWingmanEnabled = false;
            gc->rpc_local_removeGunship();
        });
        seen->bWingmanEnabled = false;
        frame();
    }

    // Objects of that kind on the machine, oldest first; with bExact only
    // those of that very class.
    template <class T> static std::vector<T*> made(const NetRole& role, bool bExact = false)
    {
        std::map<int, T*> byId;
        for (const auto& [id, object] : role.objectMap) {
            auto* found = dynamic_cast<T*>(object);
            if (found && (!bExact || typeid(*object) == typeid(T)))
                byId[id] = found;
        }
        std::vector<T*> list;
        for (const auto& [id, found] : byId)
            list.push_back(found);
        return list;
    }
    // The same object on the client.
    template <class T> T* onClient(T* object) const
    {
        return dynamic_cast<T*>(client->findObject(object->objectUID));
    }
    // Half the play field's width and height on the client.
    float halfWidth() const
    {
        FloatRect field = seen->getPlayfieldRect();
        return 0.5f * (field.x1 - field.x0);
    }
    float halfHeight() const
    {
        FloatRect field = seen->getPlayfieldRect();
        return 0.5f * (field.y0 - field.y1);
    }
    void seconds(double s)
    {
        for (int i = 0; i < static_cast<int>(s * SECOND); ++i)
            frame();
    }
    // Up to the frame that builds the wave, and that frame.
    void buildWave(int index)
    {
        onServer([&] {
            gc->rpc_local_setWave(index);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        runUntil([&] { return gc->state == GameController::STATE_WAVE_LAUNCH; }, SECOND * 10);
        runUntil([&] { return gc->state != GameController::STATE_WAVE_LAUNCH; }, SECOND * 10);
        frame();
    }
    void finishWave()
    {
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
    // The server kills the enemy outright, hit after hit where its kind caps a hit.
    void kill(Enemy* enemy)
    {
        onServer([&] {
            for (int i = 0; i < 100 && !enemy->bRemoved && enemy->hitPoints > 0; ++i)
                enemy->damage(nullptr, 1 << 24, 0, enemy->position.x, enemy->position.y, 0.0f, nullptr);
        });
    }
};
