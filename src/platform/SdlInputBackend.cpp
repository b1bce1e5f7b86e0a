/*
 * Turns SDL keyboard, mouse and game-controller input into fixed-layout records. An event watch
 * registered by the constructor sees every event SDL queues and keeps a 256-entry key array and
 * the mouse deltas, wheel and button bytes current; readKeyboard copies the key array out. Key
 * entries are indexed by codes from a compile-time scancode table and hold 0x80 while down. Motion
 * and wheel accumulate only while bMouseCaptured is set, and releaseMouse clears it. openJoystick
 * opens a controller on demand, and readJoystick polls it directly rather than through events.
 */
#include "platform/SdlInputBackend.h"
#include "engine/KeyCode.h"
#include <SDL.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {
// SDL scancodes and the key codes they stand for. Keys of the same place on the
// keyboard share a code (the ISO hash key is the backslash key). Named keys with
// no SDL scancode: DIK_AT, DIK_COLON, DIK_UNDERLINE, DIK_KANJI, DIK_STOP, DIK_AX,
// DIK_UNLABELED, DIK_ABNT_C2, DIK_WAKE.
constexpr std::pair<SDL_Scancode, int> SCANCODE_TABLE[] = {
    {SDL_SCANCODE_ESCAPE,         DIK_ESCAPE},
    {SDL_SCANCODE_1,              DIK_1},
    {SDL_SCANCODE_2,              DIK_2},
    {SDL_SCANCODE_3,              DIK_3},
    {SDL_SCANCODE_4,              DIK_4},
    {SDL_SCANCODE_5,              DIK_5},
    {SDL_SCANCODE_6,              DIK_6},
    {SDL_SCANCODE_7,              DIK_7},
    {SDL_SCANCODE_8,              DIK_8},
    {SDL_SCANCODE_9,              DIK_9},
    {SDL_SCANCODE_0,              DIK_0},
    {SDL_SCANCODE_MINUS,          DIK_MINUS},
    {SDL_SCANCODE_EQUALS,         DIK_EQUALS},
    {SDL_SCANCODE_BACKSPACE,      DIK_BACK},
    {SDL_SCANCODE_TAB,            DIK_TAB},
    {SDL_SCANCODE_Q,              DIK_Q},
    {SDL_SCANCODE_W,              DIK_W},
    {SDL_SCANCODE_E,              DIK_E},
    {SDL_SCANCODE_R,              DIK_R},
    {SDL_SCANCODE_T,              DIK_T},
    {SDL_SCANCODE_Y,              DIK_Y},
    {SDL_SCANCODE_U,              DIK_U},
    {SDL_SCANCODE_I,              DIK_I},
    {SDL_SCANCODE_O,              DIK_O},
    {SDL_SCANCODE_P,              DIK_P},
    {SDL_SCANCODE_LEFTBRACKET,    DIK_LBRACKET},
    {SDL_SCANCODE_RIGHTBRACKET,   DIK_RBRACKET},
    {SDL_SCANCODE_RETURN,         DIK_RETURN},
    {SDL_SCANCODE_LCTRL,          DIK_LCONTROL},
    {SDL_SCANCODE_A,              DIK_A},
    {SDL_SCANCODE_S,              DIK_S},
    {SDL_SCANCODE_D,              DIK_D},
    {SDL_SCANCODE_F,              DIK_F},
    {SDL_SCANCODE_G,              DIK_G},
    {SDL_SCANCODE_H,              DIK_H},
    {SDL_SCANCODE_J,              DIK_J},
    {SDL_SCANCODE_K,              DIK_K},
    {SDL_SCANCODE_L,              DIK_L},
    {SDL_SCANCODE_SEMICOLON,      DIK_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE,     DIK_APOSTROPHE},
    {SDL_SCANCODE_GRAVE,          DIK_GRAVE},
    {SDL_SCANCODE_LSHIFT,         DIK_LSHIFT},
    {SDL_SCANCODE_BACKSLASH,      DIK_BACKSLASH},
    {SDL_SCANCODE_NONUSHASH,      DIK_BACKSLASH},
    {SDL_SCANCODE_Z,              DIK_Z},
    {SDL_SCANCODE_X,              DIK_X},
    {SDL_SCANCODE_C,              DIK_C},
    {SDL_SCANCODE_V,              DIK_V},
    {SDL_SCANCODE_B,              DIK_B},
    {SDL_SCANCODE_N,              DIK_N},
    {SDL_SCANCODE_M,              DIK_M},
    {SDL_SCANCODE_COMMA,          DIK_COMMA},
    {SDL_SCANCODE_PERIOD,         DIK_PERIOD},
    {SDL_SCANCODE_SLASH,          DIK_SLASH},
    {SDL_SCANCODE_RSHIFT,         DIK_RSHIFT},
    {SDL_SCANCODE_KP_MULTIPLY,    DIK_MULTIPLY},
    {SDL_SCANCODE_LALT,           DIK_LMENU},
    {SDL_SCANCODE_SPACE,          DIK_SPACE},
    {SDL_SCANCODE_CAPSLOCK,       DIK_CAPITAL},
    {SDL_SCANCODE_F1,             DIK_F1},
    {SDL_SCANCODE_F2,             DIK_F2},
    {SDL_SCANCODE_F3,             DIK_F3},
    {SDL_SCANCODE_F4,             DIK_F4},
    {SDL_SCANCODE_F5,             DIK_F5},
    {SDL_SCANCODE_F6,             DIK_F6},
    {SDL_SCANCODE_F7,             DIK_F7},
    {SDL_SCANCODE_F8,             DIK_F8},
    {SDL_SCANCODE_F9,             DIK_F9},
    {SDL_SCANCODE_F10,            DIK_F10},
    {SDL_SCANCODE_NUMLOCKCLEAR,   DIK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK,     DIK_SCROLL},
    {SDL_SCANCODE_KP_7,           DIK_NUMPAD7},
    {SDL_SCANCODE_KP_8,           DIK_NUMPAD8},
    {SDL_SCANCODE_KP_9,           DIK_NUMPAD9},
    {SDL_SCANCODE_KP_MINUS,       DIK_SUBTRACT},
    {SDL_SCANCODE_KP_4,           DIK_NUMPAD4},
    {SDL_SCANCODE_KP_5,           DIK_NUMPAD5},
    {SDL_SCANCODE_KP_6,           DIK_NUMPAD6},
    {SDL_SCANCODE_KP_PLUS,        DIK_ADD},
    {SDL_SCANCODE_KP_1,           DIK_NUMPAD1},
    {SDL_SCANCODE_KP_2,           DIK_NUMPAD2},
    {SDL_SCANCODE_KP_3,           DIK_NUMPAD3},
    {SDL_SCANCODE_KP_0,           DIK_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD,      DIK_DECIMAL},
    {SDL_SCANCODE_NONUSBACKSLASH, DIK_OEM_102},
    {SDL_SCANCODE_F11,            DIK_F11},
    {SDL_SCANCODE_F12,            DIK_F12},
    {SDL_SCANCODE_F13,            DIK_F13},
    {SDL_SCANCODE_F14,            DIK_F14},
    {SDL_SCANCODE_F15,            DIK_F15},
    {SDL_SCANCODE_INTERNATIONAL2, DIK_KANA},
    {SDL_SCANCODE_INTERNATIONAL1, DIK_ABNT_C1},
    {SDL_SCANCODE_INTERNATIONAL4, DIK_CONVERT},
    {SDL_SCANCODE_INTERNATIONAL5, DIK_NOCONVERT},
    {SDL_SCANCODE_INTERNATIONAL3, DIK_YEN},
    {SDL_SCANCODE_KP_EQUALS,      DIK_NUMPADEQUALS},
    {SDL_SCANCODE_KP_EQUALSAS400, DIK_NUMPADEQUALS},
    {SDL_SCANCODE_AUDIOPREV,      DIK_PREVTRACK},
    {SDL_SCANCODE_AUDIONEXT,      DIK_NEXTTRACK},
    {SDL_SCANCODE_KP_ENTER,       DIK_NUMPADENTER},
    {SDL_SCANCODE_RCTRL,          DIK_RCONTROL},
    {SDL_SCANCODE_MUTE,           DIK_MUTE},
    {SDL_SCANCODE_AUDIOMUTE,      DIK_MUTE},
    {SDL_SCANCODE_CALCULATOR,     DIK_CALCULATOR},
    {SDL_SCANCODE_AUDIOPLAY,      DIK_PLAYPAUSE},
    {SDL_SCANCODE_AUDIOSTOP,      DIK_MEDIASTOP},
    {SDL_SCANCODE_VOLUMEDOWN,     DIK_VOLUMEDOWN},
    {SDL_SCANCODE_VOLUMEUP,       DIK_VOLUMEUP},
    {SDL_SCANCODE_AC_HOME,        DIK_WEBHOME},
    {SDL_SCANCODE_KP_COMMA,       DIK_NUMPADCOMMA},
    {SDL_SCANCODE_KP_DIVIDE,      DIK_DIVIDE},
    {SDL_SCANCODE_PRINTSCREEN,    DIK_SYSRQ},
    {SDL_SCANCODE_SYSREQ,         DIK_SYSRQ},
    {SDL_SCANCODE_RALT,           DIK_RMENU},
    {SDL_SCANCODE_PAUSE,          DIK_PAUSE},
    {SDL_SCANCODE_HOME,           DIK_HOME},
    {SDL_SCANCODE_UP,             DIK_UP},
    {SDL_SCANCODE_PAGEUP,         DIK_PRIOR},
    {SDL_SCANCODE_LEFT,           DIK_LEFT},
    {SDL_SCANCODE_RIGHT,          DIK_RIGHT},
    {SDL_SCANCODE_END,            DIK_END},
    {SDL_SCANCODE_DOWN,           DIK_DOWN},
    {SDL_SCANCODE_PAGEDOWN,       DIK_NEXT},
    {SDL_SCANCODE_INSERT,         DIK_INSERT},
    {SDL_SCANCODE_DELETE,         DIK_DELETE},
    {SDL_SCANCODE_LGUI,           DIK_LWIN},
    {SDL_SCANCODE_RGUI,           DIK_RWIN},
    {SDL_SCANCODE_APPLICATION,    DIK_APPS},
    {SDL_SCANCODE_POWER,          DIK_POWER},
    {SDL_SCANCODE_SLEEP,          DIK_SLEEP},
    {SDL_SCANCODE_AC_SEARCH,      DIK_WEBSEARCH},
    {SDL_SCANCODE_AC_BOOKMARKS,   DIK_WEBFAVORITES},
    {SDL_SCANCODE_AC_REFRESH,     DIK_WEBREFRESH},
    {SDL_SCANCODE_STOP,           DIK_WEBSTOP},
    {SDL_SCANCODE_AC_STOP,        DIK_WEBSTOP},
    {SDL_SCANCODE_AC_FORWARD,     DIK_WEBFORWARD},
    {SDL_SCANCODE_AC_BACK,        DIK_WEBBACK},
    {SDL_SCANCODE_COMPUTER,       DIK_MYCOMPUTER},
    {SDL_SCANCODE_MAIL,           DIK_MAIL},
    {SDL_SCANCODE_MEDIASELECT,    DIK_MEDIASELECT},
};

