/*
 * Builds, poses, animates and draws the giant chick that the chick bosses share, along with its
 * hit and death effects. The constructor looks up the family's sprites and sheets and builds two
 * bent wing strips, the second mirrored. Each tick the owner calls advanceBob, then pose sets the
 * boss's transform from the motion sequencer with bob and squash. On clients, animate bends the
 * wings, turns the feet, picks head and apron frames and lets the hit flash fall. follow hands
 * every member the boss's world matrix and draw renders them back to front. onHit and onDestroyed
 * add feathers, rings, flares and sounds to the controller's layers.
 */
#include "bosses/ChickBossBody.h"
#include "effects/EffectTools.h"
#include "effects/FadingFlare.h"
#include "effects/FallingFeather.h"
#include "effects/FireTrailBurst.h"
#include "effects/RingWave.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "engine/ResourceManager.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "render/BendQuad.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
// The wings flap between -pi/4 and this much above it.
constexpr float FLAP_RANGE = 1.7671459f;
// Strip segments of a wing bend, set by the detail setting when the wing is built.
constexpr int BENT_LIMB_SEGMENTS_HIGH = 16;
constexpr int BENT_LIMB_SEGMENTS_LOW = 8;
// The middle of the left edge: the wing hinges at the body's centre.
constexpr int ALIGN_LEFT_MIDDLE = 4;
// Sphere offsets: the belly below the centre, the sides left and right of it.
constexpr float BELLY_Y = -32.0f;
constexpr float SIDE_X = 64.0f;

// Loot kinds of the chick bosses: power-up, gift, food 9, 8 and 7, food 3
// to 6, food 0.
enum { LOOT_POWERUP = 0, LOOT_GIFT = 1, LOOT_FOOD9 = 8, LOOT_FOOD8 = 9, LOOT_FOOD7 = 10, LOOT_FOOD3TO6 = 15, LOOT_FOOD0 = 16 };

// Fire-trail colour schemes of the deaths.
enum { SCHEME_ORANGE = 3, SCHEME_MAGENTA = 5, SCHEME_GREEN = 6 };

// A null name gives null instead of a lookup.
Skin* findSkin(const char* name) { return name ? EffectTools::findSprite(name) : nullptr; }

// The head and apron sheets and the body's sprites are looked up as required:
// with the catalogue loaded a missing one ends the program.
QelBase* findRequired(const char* name)
{
    // Without qel or a resource manager every required lookup gives null, and the member stays
    // without a skin.
    ResourceManager* resources = qel ? qel->pResourceManager.get() : nullptr;
    return name && resources ? resources->findLoaded(name) : nullptr;
}

// The dynamic_cast gives null when the loaded object is not a Skin.
Skin* requiredSkin(const char* name) { return dynamic_cast<Skin*>(findRequired(name)); }

Texture* requiredSheet(const char* name) { return dynamic_cast<Texture*>(findRequired(name)); }

// A null sheet counts as zero frames.
int frameCount(const Texture* sheet) { return sheet ? static_cast<int>(sheet->skins.size()) : 0; }

void showFrame(Renderable& member, const Texture* sheet, int index)
{
    // An index outside the sheet, which is any index for a null sheet, leaves the member's skin
    // unchanged.
    if (index < 0 || index >= frameCount(sheet))
        return;
    Skin* frame = sheet->skins[size_t(index)].get();
    // setSkin is called only when the frame changes.
    if (frame != member.pSkin)
        member.setSkin(frame);
}

void addTo(QelBase* layer, QelBase* effect)
{
    // The layer takes the effect; with no layer it is deleted here so it does not leak.
    if (layer)
        layer->addChild(effect);
    else
        delete effect;
}

}

// clang-format off
const ChickBossBody::Looks ChickBossBody::BOSS_CHICK = {
    1.0f, {"bosschickBody:0", "bosschickBody:1"}, "bosschickLimbs:2", {"bosschickLimbs:0", "bosschickLimbs:1"},
    "bosschickHead", nullptr, 0,
    MotionSequencer::HEADING_BANK_HALF, 0x40, 0,
    {{LOOT_POWERUP, 1.0f, 1}, {LOOT_FOOD0, 1.0f, 10}},
    56.0f, 32.0f, -0.25f, -0.1f,
    6, SCHEME_MAGENTA, {0xFFFF00FF, 0xFFCC00FF, 0xFF8000FF}, 1, 0.0f,
};

