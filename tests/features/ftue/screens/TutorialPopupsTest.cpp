/*
 * Checks the order and frequency with which TutorialPopups hands out its gold gift, rating prompt
 * and diamond give-away. Each test builds a sample player with a menu stack, calls the TryShow
 * methods directly and reads back the returned flag, the open popup and the menus' view semaphore.
 * A frame is stepped between a successful call and the look at its popup. The tests themselves
 * mark a popup's FTUE step as completed before they expect a refusal.
 */
#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"
#include "content/world/LocationConfig.h"
#include "engine/scene/FrameLoop.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/TutorialPopups.h"
#include "features/rating/screens/RatePopup.h"
#include "features/store/screens/GoldGiftPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

TEST(TutorialPopups, TheGiftThenTheRatingPromptEachTakeTheViewLockWhichFreesAQuarterOfASecondLater) {
    TestProgression progression;
    SampleContent::Load(progression.Content());
    UserProgression& made = progression.Make();
    TestMenus menus(made, MenuRootServices{.gameServices = progression.services.services.get()},
                    &progression.Test().settings);
    TutorialPopups popups;
    popups.Init(menus.Menus().menuReference, nullptr);
    ViewSemaphore& lock = menus.Menus().viewSemaphore;
    const Universe::RateMeTrigger trigger{.id = "rate_after_world_1", .triggerLocation = nullptr};

    EXPECT_FALSE(popups.TryShowRarePopup(trigger)) << "the gift comes before the rating prompt";
    ASSERT_TRUE(popups.TryShowGoldGiftPopup(trigger));
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_FALSE(popups.TryShowGoldGiftPopup(trigger)) << "a second call of the same frame finds the lock taken";
    Step();
    EXPECT_TRUE(Required(menus.Menus().GetGoldGiftPopup(false)).IsOpen());
    // The world menu's popup controller counts the lock down once a frame.
    lock.Update(0.2f);
    // With 0.2 of the quarter second gone the lock must still hold; the next 0.1 brings the total
    // to 0.3, past its end.
    EXPECT_TRUE(lock.IsLocked());
    lock.Update(0.1f);
    EXPECT_FALSE(lock.IsLocked());

    Required(menus.Menus().GetGoldGiftPopup(false)).Close();
    // The lock is free again by now, so the refusal below comes from this completed step and not
    // from the semaphore. The same step opens the way for the rating prompt, which was refused at
    // the start.
    made.ftueProgression->SetStepCompleted(FtueStep::PreRateGoldHandhoutShown, false);
    EXPECT_FALSE(popups.TryShowGoldGiftPopup(trigger)) << "given once";
    ASSERT_TRUE(popups.TryShowRarePopup(trigger));
    Step();
    EXPECT_TRUE(Required(menus.Menus().GetRatePopup(false)).IsOpen());
    EXPECT_TRUE(lock.IsLocked());
}

TEST(TutorialPopups, TheDiamondGiveAwayWaitsForItsTriggerPointShowsOnceAndTakesNoLock) {
    TestProgression progression;
    SampleContent::Load(progression.Content());
    UserProgression& made = progression.Make();
    TestMenus menus(made, MenuRootServices{.gameServices = progression.services.services.get()},
                    &progression.Test().settings);
    LocationConfig played;
    // The player's progress takes a LocationConfig and the trigger a Location, so the shared id is
    // what ties the two objects together.
    played.id = "world1_ms_0040";
    Location playedAsset;
    playedAsset.id = played.id;
    Universe universe;
    universe.diamondGiveAwayTriggers = {{"diamonds_after_0040", &playedAsset}};
    MenuReference reference = menus.Menus().menuReference;
    // The fixture's universe replaces the sample one in this local reference before Init receives
    // it. It is declared ahead of the popups and so outlives them.
    reference.universe = &universe;
    TutorialPopups popups;
    popups.Init(reference, nullptr);

    EXPECT_FALSE(popups.TryShowDiamondGiveAway()) << "the location is not won yet";
    made.userProgressionData.locations.SetLatestPlayedLocation(&played);
    made.userProgressionData.locations.GetOrCreateLocationProgress(played.id).SetCompletedOnce(0, true);
    ASSERT_TRUE(popups.TryShowDiamondGiveAway());
    Step();
    EXPECT_TRUE(Required(menus.Menus().GetHcSeedPopup(false)).IsOpen());
    EXPECT_FALSE(menus.Menus().viewSemaphore.IsLocked());

    // No lock was taken, so the refusal below can rest on the completed step alone.
    made.ftueProgression->SetStepCompleted(FtueStep::DiamondGiveAwayShown, false);
    EXPECT_FALSE(popups.TryShowDiamondGiveAway()) << "given once";
}

}  // namespace
}  // namespace grix