// Expands the pair table into a direct array indexed by scancode, built at compile time. Scancodes
// absent from the table stay 0, which means no key. Each code is narrowed to uint8_t, so only
// codes below 256 survive the cast unchanged. Where two scancodes share a code, both write the
// same value, so the table's order does not matter.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> buildScancodeLookup()
{
    std::array<uint8_t, SDL_NUM_SCANCODES> lookup{};
    for (const auto& [scancode, code] : SCANCODE_TABLE)
        lookup[scancode] = static_cast<uint8_t>(code);
    return lookup;
}

// Being constexpr, the lookup costs nothing at start-up.
constexpr auto SCANCODE_LOOKUP = buildScancodeLookup();

// Controller buttons in the order a driver of the usual pads numbers them.
constexpr SDL_GameControllerButton BUTTON_ORDER[] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_GUIDE,      SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1,    SDL_CONTROLLER_BUTTON_PADDLE2,    SDL_CONTROLLER_BUTTON_PADDLE3,
    SDL_CONTROLLER_BUTTON_PADDLE4,    SDL_CONTROLLER_BUTTON_TOUCHPAD,
};

// Mouse buttons: left, right, middle, first extra.
int mouseButtonIndex(uint8_t sdlButton)
{
    // Any other button, such as the second extra one, gives -1, and handleEvent ignores it.
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    default: return -1;
    }
}