// Body size 1.5 with one body sprite and an apron, so it draws through body instead of bodyLayers.
const ChickBossBody::Looks ChickBossBody::INFINICHICK = {
    1.5f, {"infinichickBody:0"}, "infinichickLimbs:2", {"infinichickLimbs:0", "infinichickLimbs:1"},
    "infinichickHead", "ironchefApron", 0xFF80FF00,
    MotionSequencer::HEADING_BANK_QUARTER, 0x10, 0x08,
    {{LOOT_POWERUP, 1.0f, 1}, {LOOT_FOOD8, 1.0f, 1}, {LOOT_FOOD7, 1.0f, 1}, {LOOT_FOOD3TO6, 1.0f, 10}},
    60.0f, 35.0f, -0.25f, -0.1f,
    10, SCHEME_GREEN, {0xFFFF00FF, 0xFFCC00FF, 0xFF8000FF}, 1, 0.0f,
};

const ChickBossBody::Looks ChickBossBody::SUPERCHICK = {
    2.0f, {"superchickBody:0"}, "superchickLimbs:2", {"superchickLimbs:0", "superchickLimbs:1"},
    "superchickHead", "ironchefApron", 0xFFFF0000,
    MotionSequencer::HEADING_BANK_QUARTER, 0x04, 0,
    {{LOOT_GIFT, 1.0f, 1}, {LOOT_FOOD9, 1.0f, 1}, {LOOT_FOOD8, 1.0f, 1}, {LOOT_FOOD7, 1.0f, 1},
     {LOOT_FOOD3TO6, 1.0f, 5}, {LOOT_FOOD0, 1.0f, 10}},
    60.0f, 35.0f, -0.5f, -0.25f,
    10, SCHEME_ORANGE, {0xFFFF4000, 0xFFFF0000, 0xFF800000}, 0, -0.4f,
};
// clang-format on

ChickBossBody::ChickBossBody(const Looks& looksIn)
    : looks(looksIn), bodySize(looksIn.bodySize),
      bodyLayerCount(looksIn.apronSheet ? 0 : std::min<size_t>(looksIn.bodySprites.size(), 2)),
      pHeadSheet(requiredSheet(looksIn.headSheet)), pApronSheet(requiredSheet(looksIn.apronSheet))
{
    // BOSS_CHICK has no apron and two body sprites, so both layers are used; the aproned families
    // have no layers.
    for (size_t i = 0; i < bodyLayerCount; ++i)
        if (Skin* skin = requiredSkin(looks.bodySprites[i]))
            bodyLayers[i].setSkin(skin);
    // Aproned families show only the first body sprite, on body.
    if (looks.apronSheet && !looks.bodySprites.empty())
        if (Skin* skin = requiredSkin(looks.bodySprites.front()))
            body.setSkin(skin);
    buildBentLimb(bentLimbs[0], false);
    buildBentLimb(bentLimbs[1], true);
    // Feet use findSkin, not requiredSkin; a missing foot stays skinless and draw skips it.
    for (size_t i = 0; i < limbs.size(); ++i)
        if (Skin* skin = findSkin(looks.limbSprites[i]))
            limbs[i].setSkin(skin);
    // Frame 0 is the calm head.
    showFrame(head, pHeadSheet, 0);
    if (looks.apronSheet) {
        // The apron sits APRON_Y above the centre and takes the family's tint.
        apron.position = {0.0f, APRON_Y, 0.0f};
        apron.color = looks.apronColour;
        showFrame(apron, pApronSheet, 0);
    }
}

void ChickBossBody::buildBentLimb(Renderable& limb, bool bMirrored)
{
    auto* image = dynamic_cast<Quad*>(findSkin(looks.bentLimbImage));
    // When the image is missing or is not a Quad, the wing stays skinless and draw skips it.
    if (!image)
        return;
    auto* bend = new BendQuad;
    bend->copyImage(image);
    bend->segments = EffectTools::isHighDetail() ? BENT_LIMB_SEGMENTS_HIGH : BENT_LIMB_SEGMENTS_LOW;
    bend->rebuildStrip();
    bend->setAlignment(ALIGN_LEFT_MIDDLE);
    // The wing is marked as owning its BendQuad, which nothing else holds.
    limb.bOwnsSkin = true;
    limb.setSkin(bend);
    // With the hinge at the left middle, the negative x scale folds this wing out to the other
    // side.
    if (bMirrored)
        limb.setScaleXYZ(-1.0f, 1.0f, 1.0f);
}

void ChickBossBody::equip(Enemy& boss) const
{
    boss.weakDamageKinds = looks.weakKinds;
    boss.resistedDamageKinds = looks.resistedKinds;
    for (const Loot& entry : looks.loot)
        boss.setLoot(entry.kind, entry.probability, entry.count);
}

