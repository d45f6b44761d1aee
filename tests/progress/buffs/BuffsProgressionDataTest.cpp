/*
 * Checks how the player's buffs are bought, found, spent, removed and taken over from the server.
 * The fixture puts four kinds of buff in the content: timed, counted, guild-owned, and one limited
 * to a game mode and a group. A timed buff holds a time slot and a counted one holds the uses
 * left, and the tests pass their own times instead of reading the clock.
 */
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "settings/Settings.h"

namespace grix {
namespace {

const DateTime kDay(2026, 6, 1);

class Buffs : public testing::Test {
protected:
    // The buffs are added before InitModel so that the player is set up with the full content. The
    // saved pointers refer to entries in that content, so adding a later buff must not move an
    // earlier one.
    Buffs() {
        hourly = &AddBuff("hourly", BuffTrigger::None);
        hourly->duration = Duration{.hours = 1};
        counted = &AddBuff("counted", BuffTrigger::StartLocation);
        counted->numUsages = 3;
        guild = &AddBuff("guild", BuffTrigger::None);
        guild->owner = BuffOwner::Guild;
        pvpOnly = &AddBuff("pvp_only", BuffTrigger::None);
        pvpOnly->gameMode = GameMode::Pvp;
        pvpOnly->buffGroupId = "position";
        // Set before InitModel, so no test here leaves a save file behind.
        player.neverSave = true;
        player.InitModel(nullptr, content, settings);
    }

    BuffConfig& AddBuff(const std::string& id, BuffTrigger trigger) {
        BuffConfig& buff = content.Add(content.buffs, id);
        buff.buffId = id;
        buff.trigger = trigger;
        return buff;
    }

    GameConfig content;
    Settings settings;
    UserProgressionData player;
    BuffsProgressionData& buffs = player.buffs;
    BuffConfig* hourly = nullptr;
    BuffConfig* counted = nullptr;
    BuffConfig* guild = nullptr;
    BuffConfig* pvpOnly = nullptr;
};

TEST_F(Buffs, BuyingATimedBuffWhileItRunsExtendsIt) {
    buffs.AddBuffsFromPurchase({hourly}, kDay.AddHours(10));
    buffs.AddBuffsFromPurchase({hourly}, kDay.AddHours(10.5));
    // The first purchase runs from 10:00 to 11:00. The second, at 10:30, adds its hour to the end
    // and leaves the start alone, giving 10:00 to 12:00.
    EXPECT_EQ(buffs.GetBuff("hourly")->availableTime, (TimeSlot{kDay.AddHours(10), kDay.AddHours(12)}));
    buffs.AddBuffsFromPurchase({hourly}, kDay.AddHours(13));
    // By 13:00 the old slot has ended, so a new one starts at the purchase instead of extending
    // it.
    EXPECT_EQ(buffs.GetBuff("hourly")->availableTime, (TimeSlot{kDay.AddHours(13), kDay.AddHours(14)}));

    // A guild's buff is not the player's to buy; counted buffs add their uses.
    buffs.AddBuffsFromPurchase({guild, counted, counted}, kDay);
    EXPECT_EQ(buffs.GetBuff("guild"), nullptr);
    // Two purchases of three uses each.
    EXPECT_EQ(buffs.GetBuff("counted")->numUsagesLeft, 6);
    EXPECT_EQ(buffs.buffs.size(), 2U);
}

TEST_F(Buffs, ATimedBuffCountsFiveSecondsEarlyOnTheWayIntoABattle) {
    const BuffProgressionData entry{.buffId = "hourly",
                                    .availableTime = TimeSlot{kDay.AddHours(12).AddSeconds(3), kDay.AddHours(13)}};
    const DateTime justBefore = kDay.AddHours(12).AddSeconds(-1);
    // With the flag set, 11:59:59 counts as 12:00:04, which is past the start at 12:00:03. Without
    // it the buff has not begun.
    EXPECT_TRUE(entry.IsBuffAvailable(*hourly, justBefore, true));
    EXPECT_FALSE(entry.IsBuffAvailable(*hourly, justBefore, false));
    // The end of the slot is included, and the early allowance does not stretch it, as the next
    // line shows one second later.
    EXPECT_TRUE(entry.IsBuffAvailable(*hourly, kDay.AddHours(13), false));
    EXPECT_FALSE(entry.IsBuffAvailable(*hourly, kDay.AddHours(13).AddSeconds(1), true));

    const BuffConfig unlimited;
    // A config with neither duration nor uses sets no limit, so an empty entry is available. For a
    // counted buff the same empty entry has no uses left.
    EXPECT_TRUE(BuffProgressionData().IsBuffAvailable(unlimited, kDay, false));
    EXPECT_FALSE(BuffProgressionData().IsBuffAvailable(*counted, kDay, false));
}

TEST_F(Buffs, StartingAnEncounterSpendsCountedBuffs) {
    buffs.AddBuffsFromPurchase({counted, hourly}, kDay);
    buffs.AddBuff("pvp_only");
    const LocationConfig location;

    // Five minutes in, the hourly buff still runs, and pvp_only is left out because the mode is
    // Campaign.
    EXPECT_EQ(buffs.GetAvailableBuffs(&location, GameMode::Campaign, kDay.AddMinutes(5)),
              (BuffsProgressionData::Buffs{counted, hourly}));
    // Two hours in, the hourly buff has run out and the mode now admits pvp_only.
    EXPECT_EQ(buffs.GetAvailableBuffs(&location, GameMode::Pvp, kDay.AddHours(2)),
              (BuffsProgressionData::Buffs{counted, pvpOnly}));
    // A group id narrows the result to that group, so counted is dropped although it is available.
    EXPECT_EQ(buffs.GetAvailableBuffs(&location, GameMode::Pvp, kDay, "position"),
              (BuffsProgressionData::Buffs{pvpOnly}));

    // Takes one use from counted, 3 to 2. The timed buff has no uses to spend and stays.
    buffs.UseBuffsAtStartEncounter({counted, hourly});
    EXPECT_EQ(buffs.GetBuff("counted")->numUsagesLeft, 2);
    EXPECT_NE(buffs.GetBuff("hourly"), nullptr);
    buffs.UseBuffsAtStartEncounter({counted});
    buffs.UseBuffsAtStartEncounter({counted});
    // The last use removes the entry instead of leaving it at zero.
    EXPECT_EQ(buffs.GetBuff("counted"), nullptr);

    buffs.RemoveBuffsWithBuffGroupId("position");
    EXPECT_EQ(buffs.GetBuff("pvp_only"), nullptr);
    EXPECT_NE(buffs.GetBuff("hourly"), nullptr);
}

TEST_F(Buffs, TakesOnlyThePlayersOwnBuffsFromTheServer) {
    const BuffProgressionData fromServer{.buffId = "counted", .numUsagesLeft = 4};
    buffs.SetBuffProgression(fromServer);
    buffs.SetBuffProgression(BuffProgressionData{.buffId = "guild", .numUsagesLeft = 1});
    buffs.SetBuffProgression(BuffProgressionData{.buffId = "unknown", .numUsagesLeft = 1});
    buffs.SetBuffProgression(nullptr);
    // The guild's buff, the id that the content lacks and the null are all ignored, which leaves
    // the one entry exactly as it was sent.
    EXPECT_EQ(buffs.buffs, std::vector<BuffProgressionData>{fromServer});
}

}  // namespace
}  // namespace grix