double stickPosition(SDL_GameController* controller, SDL_GameControllerAxis axis)
{
    // SDL axes run from -32768 to 32767, so the most negative reading divides to about -1.00003.
    // The clamp keeps the result within -1 to 1.
    return std::clamp(SDL_GameControllerGetAxis(controller, axis) / 32767.0, -1.0, 1.0);
}

int32_t scaledAxis(SDL_GameController* controller, SDL_GameControllerAxis axis)
{
    // Truncates toward zero on a scale of -1000 to 1000. For example, a raw 16384 gives 0.500015
    // and then 500. Triggers read from 0 up, so they give 0 to 1000.
    return static_cast<int32_t>(stickPosition(controller, axis) * 1000.0);
}

// The directional pad as a hat: hundredths of a degree clockwise from up.
uint32_t dpadHat(SDL_GameController* controller)
{
    // Subtracting one held flag from another gives -1, 0 or 1 per axis, so opposite buttons held
    // together cancel to 0.
    auto held = [controller](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(controller, b) != 0; };
    int dx = held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    int dy = held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) - held(SDL_CONTROLLER_BUTTON_DPAD_UP);
    // Indexed by (dy + 1) * 3 + (dx + 1).
    constexpr uint32_t HATS[9] = {31500, 0, 4500, 27000, 0xFFFFFFFFu, 9000, 22500, 18000, 13500};
    // With up and right held, dx is 1 and dy is -1, so the index is 0*3+2 = 2 and the result is
    // 4500 (45 degrees). With nothing held, or only opposites, the index is 4 and the result is
    // the all-ones entry rather than an angle.
    return HATS[(dy + 1) * 3 + (dx + 1)];
}
}

