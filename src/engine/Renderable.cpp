/*
 * Implements drawable engine objects. Every setter stores its value and calls updateVisual, which
 * rebuilds the world matrix, its inverse when bHasInvXform is set, and the bounding circle. render
 * tests that circle against the camera's view, sets the device's colour operations and world
 * transform, and hands drawing to the skin. Hit tests map world points back through the inverse
 * matrix and the skin. Bounds and collision tests compare squared distances of circles.
 */
#include "engine/Renderable.h"
#include "engine/Packet.h"
#include "engine/Context.h"
#include "engine/ErrorManager.h"
#include "engine/MouseDispatcher.h"
#include "engine/PropertyContainer.h"
#include "engine/PropertyFloat.h"
#include "engine/PropertyUColor.h"
#include "engine/Qel.h"
#include "platform/GraphicsDevice.h"
#include "render/Camera.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "render/VertexBuffer.h"
#include <cmath>

namespace {
BasicLink* createRenderable() { return new Renderable; }

const Vector3 ONES{1.0f, 1.0f, 1.0f};

GraphicsDevice& device() { return *qel->pQelGraphics->dxDevice; }

// The float properties point into the vector, so edits through the container write straight into
// the object.
PropertyContainer* addVector(PropertyContainer* container, const char* name, Vector3* v)
{
    auto* c = new PropertyContainer(name, 0);
    c->addPropertyFloat("x", &v->x);
    c->addPropertyFloat("y", &v->y);
    c->addPropertyFloat("z", &v->z);
    container->addChild(c);
    return c;
}

// A circle of 64 points (first = 1 closes it as a strip; first = 0 leaves the
// last segment open, as the bounding circle is drawn) and its colour.
void drawCircle(const Vector3& centre, float radius, int first, UColor color)
{
    // With first = 1, point i lies at angle (1 + i) × 6.28 / 64, so the 64 points step around the
    // circle from one segment past angle zero.
    VertexBuffer circle(64);
    for (int i = 0; i < 64; ++i) {
        float angle = static_cast<float>(first + i) * 6.28f / 64.0f;
        circle.vertexData[size_t(i)] = {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle),
                                        centre.z, color, 0.0f, 0.0f};
    }
    circle.upload();
    circle.setColor(color, true);
    circle.draw(nullptr, true, 2, 0, 64);
}

// The colour rgb with half the alpha of c.
UColor withHalfAlpha(UColor c, UColor rgb) { return ((c >> 25) << 24) | (rgb & 0x00FFFFFF); }
}

const RuntimeClassRecord Renderable::classRecord = {"Renderable", &QelBase::classRecord, createRenderable};

const RuntimeClassRecord* Renderable::getClass() const { return &classRecord; }

Renderable::Renderable() = default;

Renderable::~Renderable()
{
    // Only an owned skin is destroyed; a shared skin outlives this object.
    if (bOwnsSkin && pSkin)
        pSkin->destroy();
}

void Renderable::addPropertiesTo(PropertyContainer* container)
{
    QelBase::addPropertiesTo(container);
    container->addPropertyFloat("collisionSensitivity", &collisionSensitivity);
    addVector(container, "position", &position);
    addVector(container, "rotation", &rotation);
    addVector(container, "scale", &scale);
    container->addChild(new PropertyUColor("color", 0, &color));
    // An owned skin is not exposed as an editable resource pointer.
    if (!bOwnsSkin)
        container->addChild(new PropertyPointer("pSkin", Property::PROPERTY_RESOURCE, &pSkin));
}

void Renderable::updateVisual()
{
    if (qel) {
        ++qel->statVisualUpdates;
        // frameStamp marks the frame of the last rebuild, which render compares with frameCount.
        frameStamp = qel->frameCount;
    }
    calcXform();
    calcBounds();
}

void Renderable::buildXform(Matrix* m)
{
    // The matrices are multiplied onto the right of m in this order: scale, rotation, post-scale.
    // Identity steps are skipped.
    if (!(scale == ONES))
        *m = *m * Matrix::scaling(scale.x, scale.y, scale.z);
    if (rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f)
        *m = *m * Matrix::rotationYawPitchRoll(rotation.y, rotation.x, rotation.z);
    if (!(postScale == ONES))
        *m = *m * Matrix::scaling(postScale.x, postScale.y, postScale.z);
    // Adding the position straight into the fourth row applies the translation after all the other
    // steps.
    m->m[3][0] += position.x;
    m->m[3][1] += position.y;
    m->m[3][2] += position.z;
}

