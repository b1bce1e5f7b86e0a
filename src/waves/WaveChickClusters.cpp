/*
 * Builds a formation of chick clusters. A timed group releases the clusters 0.1 s apart. Each
 * cluster flies a Bezier entry from above the centre to its place on a line and carries eight
 * chicks. The chicks are laid out in two columns and each gets a lissajous motion tied to its
 * cluster. local_createWave does all the building through a WaveBuilder and returns early when
 * there is no controller or enemy layer. rpc_local_createWave only sends the remote call bound to
 * local_createWave.
 */
#include "waves/WaveChickClusters.h"
#include "enemies/Chick.h"
#include "enemies/groups/EnemyGroup.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveChickClusters::classRecord =
    registeredClassById<WaveChickClusters, Wave, gameclassid::WAVECHICKCLUSTERS>("WaveChickClusters");
const RuntimeClassRecord* WaveChickClusters::getClass() const { return &classRecord; }

struct RpcWaveChickClustersCreateWave
    : RemoteCall<gameclassid::WAVECHICKCLUSTERS_CREATEWAVE, &WaveChickClusters::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr double RELEASE_INTERVAL = 0.1;
constexpr float ENTRY_HEIGHT = 0.575f;
constexpr float ENTRY_TANGENT = 0.25f;
constexpr float ENTRY_SPEED = 0.35f;
constexpr int ENTRY_EASING = 5;
// The clusters' places: mirrored pairs on a line 0.125 of the height above the centre.
constexpr float LINE_HEIGHT = 0.125f;
constexpr float LINE_WIDTH = 0.8f;
// Each cluster is two columns of four, 20 apart and half the field high.
constexpr float CLUSTER_SPACING = 20.0f;
constexpr float CLUSTER_HEIGHT = 0.5f;
constexpr float CLUSTER_DEPTH = -7.0f;
constexpr float WEAVE_RADIUS = 10.0f;
constexpr float WEAVE_RATE = 0.25f;
constexpr int CHICK_HEADING = 1;

}

void WaveChickClusters::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float w = build.width();
    float h = build.height();
    EnemyGroupTimed* release = build.timedGroup(0.0, RELEASE_INTERVAL);
    for (int s = 0; s < CLUSTERS; ++s) {
        // Even clusters take g = 1 and odd ones g = -1, while k = s / 2 gives both members of a
        // pair the same index, so clusters 0 and 1 land at mirrored x.
        float g = s % 2 == 0 ? 1.0f : -1.0f;
        float k = static_cast<float>(s / 2);
        auto* cluster = build.enemy<EnemyGroup>(release);
        // The entry's end x is g * (-0.4w + 0.8w * k / 11). Cluster 0 (k = 0, g = 1) ends at -0.4w
        // and cluster 1 at +0.4w, both at 0.125h. The start tangent points down and the end
        // tangent points back towards the centre.
        MotionBezier* entry = WaveBuilder::bezier(
            Vector3{0.0f, ENTRY_HEIGHT * h, 0.0f}, Vector3{0.0f, -ENTRY_TANGENT * h, 0.0f},
            Vector3{g * (-0.5f * LINE_WIDTH * w + LINE_WIDTH * w * k / (CLUSTERS - 1)), LINE_HEIGHT * h, 0.0f},
            Vector3{-ENTRY_TANGENT * w * g, 0.0f, 0.0f}, ENTRY_SPEED);
        entry->rpc_local_setEasing(ENTRY_EASING);
        WaveBuilder::append(cluster, entry);
        for (int c = 0; c < CHICKS; ++c) {
            auto* chick = build.enemy<Chick>(cluster);
            // Even chicks sit at x 0 and odd ones at x 20, with y rising evenly from -0.25h to
            // +0.25h. Chick 0 is at (0, -0.25h) and chick 7 at (20, 0.25h), every one at depth -7.
            Vector3 at{CLUSTER_SPACING * static_cast<float>(c % 2),
                       -0.5f * CLUSTER_HEIGHT * h + CLUSTER_HEIGHT * h * static_cast<float>(c) / (CHICKS - 1),
                       CLUSTER_DEPTH};
            WaveBuilder::placeAt(chick, at, 0.0f, CHICK_HEADING);
            WaveBuilder::append(chick, WaveBuilder::lissajous(WEAVE_RADIUS, WEAVE_RATE, cluster));
        }
    }
}

// Goes through the remote call, which is declared RPC_LOCAL and bound to local_createWave.
void WaveChickClusters::rpc_local_createWave() { RpcWaveChickClustersCreateWave::send(this); }