std::array<ChickBossBody::Sphere, 3> ChickBossBody::spheres() const
{
    // For BOSS_CHICK: a belly sphere of 56 at (0, -32) and side spheres of 32 at (64, 0) and (-64,
    // 0).
    return {{{0.0f, BELLY_Y, looks.bellyRadius}, {SIDE_X, 0.0f, looks.sideRadius}, {-SIDE_X, 0.0f, looks.sideRadius}}};
}

void ChickBossBody::advanceBob(double dt)
{
    lastBobPhase = bobPhase;
    // At BOB_RATE 0.5, a 1/60 second step adds about 0.0083, and fmod wraps the phase so one cycle
    // takes two seconds.
    bobPhase = std::fmod(bobPhase + BOB_RATE * static_cast<float>(dt), 1.0f);
}

float ChickBossBody::bobCosine() const { return std::cos(TWO_PI * bobPhase); }

// With no flash, c = 1 gives 1.03125 and c = -1 gives 0.96875. The flash term is zero at flash 0,
// 0.5 and 1 and wobbles between those values.
float ChickBossBody::squash(float c, float flash) { return flash * 0.05f * std::sin(2.0f * TWO_PI * flash) + c / 32.0f + 1.0f; }

float ChickBossBody::bendAt(float c, float flash, double time)
{
    // With no flash, the bend runs from -pi/4 at c = -1 to FLAP_RANGE - pi/4 at c = 1. A flash
    // adds a fast shake of up to 0.25 times the flash.
    return (0.5f * c + 0.5f) * FLAP_RANGE - PI / 4.0f + flash * 0.25f * static_cast<float>(std::cos(64.0 * time));
}

int ChickBossBody::headFrame(int frames, float flash)
{
    if (frames < 1)
        return 0;
    // Frame = (frames - 1) * clamp(1.25 * flash). With 5 frames and flash 0.4 this gives frame 2;
    // any flash from 0.8 up shows the last frame.
    return static_cast<int>(static_cast<float>(frames - 1) * std::clamp(1.25f * flash, 0.0f, 1.0f));
}

int ChickBossBody::apronFrame(int frames, float phase)
{
    if (frames < 1)
        return 0;
    // The min keeps a phase just under 1 inside the sheet. With 4 frames and phase 0.6, 2.4
    // becomes frame 2.
    return std::min(static_cast<int>(static_cast<float>(frames) * phase), frames - 1);
}

void ChickBossBody::pose(Enemy& boss) const
{
    // The boss must have a motion sequencer; the pointer is dereferenced without a check.
    const MotionSequencer& motion = *boss.getMotionSequencer();
    float c = bobCosine();
    float s = squash(c, hitFlash);
    // The offset is 16 * c units whatever the body size.
    Vector3 at = motion.position + Vector3{0.0f, -BOB_HEIGHT * c, 0.0f};
    Vector3 turn{0.0f, 0.0f, motion.getHeading()};
    // Width times s and height divided by s keep the body's area.
    Vector3 size{s * bodySize, bodySize / s, 1.0f};
    boss.setTransform(nullptr, &at, &turn, &size);
}

void ChickBossBody::animate(double time, double dt)
{
    // Both wings get the same bend; the mirror scale turns one of them the other way.
    float b = bendAt(bobCosine(), hitFlash, time);
    for (Renderable& limb : bentLimbs)
        if (auto* bend = dynamic_cast<BendQuad*>(limb.pSkin))
            bend->setBend(b);
    // The feet turn an eighth of the wing bend, in opposite directions.
    limbs[0].rotation.z = b * 0.125f;
    limbs[1].rotation.z = -b * 0.125f;
    for (Renderable& limb : limbs)
        limb.updateVisual();
    showFrame(head, pHeadSheet, headFrame(frameCount(pHeadSheet), hitFlash));
    // The head frame is chosen before the fall. At 2 per second a flash of 1 is gone in half a
    // second, and it never goes below 0.
    hitFlash = std::max(0.0f, hitFlash - FLASH_FALL * static_cast<float>(dt));
    if (!looks.apronSheet)
        return;
    // The apron cycles 4 times a second; subtracting the floor keeps its phase within 0 to 1.
    apronPhase += APRON_RATE * static_cast<float>(dt);
    apronPhase -= std::floor(apronPhase);
    showFrame(apron, pApronSheet, apronFrame(frameCount(pApronSheet), apronPhase));
}

std::vector<Renderable*> ChickBossBody::drawingOrder()
{
    std::vector<Renderable*> order;
    // The apron goes first so it lies behind everything; the head goes last so it lies on top.
    if (looks.apronSheet)
        order.push_back(&apron);
    for (Renderable& limb : bentLimbs)
        order.push_back(&limb);
    for (Renderable& limb : limbs)
        order.push_back(&limb);
    for (size_t i = 0; i < bodyLayerCount; ++i)
        order.push_back(&bodyLayers[i]);
    if (looks.apronSheet)
        order.push_back(&body);
    order.push_back(&head);
    return order;
}