void Renderable::calcXform()
{
    // The order is preMatrix, then the skin's hotspot, then the object's own transform, then
    // postMatrix.
    worldMatrix = preMatrix;
    if (pSkin)
        pSkin->applyHotspot(worldMatrix);
    buildXform(&worldMatrix);
    worldMatrix = worldMatrix * postMatrix;
    // The inverse is computed only on request, because world2local and isHit depend on it.
    if (!bHasInvXform)
        return;
    if (qel)
        ++qel->statInverseTransforms;
    // A singular matrix, such as one with a zero scale, has no inverse and stops the program.
    if (!matrixInverse(invWorldMatrix, worldMatrix))
        fatalError("Renderable::calcXform", "Matrix inversion failed.");
}

void Renderable::calcBounds()
{
    if (bSkipVisibility)
        return;
    // The centre is the local origin, mapped through the skin's shape and then the world matrix.
    local2world(boundsCentre, Vector3{});
    // The radius reaches the transformed corner of the skin's half size. Without a skin, the
    // previous radius is kept.
    if (pSkin)
        boundsRadius = boundsCentre.distance(transformCoord(pSkin->getHalfSize(), worldMatrix));
}

// The camera sees x from tx - d to tx + d and y from ty - d r to ty + d r at the
// depth d in front of it, r being the screen's aspect ratio.
void Renderable::updateVisibility()
{
    Context* context = qel->currentContext;
    if (bSkipVisibility || !context || !context->pCamera) {
        bVisible = true;
        return;
    }
    const Camera& camera = *context->pCamera;
    // With the camera at z = -100 and the bounds at z = 0, d is 100. With r = 0.75 and a target at
    // the origin, x is visible from -100 to 100 and y from -75 to 75. A circle at x = 150 with
    // radius 60 still reaches 90, so it is visible.
    float d = boundsCentre.z - camera.position.z;
    float r = qel->pQelGraphics->aspectRatio;
    float tx = camera.lookTarget.x, ty = camera.lookTarget.y;
    bVisible = !(boundsCentre.x + boundsRadius < tx - d || boundsCentre.x - boundsRadius > tx + d ||
                 boundsCentre.y + boundsRadius < ty - d * r || boundsCentre.y - boundsRadius > ty + d * r);
}

void Renderable::render()
{
    if (bDontDraw)
        return;
    updateVisibility();
    ++qel->statRenderablesTested;
    if (!bVisible)
        return;
    ++qel->statRenderablesDrawn;
    applyColor();
    // The extra debugLevel bits apply only while this object draws. They are restored afterwards,
    // so they do not leak to the next renderable.
    int savedLevel = qel->debugLevel;
    if ((qel->debugLevel & 0x80) && frameStamp == qel->frameCount)
        qel->debugLevel |= 0x40;
    if (!qel->bDebugLocked && qel->pMouseDispatcher) {
        if (qel->pMouseDispatcher->pUnderMouse.get() == this)
            qel->debugLevel |= 0x10 | 0x40;
        if (qel->pMouseDispatcher->pHovered.get() == this)
            qel->debugLevel |= 0x08;
    }
    device().setTransform(TransformType::WORLD, worldMatrix);
    if (pSkin)
        pSkin->draw(this);
    // The debug shapes are drawn only when bounds exist.
    if (!bSkipVisibility && (qel->debugLevel & (0x10 | 0x20)))
        drawDebugShapes();
    qel->debugLevel = savedLevel;
}

void Renderable::drawDebugShapes()
{
    // The shapes' vertices are already in world coordinates, so the world transform is reset to
    // identity.
    device().setTransform(TransformType::WORLD, Matrix::identity());
    // The circles lie at the object's own depth rather than at the bounds' depth.
    Vector3 centre{boundsCentre.x, boundsCentre.y, position.z};
    if (qel->debugLevel & 0x10)
        drawCircle(centre, collisionSensitivity * boundsRadius, 1, withHalfAlpha(color, 0xFF0000));
    if (qel->debugLevel & 0x20) {
        drawCircle(centre, boundsRadius, 0, withHalfAlpha(color, color));
        // The cross is two 6-unit diagonals through the position, drawn from 4 points.
        VertexBuffer cross(4);
        const float d[4][2] = {{-3, -3}, {3, 3}, {-3, 3}, {3, -3}};
        for (int i = 0; i < 4; ++i)
            cross.vertexData[size_t(i)] = {position.x + d[i][0], position.y + d[i][1], position.z, 0x80FFFFFF, 0, 0};
        cross.upload();
        cross.setColor(0x80FFFFFF, true);
        cross.draw(nullptr, true, 1, 0, 4);
    }
}

// The texture's colour and alpha as they are when the object's colour leaves
// them unchanged, else modulated by it.
void Renderable::applyColor()
{
    // During the alpha pass, the device's colour operations are left as they are.
    if (qel->pQelGraphics->bAlphaPass)
        return;
    GraphicsDevice& d = device();
    // With colour 0x80FFFFFF, the colour operation selects the texture, while the alpha operation
    // modulates because the alpha byte is not full.
    d.setColorOp((color & 0x00FFFFFF) == 0x00FFFFFF ? TextureOp::SELECTARG1 : TextureOp::MODULATE);
    d.setAlphaOp((color & 0xFF000000) == 0xFF000000 ? TextureOp::SELECTARG1 : TextureOp::MODULATE);
}

