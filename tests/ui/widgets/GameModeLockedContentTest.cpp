/*
 * Checks when a lock overlay shows over a game mode and which reason it gives. The widget is given
 * its references through Init, then asked for one mode after another, and its return value, node
 * state and label are compared. The second test covers a query made before Init.
 */
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "support/TestLog.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/locks/GameModeLockedContent.h"

namespace grix {
namespace {

TEST(GameModeLockedContent, ShowsOnlyWhileLockedWithTheHeroLevelOrTheCampaignItWaitsFor) {
    TestProgression progression;
    LocationConfig arena;
    arena.unlockCriteria = LockConfig{.minHeroLevel = 10};
    progression.Content().standardLocations.pvp = &arena;
    const MenuReference references{.userProgression = &progression.Make(), .gameConfig = &progression.Content()};
    UiStage stage;
    stage.ShowXml(R"(<Node name="Lock" with="GameModeLockedContent" lockedText="#Why"><Text name="Why"/></Node>)");
    auto& lock = stage.Get<GameModeLockedContent>("Lock");
    lock.Init(references, nullptr);

    // Each row expects a different outcome: a lock that names the level set on the arena, a lock
    // that points to the campaign, and a mode that is open and has no reason.
    const struct {
        GameMode mode;
        bool unlocked;
        const char* reason;
    } cases[] = {{GameMode::Pvp, false, "Unlocks at hero level 10"},
                 {GameMode::Bounties, false, "Unlocks as you go on with the campaign"},
                 {GameMode::Campaign, true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        lock.gameMode = c.mode;
        // Cleared for each case, or the reason left by Bounties would still stand in the label
        // when Campaign, which is unlocked, expects it to be empty.
        stage.Get<engine::Label>("Why").SetText("");

        // Show answers whether the mode is unlocked, and the node's state is the opposite: the
        // overlay is active while the mode is locked.
        EXPECT_EQ(lock.Show(), c.unlocked);
        EXPECT_EQ(lock.GetNode().IsActive(), !c.unlocked);
        EXPECT_EQ(stage.Get<engine::Label>("Why").Text(), c.reason);
    }
}

TEST(GameModeLockedContent, CountsAsLockedBeforeItsInit) {
    UiStage stage;
    stage.ShowXml(R"(<Node name="Lock" with="GameModeLockedContent"/>)");
    const LockConfig* criteria = nullptr;

    // Announced before the call that logs it. Without its references the widget answers "locked"
    // and leaves the criteria pointer null, so a caller gets no criteria to show.
    TestLog::ExpectError("GameModeLockedContent.IsUnlocked called before Init. Call Init first.");
    EXPECT_FALSE(stage.Get<GameModeLockedContent>("Lock").IsUnlocked(criteria));
    EXPECT_EQ(criteria, nullptr);
}

}  // namespace
}  // namespace grix
