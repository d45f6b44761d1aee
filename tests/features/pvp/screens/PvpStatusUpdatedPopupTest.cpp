/*
 * Opens the status popup over the arena menu with chosen places, boundaries and rewards, then
 * reads its labels, groups and indicators after stepping frames. ShowAt is the common path: it
 * opens the arena if needed, fills the popup and runs one frame. Positions go in 0-based and come
 * out as 1-based places. The count from the old place to the new one runs over later frames, so
 * tests of its end have to step further.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/items/ItemConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/pvp/screens/PvpStatusUpdatedPopup.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

// Builds one buff entry for each boundary, with an id made from the position: 10 becomes
// "buff_10". The boundaries are 0-based first positions of an interval.
std::vector<PvpPositionBuffConfigDto> Buffs(std::initializer_list<int> positions) {
    std::vector<PvpPositionBuffConfigDto> buffs;
    for (const int position : positions) {
        buffs.push_back({.position = position, .buffId = "buff_" + std::to_string(position)});
    }
    return buffs;
}

std::vector<PositionRewardProgressionData> Rewards(std::initializer_list<int> positions) {
    std::vector<PositionRewardProgressionData> rewards;
    for (const int position : positions) {
        rewards.push_back({.position = position});
    }
    return rewards;
}

class PvpStatusUpdatedPopupTest : public testing::Test {
protected:
    PvpStatusUpdatedPopupTest() {
        // The clock stands at noon, twelve hours before the later date that ShowAt passes to the
        // popup.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        coin.id = "coin";
    }

    /// Over the arena, whose duel panel opens it.
    PvpStatusUpdatedPopup& Popup() {
        PvpMenu& arena = Required(menus->Menus().GetPvpMenu());
        if (!arena.IsOpen()) {
            arena.Show({});
        }
        return Required(menus->Menus().GetPvpStatusUpdatedPopup());
    }

    /// The popup after a climb to `position` (0-based) by `change` places, within the given boundaries.
    PvpStatusUpdatedPopup& ShowAt(int64_t position, int64_t change, std::vector<PvpPositionBuffConfigDto> buffs,
                                  std::vector<PositionRewardProgressionData> rewards,
                                  std::optional<std::vector<ItemAmountConfig>> rewardChange = std::nullopt,
                                  int promoted = 3, int demoted = 20) {
        PvpStatusUpdatedPopup& popup = Popup();
        // The lists arrive by value, so a test's const cases are copied and the copies moved on.
        // The callback counts into the fixture, which lets a test tell one step back from two.
        popup.Show(
            "simplepopup_pvp", position, change, promoted, demoted, std::nullopt, std::nullopt, DateTime(),
            std::vector<ItemAmountConfig>{ItemAmountConfig(&coin, 30)}, std::move(rewardChange),
            DateTime(2030, 5, 2, 0, 0, 0), std::move(buffs), std::move(rewards), true, [this] { ++backs; },
            "PvpStatusUpdatedPopup", PvpStatusUpdatedPopup::Style::Pvp);
        // One frame lets the popup take up what it was given before the caller reads it; a count
        // has barely begun by then.
        Step();
        return popup;
    }

    TestProgression progression;
    // Declared before the menus, which keep to this order for building and are destroyed first;
    // they are handed the address of these settings.
    Settings settings;
    std::unique_ptr<TestMenus> menus = std::make_unique<TestMenus>(progression.Make(), MenuRootServices{}, &settings);
    ItemConfig coin;
    int backs = 0;
};

TEST_F(PvpStatusUpdatedPopupTest, TheIntervalIsTheNearerOfTheBuffAndRewardBoundaries) {
    // An interval runs from a boundary to just before the next one. Position 12 lies in 5 to 20 by
    // the rewards and in 10 to 50 by the buffs; the rewards end sooner, so 5 + 1 gives "6 - 20".
    // Position 60 has no next boundary in either list, and the later start, 50, gives the open "51
    // -". Position 0 before boundary 1 is a single place, hence "1".
    const struct {
        const char* what;
        int64_t position;
        std::vector<PvpPositionBuffConfigDto> buffs;
        std::vector<PositionRewardProgressionData> rewards;
        std::string text;
    } cases[] = {
        {"the reward's boundary comes first", 12, Buffs({0, 10, 50}), Rewards({0, 5, 20}), "6 - 20"},
        {"past every boundary it is open", 60, Buffs({0, 10, 50}), Rewards({0, 5, 20}), "51 -"},
        {"a single place shows one number", 0, Buffs({}), Rewards({0, 1, 5}), "1"},
        {"only the buffs hold the place", 7, Buffs({5, 9}), Rewards({0}), "6 - 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PvpStatusUpdatedPopup& popup = ShowAt(c.position, 0, c.buffs, c.rewards);
        EXPECT_EQ(popup.positionIntervalText->Text(), c.text);
    }
}

TEST_F(PvpStatusUpdatedPopupTest, TheRewardAloneShowsItsGroupItsHighlightAndTheCoinsText) {
    // The single buff boundary at 0 has no end, so the interval 6 - 20 is the reward's and the
    // buff group stays hidden. Position 12 reads as place 13.
    PvpStatusUpdatedPopup& unchanged = ShowAt(12, 0, Buffs({0}), Rewards({0, 5, 20}));
    EXPECT_FALSE(unchanged.buffGroup->IsActive());
    EXPECT_TRUE(unchanged.rewardGroup->IsActive());
    EXPECT_FALSE(unchanged.rewardChangedHighlight->IsActive());
    EXPECT_TRUE(unchanged.coinUpdateGroup->IsActive());
    EXPECT_FALSE(unchanged.statusUpdateGroup->IsActive());
    EXPECT_EQ(unchanged.positionText->Text(), "13") << "no change, no count";

    // Same place and boundaries as before; the one difference is that a reward change is passed,
    // and that alone turns the highlight on.
    PvpStatusUpdatedPopup& better =
        ShowAt(12, 0, Buffs({0}), Rewards({0, 5, 20}), std::vector<ItemAmountConfig>{ItemAmountConfig(&coin, 10)});
    EXPECT_TRUE(better.rewardChangedHighlight->IsActive());
}

TEST_F(PvpStatusUpdatedPopupTest, ThePlaceCountsFromTheOldToTheNewAndTheLeagueMoveFollows) {
    // From the sixth place to the third: out of the promotion places into them.
    PvpStatusUpdatedPopup& popup = ShowAt(2, -3, Buffs({}), Rewards({0}));
    EXPECT_EQ(popup.positionText->Text(), "6");
    EXPECT_TRUE(popup.leagueStayIndicator->IsActive());

    // 180 frames leave the count time to finish. The league indicator moves with the result, so it
    // is checked again after the loop.
    for (int frame = 0; frame < 3 * 60; ++frame) {
        Step();
    }
    EXPECT_EQ(popup.positionText->Text(), "3");
    EXPECT_TRUE(popup.leagueUpIndicator->IsActive());
    EXPECT_FALSE(popup.leagueStayIndicator->IsActive());
}

TEST_F(PvpStatusUpdatedPopupTest, WithoutLeagueLimitsNoMoveShowsAndTheBackKeyGoesBackOnce) {
    // Limits of -1 stand for a league without promotion or demotion, so even the indicator for
    // staying must be off.
    PvpStatusUpdatedPopup& popup = ShowAt(4, 0, Buffs({}), Rewards({0}), std::nullopt, -1, -1);
    for (const OptionalRef<Node>& indicator :
         {popup.leagueUpIndicator, popup.leagueStayIndicator, popup.leagueDownIndicator}) {
        EXPECT_FALSE(indicator->IsActive());
    }

    // The key press takes effect in the next frame, so the step has to come before the checks.
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace grix
