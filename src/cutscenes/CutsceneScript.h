#pragma once
#include "cutscenes/ContextCutscene.h"
#include "engine/Vector3.h"
#include <span>
#include <string>

class Renderable;
class ShipModel360;
class ShipModel360Classic;
class Starfield;

// The timed one-shot events of a story page as a table, one row per event in
// the order the page lists them: captions, the hero's and the companion's
// lines (texts by their ids in the text table), sounds, the closing
// rings, a fade of the music, the end, and cues that the page acts on itself.
// A row fires in the one tick whose step reaches its time; the rows that one
// long tick passes fire in table order. Beside the table, the few things
// every page builds and computes the same way.
class CutsceneScript {
public:
    enum Kind { CAPTION, HERO, HERO_LEFT, COMPANION, COMPANION_LEFT, SOUND, RINGS, FADE_MUSIC, END, CUE };

    struct Event {
        double time;
        Kind kind;
        // The sound's catalogue name.
        const char* key;
        double duration;
        int cue;
        // The text of a caption or a line.
        int textId;
    };

    static constexpr Event caption(double time, int textId, double duration)
    {
        return {time, CAPTION, nullptr, duration, 0, textId};
    }
    // Lines in bubbles that extend to the speaker's right.
    static constexpr Event hero(double time, int textId, double duration)
    {
        return {time, HERO, nullptr, duration, 0, textId};
    }
    static constexpr Event companion(double time, int textId, double duration)
    {
        return {time, COMPANION, nullptr, duration, 0, textId};
    }
    // Lines in bubbles mirrored to the speaker's left.
    static constexpr Event heroLeft(double time, int textId, double duration)
    {
        return {time, HERO_LEFT, nullptr, duration, 0, textId};
    }
    // A sound of the catalogue, once.
    static constexpr Event sound(double time, const char* name) { return {time, SOUND, name, 0.0, 0, 0}; }
    // The rings close over the page.
    static constexpr Event rings(double time) { return {time, RINGS, nullptr, 0.0, 0, 0}; }
    // The current music fades to silence over seconds and is current no more.
    static constexpr Event fadeMusic(double time, double seconds) { return {time, FADE_MUSIC, nullptr, seconds, 0, 0}; }
    // The page raises its done flag.
    static constexpr Event end(double time) { return {time, END, nullptr, 0.0, 0, 0}; }
    static constexpr Event cue(double time, int cue) { return {time, CUE, nullptr, 0.0, cue, 0}; }

    // Fires the events whose time this tick reaches; a cue goes to onCue.
    template <class OnCue>
    static void run(ContextCutscene& scene, std::span<const Event> events, double t, double dt, OnCue&& onCue)
    {
        for (const Event& event : events) {
            if (!ContextCutscene::isTime(event.time, t, dt))
                continue;
            if (event.kind == CUE)
                onCue(event.cue);
            else
                fire(scene, event);
        }
    }

    // Every kind of event but a cue.
    static void fire(ContextCutscene& scene, const Event& event);
    // The text of an id in the current language.
    static std::string text(int textId);

    // The eased point from one point to another at u, limited to 0..1 first.
    static Vector3 between(const Vector3& from, const Vector3& to, float u, int easing);
    // How far t has come through the window that starts at t0 and lasts
    // length seconds: 0 at its start, 1 at its end.
    static float progress(double t, double t0, double length);

    // A normal starfield of the style (0 blue, 1 red, 2 green, 3 cyan),
    // appended to the layer.
    static Starfield* addStarfield(QelBase& layer, int style);
    // The sun of the home system at a point, white with a half-clear orange
    // corona, appended to the layer.
    static void addHomeSun(QelBase& layer, float x, float y);
    // A plain picture of a sheet's sub-image at a point, scaled alike in x
    // and y; not yet added anywhere.
    static Renderable* newPicture(const char* sheet, int index, const Vector3& at, float scale = 1.0f);
    // A hero of the classic look at a point, its thrust at a value and, with
    // a speed above 0, changing at that share per second (else the model's
    // own); not yet added anywhere.
    static ShipModel360Classic* newHero(const Vector3& at, float thrustValue, float thrustSpeed = 0.0f);
    // The size of a ship falling into a hole at the share u of its fall,
    // 1 - u^2: it reaches nothing only in the limit.
    static float shrunk(double u);
    // A ship tumbling out of a hole at the share u of its way: it eases out
    // from one point to the other, grows from nothing and spins six times,
    // slower and slower, to rest nose right.
    static void tumble(ShipModel360& ship, float u, const Vector3& from, const Vector3& to);
    // A ship turning about in half a second from the start: nose right to nose
    // left, or with bBack from nose left to nose right; nothing outside it.
    static void turnAbout(ShipModel360* ship, double t, double start, bool bBack);
    // Unlinks and deletes the scene's hero, which leaves the scene without one.
    static void deleteHero(ContextCutscene& scene);
    // Points in units of the half screen: (x w, y h, z).
    static Vector3 screens(float x, float y, float z = 0.0f);
};
