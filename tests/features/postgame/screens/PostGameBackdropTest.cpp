/*
 * Checks the fading colour gradient behind the post-game screens: how it is shown, recoloured and
 * closed, and what it does when these overlap. The tests drive one backdrop from a menu stack, let
 * time pass with Step and StepSeconds, and read the outcome either from CurrentColors or, through
 * Drawn, from the material on its image. Showing fades the alpha from 0 to 1 and closing fades it
 * back, after which the node is inactive.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "support/client/MenuStack.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalGroup.h"
#include "ui/framework/NotificationView.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

const PostGameBackdrop::Colors kGold{Color(1, 0.8f, 0.2f), Color(0.8f, 0.5f, 0.1f), Color(0.4f, 0.2f, 0)};

/// What the backdrop's material draws: top, middle and bottom.
PostGameBackdrop::Colors Drawn(const PostGameBackdrop& backdrop) {
    // Reads the material on the image itself and not the backdrop's own record, so a colour that
    // is stored but not passed on to the material would be caught.
    const engine::Material& material =
        *Required(backdrop.GetNode().Find("Backdrop")->GetComponent<UiImage>()).GetMaterial();
    return {material.GetColor("_ColorTop"), material.GetColor("_ColorMid"), material.GetColor("_ColorBot")};
}

// The post-game menu fades the backdrop in its template's colours; other flows hand it theirs, change them and close
// it. Each time, the material shows what the backdrop holds, and the template's own material never changes.
TEST(PostGameBackdrop, ItsMaterialDrawsTheColoursOfEachShowChangeAndClose) {
    TestMenus menus;
    PostGameBackdrop& backdrop = Required(menus.Menus().GetPostGameBackdrop());
    // The asset is loaded separately to compare against, and its colours are copied now, before
    // the backdrop is shown, so the last check can tell whether the asset was written to.
    const auto& shared = Required(engine::Assets::Load<engine::Material>("ui/postgame/post_game_backdrop.json"));
    const PostGameBackdrop::Colors templateColors{shared.GetColor("_ColorTop"), shared.GetColor("_ColorMid"),
                                                  shared.GetColor("_ColorBot")};
    ASSERT_NE(templateColors[0], templateColors[2]) << "the template's gradient runs from one colour to another";
    // Takes the colours by value and sets one alpha on all three, so the caller's set stays as it
    // was.
    const auto opaque = [](PostGameBackdrop::Colors colors, float alpha) {
        for (Color& color : colors) {
            color.a = alpha;
        }
        return colors;
    };

    // Without colours of its own, this show falls back to those of the template.
    backdrop.ShowModal(false, {}, std::nullopt, true, ModalGroup::SlideUps, 450);
    EXPECT_EQ(Drawn(backdrop), opaque(templateColors, 0)) << "the post-game's fade starts from nothing";
    StepSeconds(0.6f);
    EXPECT_EQ(Drawn(backdrop), opaque(templateColors, 1)) << "and ends in the template's colours";

    backdrop.SetColors(kGold, 0.5f, 1.0f);
    // Half of the 0.5 second blend. The top colour's blue must lie strictly between the template's
    // value and the 0.2 of kGold.
    StepSeconds(0.25f);
    const PostGameBackdrop::Colors halfway = Drawn(backdrop);
    EXPECT_GT(halfway[0].b, kGold[0].b);
    EXPECT_LT(halfway[0].b, templateColors[0].b) << "a blend draws the colours between";
    StepSeconds(0.4f);
    EXPECT_EQ(Drawn(backdrop), opaque(kGold, 1));

    // No time passes before the check, so a duration of 0 has to reach the material within the
    // call.
    backdrop.ResetColors(0);
    EXPECT_EQ(Drawn(backdrop), opaque(templateColors, 1)) << "a change without duration is drawn at once";

    backdrop.Close();
    StepSeconds(0.6f);
    EXPECT_EQ(Drawn(backdrop), opaque(templateColors, 0)) << "closed, it fades out";
    EXPECT_EQ((PostGameBackdrop::Colors{shared.GetColor("_ColorTop"), shared.GetColor("_ColorMid"),
                                        shared.GetColor("_ColorBot")}),
              templateColors)
        << "the template's material is not the one that changed";
}

TEST(PostGameBackdrop, FadesInOnceRunsItsCallbackAndFadesOutWhenClosed) {
    TestMenus menus;
    // Toasts stay hidden while the backdrop is up, and come back once it goes.
    NotificationView& toasts = Required(menus.Menus().NotificationView());
    toasts.GetNode().SetActive(true);
    PostGameBackdrop& backdrop = Required(menus.Menus().GetPostGameBackdrop());
    int shown = 0;
    backdrop.ShowModal(false, [&] { ++shown; }, kGold, true, ModalGroup::SlideUps, 450);
    EXPECT_TRUE(backdrop.GetNode().IsActive());
    EXPECT_FLOAT_EQ(backdrop.CurrentColors()[0].a, 0) << "the fade starts from nothing";

    StepSeconds(0.25f);
    EXPECT_GT(backdrop.CurrentColors()[0].a, 0.2f);
    EXPECT_LT(backdrop.CurrentColors()[0].a, 0.8f);
    int again = 0;
    // Asks again in the middle of the first fade, with no colours and another callback. The
    // running show wins: kGold stays, its callback runs once, and the second one is dropped.
    backdrop.Show(false, [&] { ++again; }, std::nullopt, true);
    StepSeconds(0.4f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(again, 0) << "a backdrop that is up keeps its colours and its callback";
    EXPECT_FLOAT_EQ(backdrop.CurrentColors()[1].g, 0.5f);
    EXPECT_FLOAT_EQ(backdrop.CurrentColors()[1].a, 1);
    EXPECT_EQ(backdrop.GetOpenState(), AModal::OpenState::Open);
    EXPECT_TRUE(toasts.IsHidden());

    // Closing twice must act like closing once: the fade-out runs on and still ends with an
    // inactive node.
    backdrop.Close();
    backdrop.Close();
    Step();
    EXPECT_EQ(backdrop.GetOpenState(), AModal::OpenState::Closing);
    StepSeconds(0.6f);
    EXPECT_FALSE(backdrop.GetNode().IsActive());
    EXPECT_EQ(shown, 1) << "the fade-out runs no show callback";
    EXPECT_FALSE(toasts.IsHidden());
}

TEST(PostGameBackdrop, AShowDuringTheFadeOutFadesInAgainAndRunsItsCallback) {
    TestMenus menus;
    Required(menus.Menus().NotificationView()).GetNode().SetActive(true);
    PostGameBackdrop& backdrop = Required(menus.Menus().GetPostGameBackdrop());
    backdrop.ShowModal(true, {}, kGold, true, ModalGroup::SlideUps, 450);
    Step();
    backdrop.Close();
    // Stops partway through the fade-out, which the state check confirms, so that the next show
    // meets a backdrop that is still closing.
    StepSeconds(0.2f);
    ASSERT_EQ(backdrop.GetOpenState(), AModal::OpenState::Closing);

    int shown = 0;
    // In contrast to a show on a backdrop that is already up, this one takes effect: it turns the
    // fade around and its callback runs.
    backdrop.ShowModal(false, [&] { ++shown; }, kGold, false, ModalGroup::SlideUps, 450);
    StepSeconds(0.8f);
    EXPECT_TRUE(backdrop.GetNode().IsActive()) << "the next screen's backdrop stays up";
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(backdrop.CurrentColors()[0].a, 1);
    EXPECT_EQ(backdrop.GetOpenState(), AModal::OpenState::Open);
}

TEST(PostGameBackdrop, AChangeWithoutDurationIsWrittenAtOnceAndEndsABlend) {
    TestMenus menus;
    PostGameBackdrop& backdrop = Required(menus.Menus().GetPostGameBackdrop());
    backdrop.Show(false, {}, kGold, true);
    // One frame in, the fade has barely begun, so the change below interrupts it.
    Step();

    backdrop.SetColors(Color(0, 0, 1), Color(0, 1, 0), Color(1, 0, 0), 0, 0.5f);
    EXPECT_FLOAT_EQ(backdrop.CurrentColors()[0].b, 1);
    EXPECT_FLOAT_EQ(backdrop.CurrentColors()[2].a, 0.5f);
    // Had the old fade gone on, it would by now have brought back kGold's blue of 0.2 and an alpha
    // of 1.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(backdrop.CurrentColors()[0].b, 1) << "the fade-in that was running is over";
    EXPECT_FLOAT_EQ(backdrop.CurrentColors()[0].a, 0.5f);
}

}  // namespace
}  // namespace grix