void ChickBossBody::follow(const Matrix& world)
{
    // The order is built again on each call.
    for (Renderable* member : drawingOrder())
        member->setPostMatrix(&world);
}

void ChickBossBody::draw()
{
    for (Renderable* member : drawingOrder())
        if (member->pSkin)
            member->render();
}

void ChickBossBody::onHit(const Enemy& boss, const Vector3& at, bool bKilled)
{
    ClientScope client;
    // The server keeps no flash and throws no feathers.
    if (!client.isActive())
        return;
    hitFlash = 1.0f;
    // lastFeatherTime starts at 0, so no hit throws feathers until the tick clock passes
    // FEATHER_PAUSE.
    if (clockTime - lastFeatherTime > FEATHER_PAUSE) {
        throwFeathers(boss, at);
        lastFeatherTime = clockTime;
    }
    if (!bKilled)
        EnemyLooks::playGroupSound("vorlenPlucks", at, looks.pluckMin, looks.pluckMax);
}

// The feathers fly from the hit point on through the body, within a quarter
// turn either side of the line to its centre.
void ChickBossBody::throwFeathers(const Enemy& boss, const Vector3& at) const
{
    GameController* gc = GameController::current();
    if (!gc)
        return;
    // The angle from the boss's centre to the hit point; a + pi points back through the body.
    float a = std::atan2(at.y - boss.position.y, at.x - boss.position.x);
    // Between 0 and 2 feathers in high detail, and 0 or 1 otherwise.
    int count = qelRand() % (EffectTools::isHighDetail() ? 3 : 2);
    for (int i = 0; i < count; ++i) {
        float r1 = EffectTools::r();
        float r2 = EffectTools::r();
        addTo(gc->frontEffectLayer,
              new FallingFeather(1, at.x, at.y, at.z, a + PI + (r2 * PI - PI / 2.0f), 50.0f + 150.0f * r1));
    }
}

void ChickBossBody::onDestroyed(const Enemy& boss) const
{
    GameController* gc = GameController::current();
    if (!gc)
        return;
    // Bullets are cleared on every machine with a controller, before the client check.
    if (gc->enemyBulletLayer)
        gc->enemyBulletLayer->rpc_local_deleteChildren();
    ClientScope client;
    if (!client.isActive())
        return;
    const float S = bodySize;
    const Vector3 b = boss.position;
    if (EffectTools::isHighDetail()) {
        // Trail speeds and sizes scale with the body size.
        addTo(gc->frontEffectLayer, new FireTrailBurst(nullptr, looks.deathTrails, b.x, b.y, b.z, PI / 2.0f, TWO_PI,
                                                       200.0f * S, 600.0f * S, 0.4f * S, 0.8f * S, 0.5, 0.25,
                                                       looks.trailScheme));
        // Twenty feathers, in high detail only.
        for (int i = 0; i < 20; ++i) {
            float r = EffectTools::r();
            float r2 = EffectTools::r();
            addTo(gc->frontEffectLayer,
                  new FallingFeather(looks.featherKind, b.x, b.y, b.z, r * TWO_PI, (100.0f * r2 + 100.0f) * S));
        }
    }
    if (Quad* ring = EffectTools::findSprite("ringC:0")) {
        // Scaled by size: for the superchick's 2.0 the rings reach 1000, 1500 and 2000.
        const float radii[3] = {500.0f, 750.0f, 1000.0f};
        const double rates[3] = {0.5, 0.75, 1.0};
        for (int i = 0; i < 3; ++i) {
            auto* wave = new RingWave(ring, b.x, b.y, b.z, looks.ringColours[size_t(i)], radii[i] * S, 0.5, rates[i]);
            // Each ring gets a random spin, applied by updateVisual before it joins the layer.
            wave->rotation.z = EffectTools::r() * TWO_PI;
            wave->updateVisual();
            addTo(gc->backEffectLayer, wave);
        }
    }
    if (Quad* flare = EffectTools::findSprite("flareBig:0")) {
        // Two flares at the death point, the second smaller.
        addTo(gc->frontEffectLayer, new FadingFlare(flare, b.x, b.y, b.z, 0xFF800000, 16.0f * S, 4.0));
        addTo(gc->frontEffectLayer, new FadingFlare(flare, b.x, b.y, b.z, 0xFFFF4000, 12.0f * S, 4.0));
    }
    EnemyLooks::playSound("explosionFeathers", b, 0.0f, 0.0f);
    EnemyLooks::playSound("chickBossDie", b, looks.dieFrequency, looks.dieFrequency);
    clientShakeCamera(0.05, 2.0);
}