int SdlInputBackend::keyCodeOfScancode(int scancode)
{
    // Negative or too-large scancodes return 0 instead of reading past the lookup array.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return 0;
    return SCANCODE_LOOKUP[scancode];
}

// SDL keeps the raw this pointer for the watch, so the object must stay at this address until the
// destructor removes it. The watch runs as events are queued, whoever later takes them with
// SDL_PollEvent, so input state stays current while the window drains the queue.
SdlInputBackend::SdlInputBackend(SDL_Window* w) : window(w) { SDL_AddEventWatch(&SdlInputBackend::watchEvent, this); }

SdlInputBackend::~SdlInputBackend()
{
    // The watch is removed first so that no event reaches a half-destroyed object.
    SDL_DelEventWatch(&SdlInputBackend::watchEvent, this);
    closeJoystick();
    if (bMouseCaptured)
        SDL_SetRelativeMouseMode(SDL_FALSE);
    // The subsystem is quit only if openJoystick started it; one started elsewhere is left
    // running.
    if (bControllerSystemStarted)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlInputBackend::watchEvent(void* self, SDL_Event* event)
{
    // SDL ignores an event watch's return value.
    static_cast<SdlInputBackend*>(self)->handleEvent(*event);
    return 0;
}

void SdlInputBackend::handleEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Code 0 (unmapped) is skipped. Scancodes that share a code share one entry, so releasing
        // either one clears it.
        if (int code = keyCodeOfScancode(e.key.keysym.scancode))
            keys[code] = e.type == SDL_KEYDOWN ? 0x80 : 0x00;
        break;
    case SDL_MOUSEMOTION:
        if (bMouseCaptured) {
            // Deltas are added, not replaced, so several motion events between reads sum.
            mouse.x += e.motion.xrel;
            mouse.y += e.motion.yrel;
        }
        break;
    case SDL_MOUSEWHEEL:
        if (bMouseCaptured)
            mouse.wheel += e.wheel.y * 120 * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Buttons are tracked whether or not the mouse is captured, unlike motion and wheel.
        if (int i = mouseButtonIndex(e.button.button); i >= 0)
            mouse.buttons[i] = e.type == SDL_MOUSEBUTTONDOWN ? 0x80 : 0x00;
        break;
    default:
        break;
    }
}