bool Renderable::isHit()
{
    // Without an inverse matrix, world2local would assert, so the object reports no hit instead.
    if (bSkipVisibility || !bHasInvXform)
        return false;
    const Vector3& mouse = findContext()->mousePosition;
    return isPointInside(mouse.x, mouse.y, mouse.z);
}

bool Renderable::isPointInside(float x, float y, float z)
{
    // Without a skin there is no shape to test, so no point is ever inside.
    if (!pSkin)
        return false;
    Vector3 local;
    world2local(local, Vector3{x, y, z});
    return pSkin->hitTest(local.x, local.y, local.z);
}

bool Renderable::isPointInsideBounds(float x, float y, float z)
{
    qelAssert(!bSkipVisibility, "!bSkipVisibility", "Renderable::isPointInsideBounds");
    // Comparing squared distances avoids a square root. The strict comparison places a point
    // exactly on the circle outside it.
    return boundsCentre.distanceSquared(Vector3{x, y, z}) < boundsRadius * boundsRadius;
}

bool Renderable::isPointInsideCollisionBounds(float x, float y, float z)
{
    qelAssert(!bSkipVisibility, "!bSkipVisibility", "Renderable::isPointInsideCollisionBounds");
    float radius = collisionSensitivity * boundsRadius;
    return boundsCentre.distanceSquared(Vector3{x, y, z}) < radius * radius;
}

bool Renderable::collide(Renderable* other)
{
    qelAssert(!bSkipVisibility && !other->bSkipVisibility, "!bSkipVisibility && !other->bSkipVisibility",
              "Renderable::collide");
    ++qel->statCollisions;
    // The distance is measured in three dimensions, z included. With radii 10 and 20 and
    // sensitivities 1 and 0.5, reach is 20, so centres 19 apart collide.
    float reach = other->collisionSensitivity * other->boundsRadius + collisionSensitivity * boundsRadius;
    return boundsCentre.distanceSquared(other->boundsCentre) < reach * reach;
}

void Renderable::local2world(Vector3& out, const Vector3& in)
{
    Vector3 shaped = in;
    if (pSkin)
        pSkin->mapToShape(shaped, in);
    out = transformCoord(shaped, worldMatrix);
}

void Renderable::world2local(Vector3& out, const Vector3& in)
{
    qelAssert(bHasInvXform, "bHasInvXform", "Renderable::world2local");
    // world2local undoes local2world in reverse order: first the inverse matrix, then the skin's
    // shape mapping.
    Vector3 flat = transformCoord(in, invWorldMatrix);
    if (pSkin)
        pSkin->mapFromShape(out, flat);
    else
        out = flat;
}

void Renderable::setScale(float s)
{
    // Only x and y change; scale.z keeps its value.
    scale.x = scale.y = s;
    updateVisual();
}

void Renderable::setPostScale(float x, float y, float z)
{
    postScale = {x, y, z};
    updateVisual();
}

Vector3 Renderable::getPostScale() { return postScale; }

void Renderable::setPostScaleXY(float s)
{
    postScale.x = postScale.y = s;
    updateVisual();
}

void Renderable::setPreMatrix(const Matrix* m)
{
    preMatrix = *m;
    updateVisual();
}

void Renderable::setPostMatrix(const Matrix* m)
{
    postMatrix = *m;
    updateVisual();
}

void Renderable::setPosition(float x, float y, float z)
{
    position = {x, y, z};
    updateVisual();
}

void Renderable::setScaleXYZ(float sx, float sy, float sz)
{
    scale = {sx, sy, sz};
    updateVisual();
}

void Renderable::setSkin(Skin* skin)
{
    // Setting the same skin again skips the rebuild.
    if (skin == pSkin)
        return;
    pSkin = skin;
    updateVisual();
}

void Renderable::setTransform(Skin* skin, const Vector3* newPosition, const Vector3* newRotation, const Vector3* newScale)
{
    // Passing a null skin keeps the current skin, so this method cannot remove a skin.
    if (skin)
        pSkin = skin;
    if (newPosition)
        position = *newPosition;
    if (newRotation)
        rotation = *newRotation;
    if (newScale)
        scale = *newScale;
    updateVisual();
}

void Renderable::netSerialize(Packet* packet)
{
    QelBase::netSerialize(packet);
    // Reading writes the fields directly, bypassing the setters, so the matrices and bounds must
    // be rebuilt here.
    if (!packet->bWriting)
        updateVisual();
}
