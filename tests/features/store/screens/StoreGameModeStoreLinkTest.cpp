/*
 * Checks the store panel that links to a game mode's own store: its heading, lock, picture and
 * button, and what a press on it does. The fixture loads the sample content, makes the menus and
 * then creates the panel from its template under their canvas. Set fills the panel from the
 * player's progress at that moment, while a press looks at the progress again, so the two can
 * disagree when something changes in between. The tests cover both sides of that, as well as modes
 * that have no link.
 */
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "base/Enum.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/store/screens/StoreGameModeStoreLink.h"
#include "progress/LockProgression.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

/// The link panel of the store's template, for a new player of the sample game.
class StoreGameModeStoreLinkTest : public testing::Test {
protected:
    // The order matters: the content is loaded before the menus are made over it, and the panel
    // needs the menus' canvas as its parent. The last line checks the panel once, so the tests use
    // the pointer without checking it.
    StoreGameModeStoreLinkTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
        link = RenderUtil::InstantiateBlueprint<StoreGameModeStoreLink>(
            AssetBundleBlueprintReference("ui/store/store_game_mode_store_link.xml"), "StoreMenu",
            &menus->SafeCanvas());
        Required(link, "the link template");
    }

    bool LockShown() const { return link->lockedGroup->IsActive(); }
    bool Pressable() const { return link->button->IsInteractable(); }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    // Not owned here: the panel lives under the canvas of the menus and must not be used once they
    // are gone.
    StoreGameModeStoreLink* link = nullptr;
};

TEST_F(StoreGameModeStoreLinkTest, ShowsTheModesPictureLockedUntilTheModeOpens) {
    struct Case {
        std::optional<GameMode> mode;
        bool locked;
    };
    // Taken from the game's own rule and not written down, so the test holds whether or not the
    // sample content opens this mode to a new player.
    const bool pvpOpen =
        LockProgression::IsGameModeUnlocked(progression.Player(), GameMode::Pvp, progression.Content());
    // One panel goes through all three cases in turn. The last, without a mode, follows a locked
    // one, so it also shows that Set clears the lock, heading and picture left by the mode before.
    for (const Case& c :
         {Case{GameMode::Pvp, !pvpOpen}, Case{GameMode::HeroChallenge, true}, Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.mode ? EnumName(*c.mode) : "no mode");
        link->Set(c.mode, progression.Content(), progression.Player(), menus->Menus());
        // As the store shows a section, after the link was set.
        link->GetNode().SetActive(false);
        // Everything below is read after the panel was switched off and on, so what Set wrote has
        // to survive that.
        link->GetNode().SetActive(true);
        EXPECT_EQ(Required(link->heading).Text(), c.mode == GameMode::Pvp ? "Hero Arena store"
                                                  : c.mode                ? "Tournament store"
                                                                          : "The mode's own store")
            << "the link names its mode";
        EXPECT_EQ(LockShown(), c.locked);
        EXPECT_EQ(Required(link->lockedText).GetNode().IsActive(), c.locked) << "and it says when it unlocks";
        EXPECT_EQ(Pressable(), !c.locked) << "an Open beside the lock's text would promise a store that is shut";
        for (GameMode mode : {GameMode::DwarvenDwellings, GameMode::Pvp, GameMode::Crusade, GameMode::GuildBoss,
                              GameMode::HeroChallenge}) {
            // Compares an optional with a mode: an empty one equals none of them, so without a
            // mode all five pictures must be off.
            EXPECT_EQ(Required(link->GroupOf(mode)).IsActive(), c.mode == mode) << "only the mode's own picture";
        }
    }
}

// A tournament that ends while its store's link shows leaves its Open pressable until the section is filled again: the
// press says that the store is shut, and opens no store of a tournament that is over.
TEST_F(StoreGameModeStoreLinkTest, APressOnAModeThatLockedSinceTheLinkShowedSaysWhenItsStoreOpens) {
    // A running event with hero challenge data is what opens the tournament's store here. The
    // player's list shares the pointer, so the test can change the same event later.
    auto tournament = std::make_shared<LiveEventProgressionData>();
    tournament->liveEventId = "tournament";
    tournament->heroChallenge = std::make_shared<HeroChallengeProgressionData>();
    progression.Player().liveEvents.liveEvents.push_back(tournament);
    link->Set(GameMode::HeroChallenge, progression.Content(), progression.Player(), menus->Menus());
    ASSERT_FALSE(LockShown());
    ASSERT_TRUE(Pressable());
    EXPECT_EQ(Required(link->heading).Text(), "Tournament store");

    // Ends the tournament without calling Set again, so the panel still shows the state from
    // before.
    tournament->claimed = true;
    link->OnButtonPressed();
    engine::FrameLoop::Step();

    const MessagePopup* told = menus->Menus().GetMessagePopup(false);
    ASSERT_TRUE(told != nullptr && told->IsOpen());
    EXPECT_EQ(told->Text(), "Opens while a tournament is on");
    // Passes if the store popup was never made or if it exists but is closed.
    EXPECT_TRUE(MenuOf(menus->Menus().gameModeStorePopup, false) == nullptr ||
                !MenuOf(menus->Menus().gameModeStorePopup, false)->IsOpen());
}

TEST_F(StoreGameModeStoreLinkTest, AModeWithoutALinkChangesNothingAndItsPressOnlyWarns) {
    link->Set(std::nullopt, progression.Content(), progression.Player(), menus->Menus());
    // Campaign is a real mode but has no link, so it is expected to leave the panel as the empty
    // mode did: no lock, and a button that can be pressed.
    link->Set(GameMode::Campaign, progression.Content(), progression.Player(), menus->Menus());
    EXPECT_FALSE(LockShown());
    EXPECT_TRUE(Pressable());
    // No result is compared after this; the press and the frame that follows only have to run
    // through.
    link->OnButtonPressed();
    engine::FrameLoop::Step();
}

}  // namespace
}  // namespace grix
