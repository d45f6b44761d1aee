/*
 * Checks the tutorial spotlight frame by frame: a dark layer that fades in over the screen and
 * leaves holes at the highlights. The fixture holds the designed highlights, the helper made from
 * them and the vignette that the helper shows. A test fills the list, calls Make(), then moves
 * time with Frames() around Show() and Hide(), and reads the outcome from the locators and the
 * material's colour. The last test drives a vignette without a helper and reads what reaches its
 * material.
 */
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/assets/Assets.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "support/engine/Pixels.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/tutorial/HighlightHelper.h"
#include "ui/widgets/tutorial/TutorialVignette.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

Highlight MakeHighlight(Vector2 position, Vector2 size,
                        Highlight::StartScale startScale = Highlight::StartScale::None) {
    Highlight highlight;
    highlight.position = position;
    highlight.size = size;
    highlight.startScale = startScale;
    return highlight;
}

class Spotlight : public testing::Test {
protected:
    HighlightHelper& Make(bool useInputBlocker = false) {
        helper.emplace(highlights, stage.CanvasNode(), useInputBlocker,
                       &Required(engine::Assets::Load<Node>("ui/widgets/tutorial_vignette.xml")));
        // Taken once, so this pointer must not be used after Destroy(); the hiding test asks the
        // helper again instead.
        vignette = helper->Vignette();
        Step();
        return *helper;
    }

    /// A frame of the owner, which updates the spotlight every frame.
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            Step();
            helper->Update();
        }
    }

    Vector2 HoleSize(int index) const { return vignette->locators[static_cast<size_t>(index)]->rectTransform->Size(); }

    float Alpha() const { return vignette->ImageMaterial()->GetColor("_Color").a; }

    UiStage stage;
    // The helper keeps reading this list after Make(): a highlight removed later changes what the
    // next update shows. It is declared before the helper so that it is destroyed after it.
    std::vector<Highlight> highlights;
    std::optional<HighlightHelper> helper;
    TutorialVignette* vignette = nullptr;
};

TEST_F(Spotlight, HolesShrinkFromTheirStartSizeAsTheDarkeningFadesIn) {
    // Large opens a hole at twice its size, so 100 by 50 starts as 200 by 100.
    highlights = {MakeHighlight({0, 0}, {100, 50}, Highlight::StartScale::Large)};
    Make();
    ASSERT_NE(vignette, nullptr);
    EXPECT_EQ(vignette->GetNode().Parent()->SiblingIndex(), 0);  // behind what it highlights
    EXPECT_EQ(HoleSize(0), Vector2(200, 100));
    EXPECT_EQ(Alpha(), 0);  // transparent until shown

    helper->Show();
    float previous = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        // The hole was sized by the fraction before this frame's step.
        EXPECT_NEAR(HoleSize(0).x, 100 * (2 - previous), 1e-3f);
        // A frame covers a tenth of what is left: the fraction runs 0, 0.1, 0.19, 0.271 and the
        // hole's width 200, 190, 181.
        EXPECT_NEAR(previous + 0.1f * (1 - previous), helper->TransitionFraction(), 1e-5f);
        previous = helper->TransitionFraction();
    }
    EXPECT_NEAR(Alpha(), previous, 1e-5f);
    // A start scale of 2 blends toward 1: 2 + (1 - 2) * fraction.
    EXPECT_FLOAT_EQ(helper->GetCurrentScale(2), 2 - previous);
}

TEST_F(Spotlight, WaitsForTheAppearDelayBeforeFading) {
    highlights = {MakeHighlight({0, 0}, {100, 100})};
    highlights[0].appearDelay = 1;
    Make();
    helper->Show();
    // The delay of 1 runs out between the 55th and the 65th frame, which leaves some frames of
    // slack on both sides.
    Frames(55);
    EXPECT_EQ(Alpha(), 0);
    Frames(10);
    EXPECT_GT(Alpha(), 0);
    EXPECT_FALSE(helper->DetectChanges());
    highlights[0].appearDelay = 2;
    EXPECT_TRUE(helper->DetectChanges());
}

TEST_F(Spotlight, BlocksInputOnlyAroundASingleHighlight) {
    highlights = {MakeHighlight({0, 0}, {100, 100}), MakeHighlight({0, 200}, {100, 100})};
    highlights[0].inputBlockerOffsetMin = {-10, -20};
    highlights[0].inputBlockerOffsetMax = {30, 40};
    Make(true);
    Frames(1);
    Node& blocker = *vignette->inputBlocker;
    EXPECT_FALSE(blocker.IsActive());
    // The same helper notices at its next update that one highlight is left; it needs no second
    // Make().
    highlights.pop_back();
    Frames(1);
    EXPECT_TRUE(blocker.IsActive());
    EXPECT_EQ(blocker.GetRect().OffsetMin(), Vector2(-10, -20));
    EXPECT_EQ(blocker.GetRect().OffsetMax(), Vector2(30, 40));
    EXPECT_TRUE(vignette->locators[0]->GetNode().IsActive());
    EXPECT_FALSE(vignette->locators[1]->GetNode().IsActive());
}

