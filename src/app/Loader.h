#pragma once
#include "engine/Context.h"
#include <cstdint>
#include <string>
#include <string_view>

class ProgressBar;
class Texture;

// The first screen: black, with a progress bar, while the resource catalogue is
// carried out a few steps per frame so that the window keeps responding. The
// last step opens the first screens and ends the loader.
//
// The registration helpers turn loaded objects into named resources owned by
// the global resource root; they need no loader object.
class Loader : public Context {
public:
    static constexpr int STEPS_PER_FRAME = 3;

    Loader();
    ~Loader() override;
    void tickContents(double time, double dt) override;

    // With bCountOnly the number of steps (350) and nothing else. Otherwise the
    // next step is carried out and its number returned; after the last step it
    // answers 350 and does nothing.
    int loadStuff(bool bCountOnly);
    static void addResource(QelBase* object, const std::string& name);
    // The texture under its name and each sub-image under "name:i".
    static void addTexture(const std::string& name, Texture* texture);
    // The sub-images of the pictures that are drawn large and overlapping in
    // great numbers are drawn as the outline round their visible texels.
    static void trimCloudPicture(std::string_view name, Texture& texture);
    // The glyph pages "gfx/font/<fileBase>-<n>.tga" as "<prefix><n>", n = 1, 2, ...
    // (a single language with its own code page brings its own pages).
    static void loadFont(const std::string& fileBase, const std::string& resourcePrefix);
    // The group of the registered sounds "<memberPrefix><n>", n = 1, 2, ...,
    // each of which then repeats no faster than the interval.
    static void soundGroupRes(const std::string& groupName, const std::string& memberPrefix, double interval);

    // The number of the last step carried out; the catalogue runs once per process.
    static int32_t loadStep;

    ProgressBar* progressBar = nullptr;
    int32_t totalSteps = 0;
};
