#pragma once
#include "engine/NetRole.h"
#include "engine/ServerScope.h"
#include "engine/Vector3.h"
#include "player/Bullet.h"

class GameObject;
class Skin;

// What the enemy beams that hang from an anchor (the electric arcs and the
// tapers) do alike: the launch on every machine, the step of a life that
// fades in, hits while full and fades out, and the change of picture. Each
// beam class keeps its own anchor, life, hum, loop sound and findTarget.
class AnchoredBeam {
public:
    // The launch on every machine: no owner, the anchor the beam goes with,
    // the point, the picture turned to the heading and scaled, the life's rate
    // and fade, and the hum at its frequency, fading in as the beam does.
    template <class Beam>
    static void launch(Beam& beam, GameObject* anchor, const Vector3& at, float heading, float scale, float rate,
                       float fade, float humFrequency)
    {
        beam.anchor.set(anchor);
        beam.launchEnemyShot(at, heading);
        beam.setScale(scale);
        beam.updateVisual();
        beam.life.rate = rate;
        beam.life.fade = fade;
        beam.soundLoop.play(beam.loopSound, at.x, at.y, at.z, humFrequency, beam.life.fadeSeconds());
    }

    // Moves the life on. The server hits the first target the beam finds while
    // it is full, removes the beam at its end or once its anchor is gone, and
    // is done with the step (true); a client stops the hum as the fade-out
    // begins and goes on to draw (false).
    template <class Beam> static bool step(Beam& beam, double dt)
    {
        bool bFadingOut = beam.life.advance(dt);
        NetRole* role = theRole();
        if (role && role->isServer()) {
            ServerScope server;
            if (beam.life.isFull())
                if (CollisionVolume* target = beam.findTarget(Bullet::targetList(false)))
                    beam.rpc_local_hit(target);
            if (beam.life.isOver() || !beam.anchor.get())
                beam.remove();
            return true;
        }
        if (bFadingOut)
            beam.soundLoop.stop(beam.life.fadeSeconds());
        return false;
    }

    // The new skin, made for the beam, in place of the one it owned.
    static void wearSkin(Bullet& beam, Skin* skin);
};