// The keyboard needs only the events subsystem, which PlatformWindow::create starts.
bool SdlInputBackend::openKeyboard() { return SDL_WasInit(SDL_INIT_EVENTS) != 0; }

bool SdlInputBackend::readKeyboard(uint8_t state[256])
{
    std::memcpy(state, keys, sizeof(keys));
    return true;
}

bool SdlInputBackend::openMouse() { return SDL_WasInit(SDL_INIT_EVENTS) != 0; }

void SdlInputBackend::acquireMouse()
{
    // Drivers without relative mode still report relative motion with each event.
    SDL_SetRelativeMouseMode(SDL_TRUE);
    captureMouse();
}

void SdlInputBackend::releaseMouse(int windowX, int windowY)
{
    // Relative mode ends before the warp so that the pointer reappears at the given window
    // position.
    SDL_SetRelativeMouseMode(SDL_FALSE);
    bMouseCaptured = false;
    // With no window the pointer is not moved.
    if (window)
        SDL_WarpMouseInWindow(window, windowX, windowY);
}

bool SdlInputBackend::openJoystick(std::string& instanceName, std::string& productName)
{
    // The controller subsystem is started only if nothing has started it yet; the flag records
    // that this object owns it, for the destructor.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            return false;
        bControllerSystemStarted = true;
    }
    // Plain joysticks that SDL cannot map as game controllers are skipped, and the loop stops at
    // the first one that opens. If a controller is already open the loop does not run, and its
    // names are returned again.
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
        if (SDL_IsGameController(i))
            controller = SDL_GameControllerOpen(i);
    if (!controller)
        return false;
    const char* name = SDL_GameControllerName(controller);
    const char* product = SDL_JoystickName(SDL_GameControllerGetJoystick(controller));
    // Null names from SDL become empty strings.
    instanceName = name ? name : "";
    productName = product ? product : "";
    return true;
}

void SdlInputBackend::closeJoystick()
{
    if (controller)
        SDL_GameControllerClose(controller);
    // Cleared so that a second close, or the destructor after closeJoystick, does nothing.
    controller = nullptr;
}

bool SdlInputBackend::readJoystick(JoystickRecord& record)
{
    if (!controller)
        return false;
    // Refreshes the controller's state directly, so a read does not depend on the event queue
    // being pumped.
    SDL_GameControllerUpdate();
    // An unplugged controller reads as false but stays open until closeJoystick.
    if (!SDL_GameControllerGetAttached(controller))
        return false;
    // Fields not written below keep JoystickRecord's defaults.
    record = JoystickRecord{};
    // Only the left stick passes through axisSettings; the other axes use the fixed scale from
    // scaledAxis.
    record.x = axisSettings[AXIS_X].report(stickPosition(controller, SDL_CONTROLLER_AXIS_LEFTX));
    record.y = axisSettings[AXIS_Y].report(stickPosition(controller, SDL_CONTROLLER_AXIS_LEFTY));
    record.z = scaledAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    record.rotationX = scaledAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
    record.rotationY = scaledAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY);
    record.rotationZ = scaledAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    record.hats[0] = dpadHat(controller);
    // Entry i follows BUTTON_ORDER, so record.buttons needs at least its 17 slots, and each held
    // button reads 0x80.
    for (size_t i = 0; i < std::size(BUTTON_ORDER); ++i)
        record.buttons[i] = SDL_GameControllerGetButton(controller, BUTTON_ORDER[i]) ? 0x80 : 0x00;
    return true;
}