TEST_F(Spotlight, HidingFadesOutOnceToNothing) {
    highlights = {MakeHighlight({0, 0}, {100, 100})};
    Make();
    helper->Show();
    Frames(5);
    helper->Hide();
    // Hiding starts from the full fraction, although only five frames of fading in have passed.
    EXPECT_EQ(helper->TransitionFraction(), 1);
    Frames(3);
    helper->Hide();  // changes nothing
    // Three frames at 0.8 each give 0.8^3 = 0.512; a second Hide() that started over would put it
    // back to 1.
    EXPECT_NEAR(helper->TransitionFraction(), 0.512f, 1e-4f);
    int frames = 0;
    // The limit ends the loop should the hide never finish.
    while (!helper->HideIsDone() && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 15);  // 0.8^18 is the first power at or below 0.02
    // 0.8^18 is still about 0.018, so the fraction is set to 0 at the end rather than multiplied
    // down to it.
    EXPECT_EQ(helper->TransitionFraction(), 0);
    helper->Destroy();
    Step();
    EXPECT_EQ(helper->Vignette(), nullptr);
}

TEST_F(Spotlight, OwnersMoveCopiesOfTheDesignedHighlights) {
    highlights = {MakeHighlight({0, 0}, {100, 100}), MakeHighlight({0, 200}, {100, 100}),
                  MakeHighlight({0, 400}, {100, 100})};
    highlights[0].appearDelay = 0.5f;
    Make();
    // Index 5 lies beyond the three highlights: the call is ignored and makes no overrides.
    helper->SetHighlightPosition(5, {1, 1});
    EXPECT_FALSE(helper->HasOverrides());
    helper->SetHighlightPosition(1, {50, 60});
    helper->SetHighlightSize(2, {10, 20});
    EXPECT_TRUE(helper->HasOverrides());
    Frames(1);
    EXPECT_EQ(highlights[1].position, Vector2(0, 200));  // the designed ones stay
    EXPECT_EQ(vignette->locators[1]->rectTransform->AnchoredPosition(), Vector2(50, 60));
    EXPECT_EQ(HoleSize(2), Vector2(10, 20));
    helper->Show();
    EXPECT_FALSE(helper->DetectChanges());  // the appear delay still comes from the designed list
}

TEST_F(Spotlight, OneHighlightMovedByItselfReplacesTheList) {
    highlights = {MakeHighlight({0, 0}, {100, 100}), MakeHighlight({0, 200}, {100, 100})};
    Make();
    // Without an index the override is a list of one, so the second locator goes off although the
    // designed list still has two.
    helper->SetHighlightSize({40, 40});
    Frames(1);
    EXPECT_EQ(HoleSize(0), Vector2(40, 40));
    EXPECT_FALSE(vignette->locators[1]->GetNode().IsActive());
}

TEST_F(Spotlight, DarkensTheScreenButTheHole) {
    highlights = {MakeHighlight({0, 0}, {200, 200})};
    Make();
    helper->Show();
    // After 60 frames 0.9^60, less than 0.002, of the fade is left, so the shot shows the full
    // darkening.
    Frames(60);
    const engine::Image shot = Pixels::Capture();
    const auto brightness = [&](int x, int y) {
        const auto pixel = shot.GetPixel(x, y);
        return pixel.r + pixel.g + pixel.b;
    };
    EXPECT_GT(brightness(270, 480), brightness(20, 20) + 60);
}

TEST(TutorialVignette, ItsSlotsFollowTheLocators) {
    UiStage stage;
    stage.Show("ui/widgets/tutorial_vignette.xml");
    auto& vignette = stage.Get<TutorialVignette>("Darkening");
    vignette.UpdateHighlight(0, {0, 0}, {0, 40}, {0.5f, 0.5f}, 0.7f);
    // Indexes count from 0 and the material's names from 1: index 1 feeds _Location_02 and
    // _Roundness_02.
    vignette.UpdateHighlight(1, {0, 0}, {80, 40}, {0.5f, 0.5f}, 1.2f);
    Step();
    const auto& material = *vignette.ImageMaterial();
    EXPECT_EQ(material.GetFloat("_Roundness_01"), 0);  // no width
    // 40 / 80, the height over the width; a hole without a width gets 0 instead.
    EXPECT_FLOAT_EQ(material.GetFloat("_Roundness_02"), 0.5f);
    EXPECT_FLOAT_EQ(material.GetVector("_Location_02").w, 1.2f);

    vignette.ClearHighlights();
    Step();
    // Clearing zeroes the place, size and roundness, but w keeps the last value passed for this
    // slot.
    EXPECT_EQ(material.GetVector("_Location_02"), Vector4(0, 0, 0, 1.2f));
    EXPECT_EQ(material.GetFloat("_Roundness_02"), 0);
}

}  // namespace
}  // namespace grix
