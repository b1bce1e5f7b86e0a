/*
 * Declares only static methods, each taking a SpriteSheet by non-const reference and returning
 * nothing, so whatever a method produces has to reach the caller through that sheet. The class
 * holds no state of its own, so nothing passes from one of these calls to another through the
 * class.
 */
#pragma once
#include "SpriteSheet.h"

// Pictures of the menus, the HUD and the system screens.
class GuiArt {
public:
    static void progressBar(SpriteSheet& s);
    static void mousePointer(SpriteSheet& s);
    static void studioLogo(SpriteSheet& s);
    static void channelLogo(SpriteSheet& s);
    static void languageFlags(SpriteSheet& s);
    static void autoConfigure(SpriteSheet& s);
    static void networkPredictor(SpriteSheet& s);
    static void crosshair(SpriteSheet& s);
    static void pushpin(SpriteSheet& s);
    static void ladder(SpriteSheet& s);
    static void mapMarker(SpriteSheet& s);
    static void dock(SpriteSheet& s);
    static void debugCircle(SpriteSheet& s);
    static void debugGroup(SpriteSheet& s);
    static void titleLogo(SpriteSheet& s);
    static void editBox(SpriteSheet& s);
    static void button(SpriteSheet& s);
    static void panel(SpriteSheet& s);
    static void speechBubble(SpriteSheet& s);
    static void scoreboard(SpriteSheet& s);
    static void hud(SpriteSheet& s);
    static void hudDestruction(SpriteSheet& s);
    static void hudHeat(SpriteSheet& s);
    static void percentageBar(SpriteSheet& s);
    static void progressBoss(SpriteSheet& s);
    static void medals(SpriteSheet& s);
    static void keyIcon(SpriteSheet& s);
};
