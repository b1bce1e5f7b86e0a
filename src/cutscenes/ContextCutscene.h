#pragma once
#include "engine/ContextBlender.h"
#include <string>

class MessageArea;
class Sound;
class MovingCamera;
class ShipModel360;
class SoundStream;

// The base of every story page: a scene layer of backdrops, props and speech
// bubbles seen through a moving camera, a caption layer in screen space over
// it, and a script that subclasses run on the page's own clock. A page ends
// itself: it closes the ring transition and, two seconds later, raises its
// done flag. Nothing of a scene is replicated.
class ContextCutscene : public ContextBlender {
public:
    // Screen-space anchor of the captions above the bottom edge.
    static constexpr float CAPTION_RISE = 10.0f;
    static constexpr float CAPTION_WIDTH_SHARE = 0.9f;
    static constexpr float BUBBLE_OFFSET = 20.0f;
    // Bubbles stay this far inside the visible edges.
    static constexpr float BUBBLE_MARGIN = 5.0f;

    ContextCutscene();
    ~ContextCutscene() override;

    // Switches to the page's own music, when it has one.
    void onEnter(bool bFirstTime) override;

    // Queues a camera move to (x, y) at the camera's depth; it starts at once
    // from wherever the camera is then.
    void addSlideCamera(float x, float y, double duration, int easing);
    // Places the camera at once and drops every queued move.
    void setCameraPosition(float x, float y);
    void showCaption(const std::string& text, double duration);
    // A bubble carried by the speaker, mirrored to its left with bLeft, and
    // narrowed so that it stays on screen. Nothing without a speaker.
    void showSpeechBubble(ShipModel360* speaker, const std::string& text, double duration, bool bLeft);
    // A bubble of the hero or the companion with its beep; nothing at all while
    // that ship is absent.
    void heroSays(const std::string& text, double duration, bool bLeft);
    void companionSays(const std::string& text, double duration, bool bLeft);
    // A bubble that stands still at x, y, extending to the left with its tail
    // pointing right, in the companion's look with bCompanion, and its beep.
    void showStandingBubble(float x, float y, const std::string& text, double duration, bool bCompanion);

    // A one-shot event at time T fires in exactly one tick: the one whose step
    // reaches T (never a tick of no time).
    static bool isTime(double T, double t, double dt) { return dt > 0.0 && t >= T && t - dt < T; }
    // An ongoing action of the window T0 <= t < T1.
    static bool isDuring(double T0, double T1, double t) { return t >= T0 && t < T1; }
    // The ending of a page: the rings close ringLead seconds before endTime and
    // the done flag rises at endTime. True in the tick in which the rings close.
    bool playEnding(double endTime, double ringLead, double t, double dt);
    // Half the screen's width and height in whole units.
    static int halfWidth();
    static int halfHeight();
    // The text of an id in the current language.
    static std::string text(int id);
    // Gives the ring transition its target level: 1 closes it over the screen.
    static void setRingTarget(float target);
    // Plays a sound of the catalogue once.
    static void playSound(const char* name);
    // A sound of the catalogue; a missing one is fatal.
    static Sound* sound(const char* name);
    // Slides the current music's volume; at 0 the music is forgotten.
    static void fadeMusic(float volume, double seconds);
    // The point at the share u (limited to 0..1) of the way, along the camera
    // moves' easing curve.
    static Vector3 eased(const Vector3& from, const Vector3& to, double u, int easing);

    MovingCamera* camera() const;

    SoundStream* pMusic = nullptr;
    QelBase* pSceneLayer = nullptr;
    Context* pCaptionLayer = nullptr;
    ShipModel360* pHero = nullptr;
    ShipModel360* pCompanion = nullptr;
    MessageArea* pCaption = nullptr;

    // The width limit of a bubble anchored at x that extends right, or left
    // with bLeft: a third of the screen, less near the edge.
    float bubbleWidth(float anchorX, bool bLeft) const;
};
