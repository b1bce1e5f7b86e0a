/*
 * Builds the safe box crossings and provides three static helpers, makeBox, glide and
 * satelliteFireText, which the first box wave also uses. local_createWave first shows a
 * satellite-fire reminder or a speech bubble on the matching planets, then builds variant + 1
 * boxes. All their sides and heights come from the net role's shared random generator, so the
 * order of the draws is part of the wave.
 */
#include "waves/WaveSafeBox.h"
#include "app/Global.h"
#include "enemies/SafeBox.h"
#include "engine/QelInput.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/Utilities.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <algorithm>

const RuntimeClassRecord WaveSafeBox::classRecord = registeredClassById<WaveSafeBox, Wave, gameclassid::WAVESAFEBOX>("WaveSafeBox");
const RuntimeClassRecord* WaveSafeBox::getClass() const { return &classRecord; }

struct RpcWaveSafeBoxCreateWave
    : RemoteCall<gameclassid::WAVESAFEBOX_CREATEWAVE, &WaveSafeBox::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// The satellite-fire controls: the key after fire and the second mouse button slot.
constexpr int SATELLITE_FIRE_KEY = PlayerInfo::BINDING_FIRE + 1;
constexpr int SATELLITE_FIRE_BUTTON = 1;
constexpr double REMINDER_SECONDS = 8.0;
// The planets (0-based) whose box waves remind of satellite fire and comment.
constexpr int REMINDER_PLANET = 1;
constexpr int SPEECH_PLANET = 2;
constexpr int LINEAR = 1;

}

WaveSafeBox::WaveSafeBox()
{
    headerText = textid::WAVESAFEBOX1;
    titleText = textid::WAVESAFEBOX2;
}

std::string WaveSafeBox::satelliteFireText(int textId)
{
    // The button index is clamped to 0..2 so the text id offset stays within three button names;
    // with no global, button 0 is used.
    int button = global ? std::clamp(global->settings.mouseButtons[SATELLITE_FIRE_BUTTON], 0, 2) : 0;
    // Bindings are read at twice the binding index, the first of two entries per binding.
    int key = global ? global->settings.keyBindings[SATELLITE_FIRE_KEY * 2] : 0;
    // An unbound or out-of-range key, or no input object, gives an empty key name instead of an
    // index out of the name table.
    std::string keyName = qel->pQelInput && key >= 0 && key < QelInput::KEY_SLOTS ? qel->pQelInput->keyNames[key]
                                                                                 : std::string();
    return formatString(qel->pLanguage->text(textId), qel->pLanguage->text(textid::ENUMCONTROLSMOUSEBUTTON0 + button),
                        keyName.c_str());
}

SafeBox* WaveSafeBox::makeBox(WaveBuilder& build) { return build.enemy<SafeBox>(); }

void WaveSafeBox::glide(SafeBox* box, Vector3 to, int easing, float seconds)
{
    // No reference group is passed, so the target is in field coordinates; every glide uses the
    // same 0.125 rate.
    WaveBuilder::append(box, WaveBuilder::fixed(to, 0.0f, nullptr, easing, CROSSING_RATE, seconds));
}

// Each box enters above the middle on its side and crosses three times, 8
// seconds a crossing, to random heights; neighbouring boxes start on opposite sides.
void WaveSafeBox::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    if (gc->planet == REMINDER_PLANET)
        gc->showHint(0, satelliteFireText(textid::TIPSATELLITEFIREREMINDER), REMINDER_SECONDS);
    if (gc->planet == SPEECH_PLANET)
        say(textid::BUBBLESAFEBOX);
    WaveBuilder build(*gc);
    float hw = build.width() * 0.5f;
    float hh = build.height() * 0.5f;
    NetRandom& random = theRole()->random;
    // Maps a draw of 0 or 1 to -1 or +1, the first box's side sign.
    float b = static_cast<float>(2 * static_cast<int>(random.getI(2)) - 1);
    // The <= gives variant + 1 boxes: variant 0 makes one box, variant 2 makes three.
    for (int i = 0; i <= variant; ++i) {
        // Odd-numbered boxes take the opposite sign, so each neighbour enters from the other side.
        float s = i % 2 == 0 ? b : -b;
        SafeBox* box = makeBox(build);
        // The entry and first heights lie in 0.25 to 0.8 half heights; the second and third lie in
        // -0.25 to 0.8. Each height is drawn just before its use, after makeBox.
        float entryY = 0.25f * hh + random.getF(0.55f * hh);
        // With s = +1 the box enters on the left (x = -1.21 half widths) and first crosses to the
        // right.
        WaveBuilder::placeAt(box, Vector3{-OUTSIDE * s * hw, entryY, 0.0f}, 0.0f);
        float firstY = 0.25f * hh + random.getF(0.55f * hh);
        glide(box, Vector3{OUTSIDE * s * hw, firstY, 0.0f}, LINEAR, CROSSING_SECONDS);
        float secondY = -0.25f * hh + random.getF(1.05f * hh);
        glide(box, Vector3{-OUTSIDE * s * hw, secondY, 0.0f}, LINEAR, CROSSING_SECONDS);
        float thirdY = -0.25f * hh + random.getF(1.05f * hh);
        glide(box, Vector3{OUTSIDE * s * hw, thirdY, 0.0f}, LINEAR, CROSSING_SECONDS);
        // After the third crossing the box is off the side opposite its entry, where it is
        // removed.
        WaveBuilder::append(box, WaveBuilder::remove());
    }
}

void WaveSafeBox::rpc_local_createWave() { RpcWaveSafeBoxCreateWave::send(this); }
