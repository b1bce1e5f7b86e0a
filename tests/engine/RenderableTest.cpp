/*
 * Exercises Renderable on a started engine and the null graphics device: transforms and their
 * inverse, bounding-sphere collisions and point tests, visibility against a camera, the texture
 * stage operations chosen by colour, and the picture rebuild that reading a network description
 * triggers.
 */
#include "engine/Packet.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/Renderable.h"
#include "platform/NullGraphicsDevice.h"
#include "render/Camera.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "support/EngineFixture.h"
#include "support/RegexText.h"
#include <gtest/gtest.h>

class RenderableTest : public EngineFixture {
protected:
    void SetUp() override { startEngine(); }
};

TEST_F(RenderableTest, TransformChain)
{
    Renderable r;
    r.scale = {2, 2, 1};
    r.setPosition(10, 0, 0);
    Vector3 world;
    // Scale comes before translation: local x 1 doubles to 2, then the position adds 10, giving
    // 12.
    r.local2world(world, {1, 0, 0});
    EXPECT_FLOAT_EQ(world.x, 12.0f);
    EXPECT_FLOAT_EQ(world.y, 0.0f);

    r.scale = {1, 1, 5};
    // setScale with one number sets x and y only, so the z of 5 survives.
    r.setScale(3);
    EXPECT_EQ(r.scale, (Vector3{3, 3, 5}));

    // The hot spot lands on the position; rotation turns about it.
    Skin skin;
    skin.width = skin.height = 10;
    // Alignment 7 on this 10 by 10 skin makes local (-5, 5) the hot spot, so that corner maps
    // exactly onto the position (100, 50) despite the rotation.
    skin.setAlignment(7);
    Renderable s;
    s.bHasInvXform = true;
    s.setSkin(&skin);
    s.rotation.z = 3.14159265f / 2;
    s.setPosition(100, 50, 0);
    s.local2world(world, {-5, 5, 0});
    EXPECT_NEAR(world.x, 100.0f, 1e-4);
    EXPECT_NEAR(world.y, 50.0f, 1e-4);
    EXPECT_TRUE(s.isPointInside(105, 55, 0)) << "a quarter turn to the left carries the square up";
    EXPECT_FALSE(s.isPointInside(105, 45, 0));
    Vector3 local;
    s.world2local(local, world);
    EXPECT_NEAR(local.x, -5.0f, 1e-4);
    EXPECT_NEAR(local.y, 5.0f, 1e-4);
    // The radius is half the diagonal of the 10 by 10 skin: sqrt(5² + 5²) ≈ 7.071.
    EXPECT_NEAR(s.boundsRadius, 7.0710678f, 1e-4);
}

TEST_F(RenderableTest, BoundsCollisionsAndHits)
{
    Skin skin;
    skin.width = skin.height = 10;
    Renderable a, b;
    a.boundsRadius = b.boundsRadius = 5;
    a.setPosition(0, 0, 0);
    b.setPosition(10, 0, 0);
    // The radii sum to exactly the gap of 10 and the test is strict, so only the move to 9.9 makes
    // a collision.
    EXPECT_FALSE(a.collide(&b)) << "touching is not colliding";
    b.setPosition(9.9f, 0, 0);
    EXPECT_TRUE(a.collide(&b));
    EXPECT_TRUE(a.isPointInsideBounds(4.9f, 0, 0));
    EXPECT_FALSE(a.isPointInsideBounds(5, 0, 0));
    a.collisionSensitivity = 0.5f;
    // Sensitivity 0.5 halves the radius to 2.5, so a point at 3 is outside, though it lies inside
    // the plain bounds.
    EXPECT_FALSE(a.isPointInsideCollisionBounds(3, 0, 0));
    EXPECT_FALSE(a.isHit()) << "no hit tests without the inverse";

    a.bSkipVisibility = true;
    // Collisions assert that neither side skips visibility; the failed assertion ends the process
    // with code 255.
    EXPECT_EXIT(a.collide(&b), ::testing::ExitedWithCode(255),
                literalRegex("!bSkipVisibility && !other->bSkipVisibility"));
    Renderable flat;
    flat.bHasInvXform = true;
    // A zero x scale makes the transform singular, so the inversion inside calcXform fails when
    // updateVisual rebuilds it.
    flat.scale = {0, 1, 1};
    EXPECT_EXIT(flat.updateVisual(), ::testing::ExitedWithCode(255),
                literalRegex("Matrix inversion failed.\n Function: Renderable::calcXform()"));
}

TEST_F(RenderableTest, VisibilityAgainstTheCamera)
{
    Context context;
    Camera camera;
    camera.position = {0, 0, -400};
    context.pCamera = &camera;
    qel->currentContext = &context;
    Renderable r;
    r.boundsRadius = 10;
    r.bSkipVisibility = true;
    r.updateVisibility();
    EXPECT_TRUE(r.bVisible);
    r.bSkipVisibility = false;
    // At depth 0 the camera sees x from -400 to 400 and y from -300 to 300.
    struct {
        float x, y;
        bool bVisible;
    } const cases[] = {{410, 0, true}, {410.5f, 0, false}, {0, -310, true}, {0, 311, false}, {-409, 309, true}};
    for (const auto& c : cases) {
        r.boundsCentre = {c.x, c.y, 0};
        r.updateVisibility();
        EXPECT_EQ(r.bVisible, c.bVisible) << c.x << ", " << c.y;
    }
    int drawn = qel->statRenderablesDrawn;
    r.render();
    EXPECT_EQ(qel->statRenderablesDrawn, drawn + 1);
    r.boundsCentre = {1000, 0, 0};
    // bVisible is still true from the last case, so render tests visibility again to skip this
    // off-screen centre.
    r.render();
    EXPECT_EQ(qel->statRenderablesDrawn, drawn + 1);
    // Unhook the stack-local context and camera before they go out of scope.
    qel->currentContext = nullptr;
    context.pCamera = nullptr;
}

TEST_F(RenderableTest, ColourChoosesTheStageOperations)
{
    Renderable r;
    r.color = 0xFFFFFFFF;
    r.applyColor();
    EXPECT_EQ(device->state().stage.colorOp, TextureOp::SELECTARG1);
    EXPECT_EQ(device->state().stage.alphaOp, TextureOp::SELECTARG1);
    r.color = 0x80FFFFFF;
    r.applyColor();
    EXPECT_EQ(device->state().stage.colorOp, TextureOp::SELECTARG1);
    EXPECT_EQ(device->state().stage.alphaOp, TextureOp::MODULATE);
    r.color = 0xFFFF0000;
    r.applyColor();
    EXPECT_EQ(device->state().stage.colorOp, TextureOp::MODULATE);
}

namespace {
// Counts the picture rebuilds.
class CountingRenderable : public Renderable {
public:
    void updateVisual() override
    {
        ++rebuilds;
        Renderable::updateVisual();
    }
    int rebuilds = 0;
};
}

TEST_F(RenderableTest, ReadingADescriptionRebuildsThePicture)
{
    CountingRenderable source;
    source.state = 3;
    Packet packet(Packet::PACKET_NETWORK, -1);
    source.netSerialize(&packet);
    EXPECT_EQ(source.rebuilds, 0) << "writing changes nothing";
    packet.rewindToRead();
    CountingRenderable copy;
    // Reading sets state back to 3 and triggers one updateVisual.
    copy.netSerialize(&packet);
    EXPECT_FALSE(packet.hasError());
    EXPECT_EQ(copy.state, 3);
    EXPECT_EQ(copy.rebuilds, 1);
}
