/*
 * Checks how the preview tells a blank picture from a drawn one, and that the list of screens
 * which only the game fills agrees with the samples. The first test pins the pixel comparison on
 * small images built by hand. The last one relies on that comparison to judge captures of real
 * templates, and looks each blank one up in the list.
 */
#include <string_view>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/assets/Assets.h"
#include "engine/render/images/Image.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "support/engine/Pixels.h"
#include "support/engine/UiStage.h"
#include "tools/qa/preview/TemplatePreview.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix {
namespace {

TEST(TemplatePreview, APictureIsOfOneColourOnlyWhenNoPixelDiffers) {
    engine::Image flat(6, 4, {28, 36, 72, 255});
    EXPECT_TRUE(IsOneColour(flat));

    engine::Image dotted = flat;
    // The far corner of the 6 by 4 image, one step of blue away: the comparison must reach the
    // last pixel and allow no tolerance.
    dotted.SetPixel(5, 3, {28, 36, 73, 255});
    EXPECT_FALSE(IsOneColour(dotted));

    engine::Image seeThrough = flat;
    // Only alpha differs, 254 against 255, so comparing red, green and blue alone would fail here.
    seeThrough.SetPixel(0, 0, {28, 36, 72, 254});
    EXPECT_FALSE(IsOneColour(seeThrough));
}

TEST(TemplatePreview, EachScreenThatOnlyTheGameFillsNamesASampleThatShowsIt) {
    for (const ShownOnlyByTheGame& screen : ScreensShownOnlyByTheGame()) {
        SCOPED_TRACE(screen.screen);
        // An entry may leave its sample empty, but must still say what it shows.
        if (!screen.sample.empty()) {
            EXPECT_NE(ScreenSamples::Find(screen.sample), nullptr);
        }
        EXPECT_FALSE(screen.shows.empty());
    }
}

// Drawn alone, as the preview draws a template, these screens show nothing but the stage: each must be one that the
// preview names with its sample, not a picture of one colour that passes as drawn.
TEST(TemplatePreview, AScreenThatDrawsNothingAloneIsNamedWithItsSample) {
    constexpr std::string_view kTemplates[] = {"ui/pregame/pre_game_menu.xml", "ui/postgame/post_game_menu.xml",
                                               "ui/settings/settings_menu.xml", "ui/guild/guild_menu.xml"};
    UiStage stage;
    for (const std::string_view path : kTemplates) {
        SCOPED_TRACE(path);
        const Node& original = Required(engine::Assets::Load<Node>(path));
        Node& shown = Instantiate(original, &stage.CanvasNode());
        shown.SetActive(true);
        engine::FrameLoop::StepSeconds(0.1f);
        const bool drewNothing = IsOneColour(Pixels::Capture());
        // The canvas is shared by all the templates, so a copy left on it could show in the next
        // capture.
        shown.DestroyNow();

        if (!drewNothing) {
            continue;
        }
        const ShownOnlyByTheGame* screen = FindShownOnlyByTheGame(original);
        EXPECT_NE(screen, nullptr) << "its preview is a picture of one colour";
        if (screen != nullptr) {
            EXPECT_NE(ScreenSamples::Find(screen->sample), nullptr);
        }
    }
}

}  // namespace
}  // namespace grix
