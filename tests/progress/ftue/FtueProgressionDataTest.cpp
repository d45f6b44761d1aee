/*
 * Checks the record of completed tutorial steps, which holds steps of the FtueStep enum next to
 * free names that the enum does not know. Completing a step stores it once and announces its name.
 * A save keeps the names in order, and the tests call OnLoad after ReadJson, before they query
 * anything.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Tracked.h"
#include "progress/ftue/FtueProgressionData.h"

namespace grix {
namespace {

TEST(FtueProgressionData, KnowsItsStepsByValueAndTheServersByName) {
    FtueProgressionData ftue;
    // FreeChestTutorial matches an enum name and is kept by its value, 1. The other two match none
    // and stay names; 1234 is not taken for a step number.
    ReadJson(R"({"completedSteps":["FreeChestTutorial","player_is_done_with_daily_quests","1234"]})", ftue);
    ftue.OnLoad();
    EXPECT_EQ(ftue.Debug_GetAllFtueFlags(), std::vector<int>{1});
    EXPECT_TRUE(ftue.IsStepCompleted(FtueStep::FreeChestTutorial));
    EXPECT_TRUE(ftue.IsStepCompleted(FtueProgressionData::ftueDoneWithDailyQuests));
    EXPECT_TRUE(ftue.IsStepCompleted("1234"));
    // Asking by text looks only at the free names, so an enum step has to be asked for by its enum
    // value.
    EXPECT_FALSE(ftue.IsStepCompleted("FreeChestTutorial"));
    EXPECT_EQ(ftue.GetCompletedSteps().size(), 2U);
}

TEST(FtueProgressionData, CompletesEachStepOnce) {
    FtueProgressionData ftue;
    std::vector<std::string> announced;
    const Tracked listener;
    // The event is a static member, so it belongs to the class and not to this ftue object.
    FtueProgressionData::onStepCompleted.Subscribe(
        &listener, [&announced](const std::string& step) { announced.push_back(step); });

    // Text equal to an enum name completes the enum step, so the next call finds it already done
    // and returns false.
    EXPECT_TRUE(ftue.SetStepCompleted(std::string("FreeChestTutorial")));
    EXPECT_FALSE(ftue.SetStepCompleted(FtueStep::FreeChestTutorial));
    EXPECT_TRUE(ftue.IsStepCompleted(FtueStep::FreeChestTutorial));
    EXPECT_FALSE(ftue.IsStepCompleted("FreeChestTutorial"));
    // None can be completed neither as a value nor as text.
    EXPECT_FALSE(ftue.SetStepCompleted(FtueStep::None));
    EXPECT_FALSE(ftue.SetStepCompleted(std::string("None")));
    EXPECT_FALSE(ftue.IsStepCompleted(FtueStep::None));
    // Names are matched by case, so this spelling is a separate free name with its own
    // announcement.
    EXPECT_TRUE(ftue.SetStepCompleted(std::string("freechesttutorial")));
    EXPECT_TRUE(ftue.IsStepCompleted("freechesttutorial"));
    EXPECT_TRUE(ftue.SetStepCompleted(FtueStep::Quests_BattlepassIntroduction));
    EXPECT_EQ(announced,
              (std::vector<std::string>{"FreeChestTutorial", "freechesttutorial", "Quests_BattlepassIntroduction"}));

    // The order of completion survives a save.
    FtueProgressionData loaded;
    ReadJson(ToJson(ftue), loaded);
    loaded.OnLoad();
    EXPECT_EQ(loaded.completedSteps, ftue.completedSteps);
    EXPECT_TRUE(loaded.IsStepCompleted(FtueStep::Quests_BattlepassIntroduction));

    loaded.TempRemoveFtueStep(FtueStep::FreeChestTutorial);
    EXPECT_FALSE(loaded.IsStepCompleted(FtueStep::FreeChestTutorial));
    // The text free is not a complete name, yet it removes freechesttutorial: part of a name is
    // enough here.
    loaded.TempRemoveFtueSteps("free");
    EXPECT_EQ(loaded.completedSteps, std::vector<std::string>{"Quests_BattlepassIntroduction"});
    EXPECT_FALSE(loaded.IsStepCompleted("freechesttutorial"));
}

TEST(FtueProgressionData, ResetKeepsTheLocalCountersUnlessAsked) {
    FtueProgressionData ftue;
    ftue.SetStepCompleted(FtueStep::Purchase);
    ftue.numTimesMoveCounterTutorialShown = 2;
    ftue.gmsUnlockedTime = DateTime(2026, 1, 1);
    // With false the steps go and the counter stays; with true the counter returns to 0 and no
    // unlock time is left.
    ftue.Reset(false);
    EXPECT_FALSE(ftue.IsStepCompleted(FtueStep::Purchase));
    EXPECT_EQ(ftue.numTimesMoveCounterTutorialShown, 2);
    ftue.Reset(true);
    EXPECT_EQ(ftue.numTimesMoveCounterTutorialShown, 0);
    EXPECT_FALSE(ftue.gmsUnlockedTime.has_value());
}

TEST(FtueProgressionData, NamesTheCollectionLockOfEachRarity) {
    using F = FtueProgressionData;
    // Uncommon shares the step of Common here, as Poor does for treasure events below.
    EXPECT_EQ(F::GetBountiesRarityLockStep(Rarity::Uncommon), FtueStep::CollectionLockUnlocked_BountiesCommon);
    EXPECT_EQ(F::GetBountiesRarityLockStep(Rarity::Mythical), FtueStep::CollectionLockUnlocked_BountiesMythical);
    // Pins the number behind the name, so renumbering the enum fails here.
    EXPECT_EQ(static_cast<int>(FtueStep::CollectionLockUnlocked_BountiesMythical), 111);
    EXPECT_EQ(F::GetTreasureEventRarityLockStep(Rarity::Rare), FtueStep::CollectionLockUnlocked_TreasureRare);
    EXPECT_EQ(F::GetTreasureEventRarityLockStep(Rarity::Poor), FtueStep::CollectionLockUnlocked_TreasureCommon);
    EXPECT_EQ(F::GetRainbowEventRarityLockStep(Rarity::Epic), FtueStep::CollectionLockUnlocked_RainbowEpic);
    EXPECT_EQ(F::GetTreasureCavesRarityLockStep(Rarity::Legendary),
              FtueStep::CollectionLockUnlocked_TreasureCavesLegendary);
    EXPECT_EQ(F::GetBountyMobRarityLockStep(Rarity::Common), FtueStep::CollectionLockUnlocked_BountyMobCommon);
    EXPECT_EQ(F::GetCrusadeRarityLockStep(Rarity::Legendary), FtueStep::CollectionLockUnlocked_CrusadeLegendary);
    EXPECT_EQ(F::GetCrusadeRarityLockStep(Rarity::Mythical), FtueStep::CollectionLockUnlocked_CrusadeEpic);
    EXPECT_EQ(F::GetCollectionLockId(nullptr), FtueStep::None);
}

}  // namespace
}  // namespace grix
