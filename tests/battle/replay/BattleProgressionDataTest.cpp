/*
 * Checks the saved record of running battles: that it survives a save and a load, is dropped when
 * its check value does not fit, and is cleared by Reset except for the campaign's part.
 * MakeRunningCrusade supplies a record filled with a crusade and a guild boss round. The tests of
 * the file compare what Load returns; the last two work on records in memory.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "battle/replay/BattleProgressionData.h"
#include "content/units/UnitTypeConfig.h"
#include "core/files/PathHelper.h"
#include "core/files/SaveLoad.h"
#include "progress/save/HashedFileSaveLoad.h"

namespace grix {
namespace {

BattleProgressionData MakeRunningCrusade() {
    BattleProgressionData data;
    data.crusade.crusadeProgressId = "crusade_epic";
    data.crusade.gameRoundId = "round-7";
    data.crusade.playerHp = 40;
    data.crusade.sacrificerState = SacrificerState{.hp = 90, .posX = 2, .attackDelay = 1};
    data.crusade.persistedUnits.push_back({"unit_box_red", 1, 3, 12});
    data.crusade.AddEvent({CrusadeGameRoundEventType::KillBox, {"unit_box_red"}});
    data.crusade.lineupPlayerHpContribution = std::make_shared<std::vector<int>>(std::vector<int>{10, 20, 30, 40});
    data.guildBoss.Init("guild_boss_location", "round-8");
    return data;
}

TEST(BattleProgressionData, IsEmptyWithoutAFile) {
    // Needs a start without a saved record; Load then answers with an empty one instead of
    // failing.
    const BattleProgressionData data = BattleProgressionData::Load();

    EXPECT_TRUE(data.crusade.events.empty());
    EXPECT_TRUE(data.crusade.persistedUnits.empty());
    EXPECT_FALSE(data.crusade.lineupPlayerHpContribution);
    EXPECT_FALSE(data.guildBoss.HasUnappliedState());
}

TEST(BattleProgressionData, ComesBackAsItWasSaved) {
    MakeRunningCrusade().Save();

    const BattleProgressionData loaded = BattleProgressionData::Load();

    EXPECT_EQ(loaded.crusade.crusadeProgressId, "crusade_epic");
    EXPECT_EQ(loaded.crusade.playerHp, 40);
    ASSERT_TRUE(loaded.crusade.sacrificerState);
    EXPECT_EQ(loaded.crusade.sacrificerState->posX, 2);
    EXPECT_EQ(loaded.crusade.sacrificerState->attackDelay, 1);
    ASSERT_EQ(loaded.crusade.persistedUnits.size(), 1u);
    EXPECT_EQ(loaded.crusade.persistedUnits[0].posY, 3);
    ASSERT_EQ(loaded.crusade.events.size(), 1u);
    EXPECT_EQ(loaded.crusade.events[0].type, CrusadeGameRoundEventType::KillBox);
    EXPECT_EQ(*loaded.crusade.lineupPlayerHpContribution, (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(loaded.guildBoss.gameRoundId, "round-8");
}

TEST(BattleProgressionData, DropsAFileWhoseCheckValueIsWrong) {
    MakeRunningCrusade().Save();
    // The raw text is read and written back past HashedFileSaveLoad, so the check value no longer
    // fits the content. The old and new round ids are both seven characters long and the rest
    // stays as it was, so what fails is the check and not the parsing.
    std::string text = *SaveLoad::Load(BattleProgressionData::filename);
    text.replace(text.find("round-7"), 7, "round-9");
    SaveLoad::SaveString(BattleProgressionData::filename, text);

    const BattleProgressionData loaded = BattleProgressionData::Load();

    EXPECT_TRUE(loaded.crusade.gameRoundId.empty());
    EXPECT_TRUE(loaded.crusade.events.empty());
}

TEST(BattleProgressionData, ResetSavesAnEmptyRecord) {
    BattleProgressionData data = MakeRunningCrusade();
    data.Save();

    // Nothing calls Save after Reset, so the empty record that Load returns shows that Reset
    // changed the file itself.
    data.Reset();
    const BattleProgressionData loaded = BattleProgressionData::Load();

    EXPECT_TRUE(loaded.crusade.crusadeProgressId.empty());
    EXPECT_FALSE(loaded.crusade.sacrificerState);
    EXPECT_TRUE(loaded.crusade.persistedUnits.empty());
    EXPECT_FALSE(loaded.crusade.lineupPlayerHpContribution);
    EXPECT_TRUE(loaded.guildBoss.locationId.empty());
}

TEST(BattleProgressionData, AFileWrittenBeforeTheCampaignsPartLoadsAndResetKeepsThatPart) {
    // Saved with a valid check value, so the file is accepted although it has no battle part; that
    // part then starts empty.
    HashedFileSaveLoad::Save(BattleProgressionData::filename,
                             R"({"guildBoss":{"locationId":"guild_boss_location","gameRoundId":"round-8"}})");

    BattleProgressionData loaded = BattleProgressionData::Load();
    EXPECT_EQ(loaded.guildBoss.gameRoundId, "round-8");
    EXPECT_FALSE(loaded.battle.HasUnappliedState());

    loaded.battle.Init("world1_ms_0020", "round-9");
    loaded.Reset();
    loaded = BattleProgressionData::Load();
    EXPECT_FALSE(loaded.guildBoss.HasUnappliedState());
    EXPECT_EQ(loaded.battle.gameRoundId, "round-9") << "only the end of its own battle clears it";
}

TEST(BattleProgressionData, ACopyDoesNotFollowTheLiveRecord) {
    BattleProgressionData live = MakeRunningCrusade();
    // The contribution list is held by a shared pointer. A plain member copy would share it, and
    // the 99 written below would show up in the copy; the expected 10 demands a list of its own.
    const BattleProgressionData copy = live;

    live.crusade.AddEvent({CrusadeGameRoundEventType::SacrificeUnits, {"unit_red"}});
    live.crusade.UpdateHpContribution(0, 99);

    EXPECT_EQ(copy.crusade.events.size(), 1u);
    EXPECT_EQ((*copy.crusade.lineupPlayerHpContribution)[0], 10);
}

TEST(CrusadeBattleProgressionData, ReplacingAUnitGainsOnlyWhatItsSlotRises) {
    CrusadeBattleProgressionData data;
    const auto shared = std::make_shared<std::vector<int>>(std::vector<int>{10, 20, 30, 40});
    data.lineupPlayerHpContribution = shared;
    UnitTypeConfig yellow;
    yellow.element = UnitElement::YELLOW;
    UnitTypeConfig purple;
    purple.element = UnitElement::PURPLE;

    // Yellow's slot is index 1: it rises from 20 to 25, a gain of 5. Purple's is index 3: it falls
    // from 40 to 30, and the gain is 0 rather than -10, but the slot still takes the lower value.
    EXPECT_EQ(data.ReplaceUnit(yellow, 25), 5);
    EXPECT_EQ(data.ReplaceUnit(purple, 30), 0);
    // The crusade record sees the change through the list they share.
    EXPECT_EQ(*shared, (std::vector<int>{10, 25, 30, 30}));
}

}  // namespace
}  // namespace grix
