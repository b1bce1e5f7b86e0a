#include "engine/Qel.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/NullAudioBackend.h"
#include "platform/PlatformWindow.h"
#include "platform/VirtualClock.h"
#include "render/Camera.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <random>

// N textured, blended 32 x 32 sprites per frame at 800 x 600 on the OpenGL
// device of the offscreen driver, drawn as the engine draws a skin: stage
// operations from the colour, world transform, colour as texture factor, one
// triangle strip from the skin's shared vertex buffer.
namespace {
struct SpriteScene {
    SpriteScene()
    {
        auto folder = std::filesystem::temp_directory_path() / "krt-sprite-bench";
        std::filesystem::create_directories(folder / "Halvorn studios/KRT/4.00at");
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::filesystem::current_path(folder);
        std::ofstream(folder / "KRT.cfg.static") << "[Language]\nbMultilanguage=No\nsingleLanguage=0\n[Edition]\n"
                                                    "bHoliday=No\n[Graphics]\nditherDepth=0\n[Input]\n"
                                                    "hardwareMouseScaling=1\n";
        std::ofstream(folder / "Halvorn studios/KRT/4.00at/KRT.cfg")
            << "[QelGraphics]\nscreenWidth=800\nscreenHeight=600\nbFullScreen=No\nbTFACTORSupport=Yes\n";
        std::string error;
        if (!window.create("bench", 800, 600, true, error))
            std::abort();
        QelPlatform p;
        auto d = std::make_unique<GlGraphicsDevice>(&window);
        device = d.get();
        p.window = &window;
        p.clock = std::make_unique<VirtualClock>();
        p.graphicsDevice = std::move(d);
        p.audioBackend = std::make_unique<NullAudioBackend>();
        p.bHeadless = true;
        new Qel(std::move(p));
        int32_t result = 0;
        texture = device->createTexture(32, 32, result);
        DeviceTexture::LockedRect locked;
        texture->lockRect(nullptr, locked);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                locked.bits[y * 32 + x] = static_cast<uint32_t>((x + y) * 4) << 24 | 0x00FFC080u;
        texture->unlockRect();
        quad = std::make_unique<VertexBuffer>(4);
        Vertex* v = quad->vertexData.get();
        v[0] = {-16, 16, 0, 0xFFFFFFFF, 0, 0};
        v[1] = {16, 16, 0, 0xFFFFFFFF, 1, 0};
        v[2] = {-16, -16, 0, 0xFFFFFFFF, 0, 1};
        v[3] = {16, -16, 0, 0xFFFFFFFF, 1, 1};
        quad->upload();
        camera = std::make_unique<Camera>();
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-400, 400), y(-300, 300);
        for (auto& s : sprites)
            s = {std::floor(x(random)), std::floor(y(random)), 0xFF000000u | static_cast<uint32_t>(random() & 0xFFFFFF)};
    }

    ~SpriteScene()
    {
        quad.reset();
        camera.reset();
        texture.reset();
        delete qel;
        qel = nullptr;
    }

    void drawSprites(int n)
    {
        GraphicsDevice& d = *device;
        for (int i = 0; i < n; ++i) {
            const Sprite& s = sprites[static_cast<size_t>(i) % sprites.size()];
            d.setColorOp((s.argb & 0x00FFFFFFu) == 0x00FFFFFFu ? TextureOp::SELECTARG1 : TextureOp::MODULATE);
            d.setAlphaOp((s.argb >> 24) == 0xFF ? TextureOp::SELECTARG1 : TextureOp::MODULATE);
            d.setTransform(TransformType::WORLD, Matrix::translation(s.x, s.y, 0));
            quad->setColor(s.argb);
            quad->draw(texture.get(), true, 4, 0, 4);
        }
    }

    // Draws one frame of n sprites and waits for OpenGL; returns the seconds
    // the n draws took.
    double frame(int n)
    {
        QelGraphics& g = *qel->pQelGraphics;
        g.beginScene();
        g.clear(0xFF000000);
        camera->render();
        auto start = std::chrono::steady_clock::now();
        drawSprites(n);
        auto stop = std::chrono::steady_clock::now();
        g.endScene();
        device->finish();
        return std::chrono::duration<double>(stop - start).count();
    }

    struct Sprite {
        float x, y;
        uint32_t argb;
    };
    PlatformWindow window;
    GlGraphicsDevice* device = nullptr;
    std::unique_ptr<DeviceTexture> texture;
    std::unique_ptr<VertexBuffer> quad;
    std::unique_ptr<Camera> camera;
    std::array<Sprite, 4096> sprites;
};

SpriteScene& scene()
{
    static SpriteScene s;
    return s;
}

void perSprite(benchmark::State& state, int n)
{
    state.counters["sprites"] = n;
    state.counters["per_sprite"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
}

// The layer alone: the N draws of a frame up to the queued draw call, timed
// by hand without the clear, the draw call itself and OpenGL's work.
static void BM_SpriteLayer(benchmark::State& state)
{
    int n = static_cast<int>(state.range(0));
    double fastest = 1.0e9;
    for (auto _ : state) {
        double seconds = scene().frame(n);
        fastest = std::min(fastest, seconds);
        state.SetIterationTime(seconds);
    }
    perSprite(state, n);
    // On a shared machine the mean takes in other programs' time slices; the
    // fastest frame shows the layer's own cost.
    state.counters["fastest_per_sprite_ns"] = fastest / n * 1.0e9;
}
BENCHMARK(BM_SpriteLayer)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A whole frame: clear, N sprites, the draw call, and OpenGL (llvmpipe draws on
// the processor) finishing the picture.
static void BM_SpriteFrame(benchmark::State& state)
{
    int n = static_cast<int>(state.range(0));
    for (auto _ : state)
        scene().frame(n);
    perSprite(state, n);
}
BENCHMARK(BM_SpriteFrame)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);
