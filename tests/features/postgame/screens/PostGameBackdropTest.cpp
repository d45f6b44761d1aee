#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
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
    backdrop.Show(false, [&] { ++again; }, std::nullopt, true);
    StepSeconds(0.4f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(again, 0) << "a backdrop that is up keeps its colours and its callback";
    EXPECT_FLOAT_EQ(backdrop.CurrentColors()[1].g, 0.5f);
    EXPECT_FLOAT_EQ(backdrop.CurrentColors()[1].a, 1);
    EXPECT_EQ(backdrop.GetOpenState(), AModal::OpenState::Open);
    EXPECT_TRUE(toasts.IsHidden());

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
    StepSeconds(0.2f);
    ASSERT_EQ(backdrop.GetOpenState(), AModal::OpenState::Closing);

    int shown = 0;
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
    Step();

    backdrop.SetColors(Color(0, 0, 1), Color(0, 1, 0), Color(1, 0, 0), 0, 0.5f);
    EXPECT_FLOAT_EQ(backdrop.CurrentColors()[0].b, 1);
    EXPECT_FLOAT_EQ(backdrop.CurrentColors()[2].a, 0.5f);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(backdrop.CurrentColors()[0].b, 1) << "the fade-in that was running is over";
    EXPECT_FLOAT_EQ(backdrop.CurrentColors()[0].a, 0.5f);
}

}  // namespace
}  // namespace grix
