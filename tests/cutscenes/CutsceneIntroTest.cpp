/*
 * Plays the opening story page headless in 0.05 s ticks and checks, at chosen times, how many
 * caption letters are alive, whether a speech bubble is up, the shared ring effect's target and
 * whether the page has ended. A second test plays the theme at half volume before the page is
 * built and checks that the page adopts it rather than starting it again.
 */
#include "cutscenes/CutsceneIntro.h"
#include "effects/MessageArea.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "menus/RadialRingEffect.h"
#include "player/SpeechBubble.h"
#include "render/MovingCamera.h"
#include "render/QelAudio.h"
#include "render/Sound.h"
#include "render/SoundStream.h"
#include "render/TextBox.h"
#include "support/SceneFixture.h"

namespace {
// Takes the first live speech bubble of the layer, or null when there is none, so each case can
// test presence with a null check.
SpeechBubble* bubbleIn(const QelBase& layer)
{
    auto bubbles = liveChildren<SpeechBubble>(layer);
    return bubbles.empty() ? nullptr : bubbles.front();
}
}

class CutsceneIntroTest : public SceneFixture {
protected:
    float ringTarget() const { return static_cast<RadialRingEffect*>(global->contextManager->pRingEffect)->target; }
};

TEST_F(CutsceneIntroTest, CaptionsBubbleRingsAndEnd)
{
    CutsceneIntro intro;
    intro.onEnter(true);
    EXPECT_EQ(intro.camera()->position.x, -800.0f);
    Sound& pop = *static_cast<Sound*>(find("pop"));
    // Setting the last play time far in the past lets the 9.55 s case show the bubble played the
    // pop by seeing the value rise above -100.
    pop.lastPlayTime = -100.0;

    struct Case {
        double t;
        size_t captionLetters;
        bool bBubble;
        float ring;
        bool bDone;
    };
    const size_t first = std::string("Our story begins in our galaxy,|the Milky Way...").size() - 1;
    const size_t second = std::string("...in a quiet little corner|that we like to call home.").size() - 1;
    // Each pair of times brackets one change: the first caption between 4.45 and 4.55 s, the
    // bubble by 9.55 s, the rings closing by 14.55 s, the bubble gone by 15.55 s and the end
    // between 16.45 and 16.55 s.
    const Case cases[] = {
        {4.45, 0, false, 0.0f, false},  {4.55, first, false, 0.0f, false},
        {8.55, second, false, 0.0f, false}, {9.55, second, true, 0.0f, false}, {14.55, 0, true, 1.0f, false},
        {15.55, 0, false, 1.0f, false}, {16.45, 0, false, 1.0f, false}, {16.55, 0, false, 1.0f, true},
    };
    for (const Case& c : cases) {
        runSceneTo(intro, c.t, 0.05);
        EXPECT_EQ(liveChildren<QelBase>(*intro.pCaption).size(), c.captionLetters) << c.t;
        EXPECT_EQ(bubbleIn(*intro.pSceneLayer) != nullptr, c.bBubble) << c.t;
        EXPECT_EQ(ringTarget(), c.ring) << c.t;
        EXPECT_EQ(intro.bDone, c.bDone) << c.t;
        if (c.t == 9.55) {
            SpeechBubble* bubble = bubbleIn(*intro.pSceneLayer);
            EXPECT_EQ(bubble->position, (Vector3{-1062.0f, -157.0f, 0.0f})) << "138 units right of the view's left edge";
            EXPECT_EQ(bubble->tailSide, 1);
            EXPECT_GT(pop.lastPlayTime, -100.0);
        }
    }
}

TEST_F(CutsceneIntroTest, ThemeThatAlreadyPlaysGoesOn)
{
    auto* theme = static_cast<SoundStream*>(find("musicTheme"));
    QelAudio& audio = *qel->pQelAudio;
    audio.playMusic(theme);
    theme->setVolume(0.5f, 0.0);
    CutsceneIntro intro;
    EXPECT_EQ(intro.pMusic, theme);
    // The page already holds the playing theme before it is entered, so entering must leave it
    // current.
    intro.onEnter(true);
    EXPECT_EQ(audio.pCurrentMusic, theme);
    float volume = 0.0f;
    // The volume is read back from the audio backend's channel, so it reflects what is really
    // playing.
    ASSERT_TRUE(audio.backend.channelGetAttribute(theme->pStream, AudioAttribute::VOLUME, volume));
    EXPECT_FLOAT_EQ(volume, 0.5f) << "not restarted at full volume";
}
