/*
 * Plays crusades through a player's records: winning encounters for spins, claiming sets for boxes
 * and higher tiers, spinning the wheel, losing and freeing units, and applying a battle round. A
 * crusade's position is three indices counted from zero, tier, set and encounter, and several
 * tests write them directly instead of playing up to them. The fixture builds two small crusades
 * and binds the player last. A line-up has four slots, one per colour, in the order red, yellow,
 * green, purple.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Archive.h"
#include "base/Json.h"
#include "base/Tracked.h"
#include "battle/modes/CrusadeUtils.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/BattleProgressionData.h"
#include "content/modes/CrusadesConfig.h"
#include "core/files/Json.h"
#include "engine/device/DeviceClock.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/CrusadeEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

const DateTime kNow(2026, 8, 1, 12, 0, 0);

CrusadeSetConfig MakeSet(int numEncounters, Rarity rarity) {
    CrusadeSetConfig set;
    for (int i = 0; i < numEncounters; ++i) {
        set.encounters.push_back({.power = 100 * (i + 1), .rarity = rarity});
    }
    return set;
}

/// A player with two crusades: "rare" of two tiers, and "epic".
class Crusades : public testing::Test {
protected:
    Crusades() {
        engine::DeviceClock::Set(kNow);
        spin = &test.AddItem("crusade_spin");
        box = &test.AddItem("crusade_box");
        fox = &test.AddUnit("fox", UnitElement::RED, Rarity::Rare);
        owl = &test.AddUnit("owl", UnitElement::YELLOW, Rarity::Rare);
        elk = &test.AddUnit("elk", UnitElement::GREEN, Rarity::Epic);

        rare.crusadeProgressId = "rare";
        rare.rarity = Rarity::Rare;
        rare.spinItem = spin;
        rare.creatureBoxItem = box;
        // Tier 0 has sets of 3, 3 and 4 encounters, ten in all, and tier 1 a single set of 2. The
        // counts expected in the tests rest on these sizes.
        rare.tiers.resize(2);
        rare.tiers[0].sets = {MakeSet(3, Rarity::Rare), MakeSet(3, Rarity::Rare), MakeSet(4, Rarity::Rare)};
        rare.tiers[1].sets = {MakeSet(2, Rarity::Rare)};
        epic.crusadeProgressId = "epic";
        epic.rarity = Rarity::Epic;
        epic.tiers.resize(1);
        epic.tiers[0].sets = {MakeSet(1, Rarity::Epic)};

        // The content gets the addresses of the fixture's own configs, so both are filled in
        // before Bind.
        CrusadesConfig& config = *test.content.crusades;
        config.crusades.emplace("rare", &rare);
        config.crusades.emplace("epic", &epic);
        // Five prizes in six.
        config.spinChances = {{20, 20, 20, 20, 20, 0}};
        test.Bind();
    }

    CrusadeProgressionData& Rare() { return *test.player.crusades.GetCrusade("rare", true); }

    /// A won or lost battle at the crusade's position.
    void Complete(bool victory) {
        // The encounter is built from the crusade's own tier, set and index, so each call plays
        // the one that is due. The order matters: the round is started, then the health left by
        // the battle is written into it, and CompleteEncounter carries that health over to the
        // crusade and clears the round.
        CrusadeProgressionData& crusade = Rare();
        Encounter encounter;
        encounter.crusade = std::make_shared<CrusadeEncounter>();
        encounter.crusade->battleConfig = std::make_shared<CrusadeBattleConfig>();
        encounter.crusade->battleConfig->crusadeProgressId = "rare";
        encounter.crusade->battleConfig->tier = crusade.GetCurrentTierIndex();
        encounter.crusade->battleConfig->set = crusade.GetCurrentSetIndex();
        encounter.encounterIndex = crusade.GetCurrentEncounterIndex();
        crusade.OnStartCrusadeEncounter("round");
        test.player.gameRound.crusade.playerHp = victory ? 50 : 0;
        test.player.crusades.CompleteEncounter(encounter, victory);
    }

    TestPlayer test;
    const ItemConfig* spin = nullptr;
    const ItemConfig* box = nullptr;
    const UnitTypeConfig* fox = nullptr;
    const UnitTypeConfig* owl = nullptr;
    const UnitTypeConfig* elk = nullptr;
    CrusadeConfig rare;
    CrusadeConfig epic;
};

TEST_F(Crusades, EveryCrusadeOfTheContentGetsARecordAfterTheSavedOnes) {
    CrusadesProgressionData& crusades = test.player.crusades;
    // Reset empties the list, so the saved record lands at index 0 and InitModel has only the
    // missing `rare` to add behind it.
    crusades.Reset();
    auto saved = std::make_shared<CrusadeProgressionData>();
    saved->crusadeProgressId = "epic";
    crusades.crusades.push_back(saved);
    crusades.OnLoad();
    crusades.InitModel();

    ASSERT_EQ(crusades.crusades.size(), 2);
    EXPECT_EQ(crusades.crusades[0], saved);
    EXPECT_EQ(crusades.crusades[1]->crusadeProgressId, "rare");
    EXPECT_EQ(crusades.GetCrusade("wolf", false), nullptr);
    // A fresh record comes back from the file with four empty slots.
    EXPECT_EQ(*saved->lineupPlayerHpContribution, (std::vector<int>{0, 0, 0, 0}));
    CrusadeProgressionData loaded;
    ReadJson(Json::SerializeIgnoreDefaults(Rare()), loaded);
    loaded.OnLoad(test.player);
    EXPECT_EQ(loaded.GetLineup().size(), 4);
    EXPECT_EQ(*loaded.lineupPlayerHpContribution, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(Crusades, WinningHandsOutASpinUntilTheLastEncounterOfTheSet) {
    CrusadeProgressionData& crusade = Rare();
    crusade.StartNewCrusade(7);
    EXPECT_FALSE(crusade.HasNeverStarted());

    // The first set has indices 0 to 2. Two wins move from 0 to 2 with a spin each; the third
    // completes the set, so the index stays put and no spin is added.
    Complete(true);
    Complete(true);
    EXPECT_EQ(crusade.encounter, 2);
    EXPECT_EQ(test.player.items.GetAmountOf(spin), 2);
    EXPECT_EQ(crusade.playerHp, 50);

    Complete(true);
    EXPECT_TRUE(crusade.setCompleted);
    EXPECT_EQ(crusade.encounter, 2);
    EXPECT_EQ(test.player.items.GetAmountOf(spin), 2);
    EXPECT_TRUE(test.player.gameRound.crusade.gameRoundId.empty());

    // The progress bar of sets of 3, 3 and 4.
    int total = 0;
    int nextSet = 0;
    // The count follows the position, so it reads 2 while the completed set waits to be claimed.
    // `nextSet` is the running total at the end of the current set, here 3.
    EXPECT_EQ(crusade.GetNumCompletedEncounters(total, nextSet), 2);
    EXPECT_EQ(total, 10);
    EXPECT_EQ(nextSet, 3);
    EXPECT_EQ(crusade.GetSetReward(), crusade.GetCurrentSetConfiguration()->reward);
    EXPECT_EQ(crusade.GetUpcomingSets().size(), 2);
}

TEST_F(Crusades, CountsTheCompletedEncountersOfTheTier) {
    CrusadeProgressionData& crusade = Rare();
    // Three from the first set plus two in the second make 5, and the second set ends at 3 + 3 =
    // 6.
    crusade.set = 1;
    crusade.encounter = 2;
    int total = 0;
    int nextSet = 0;
    EXPECT_EQ(crusade.GetNumCompletedEncounters(total, nextSet), 5);
    EXPECT_EQ(total, 10);
    EXPECT_EQ(nextSet, 6);

    crusade.set = 2;
    // Index 3 is the last of four. The position alone gives 6 + 3 = 9; with the tier's final set
    // completed the count is the full 10.
    crusade.encounter = 3;
    crusade.setCompleted = true;
    EXPECT_TRUE(crusade.WaitingForTierUp());
    EXPECT_EQ(crusade.GetNumCompletedEncounters(total, nextSet), 10);
}

TEST_F(Crusades, ClaimingTheLastSetsMovesUpATierAndStopsAtTheLast) {
    CrusadeProgressionData& crusade = Rare();
    crusade.setCompleted = true;
    crusade.ClaimSetReward(nullptr);
    EXPECT_EQ(crusade.set, 1);
    EXPECT_EQ(test.player.items.GetAmountOf(box), 1);
    EXPECT_TRUE(crusade.creatureBoxSideQuest);

    // Set 2 is the last of tier 0, so the claim goes on to tier 1, set 0. With tierCompleted set,
    // the visible index reads one above the tier.
    crusade.set = 2;
    crusade.ClaimSetReward(nullptr);
    EXPECT_EQ(crusade.tier, 1);
    EXPECT_EQ(crusade.set, 0);
    EXPECT_TRUE(crusade.tierCompleted);
    EXPECT_EQ(crusade.GetVisibleTierIndex(), 2) << "the chamber that the next run enters";

    // Tier 1 has a single set, so this claim ends the last tier as well; there is no tier to move
    // up to and the index stays 1.
    crusade.ClaimSetReward(nullptr);
    EXPECT_EQ(crusade.tier, 1);
    EXPECT_TRUE(crusade.tierCompleted);
    EXPECT_TRUE(crusade.IsOnLastTier());
    EXPECT_EQ(crusade.GetVisibleTierIndex(), 2) << "the last chamber, played again";
}

TEST_F(Crusades, TheWheelIsReproducibleAndGivesNothingBeyondItsChances) {
    CrusadeProgressionData& crusade = Rare();
    crusade.rewardSeed = 1234;
    const CrusadeSpinReward first = crusade.GenerateSpinReward(0);
    // Rolling raises the counter, so it has to go back to 0 before the same seed can repeat the
    // first roll.
    crusade.spinCounter = 0;
    EXPECT_EQ(crusade.GenerateSpinReward(0), first);
    EXPECT_EQ(crusade.spinCounter, 1);

    EXPECT_EQ(CrusadeProgressionData::GetSpinResult({}, 5), -1);
    EXPECT_EQ(CrusadeProgressionData::GetSpinResult({100}, 5), 0);
    int nothing = 0;
    for (int seed = 0; seed < 200; ++seed) {
        // A result of -1 means no prize. Chances that add up to 20 are not stretched to a sure
        // win: more than half of the 200 seeds must give nothing.
        nothing += CrusadeProgressionData::GetSpinResult({10, 10}, seed) == -1 ? 1 : 0;
    }
    EXPECT_GT(nothing, 100);

    // Starts as a real prize so that the overwrite with Nothing shows when there is no spin to pay
    // with. A successful claim uses up one spin.
    CrusadeSpinReward reward = CrusadeSpinReward::HpRefill;
    EXPECT_FALSE(crusade.ClaimSpin(reward, false));
    EXPECT_EQ(reward, CrusadeSpinReward::Nothing);
    test.player.items.AddItem(spin, 1);
    EXPECT_TRUE(crusade.ClaimSpin(reward, false));
    EXPECT_EQ(test.player.items.GetAmountOf(spin), 0);
}

TEST_F(Crusades, RefusesUnitsOfAnotherRarityAndPlacesTheOthers) {
    CrusadeProgressionData& crusade = Rare();
    TestLog::ExpectError("Failed to add Epic unit elk to lineup for 'rare' - expected Rare unit");
    // The result is false because elk is refused, yet fox and owl are still placed, each in its
    // colour's slot and not by its place in the list.
    EXPECT_FALSE(crusade.ReplaceUnits({elk, fox, owl}, true));
    EXPECT_EQ(crusade.GetLineup(), (std::vector<std::string>{"fox", "owl", "", ""}));
    EXPECT_EQ(crusade.GetNumUnitsInLineup(), 2);

    // A line-up of two slots, as another source may send it, still takes a green unit.
    crusade.lineup = {"fox", ""};
    // Green is slot 2, so the line-up has to grow to four. Unlike ReplaceUnits, this call takes an
    // Epic unit into the rare crusade.
    crusade.AddUnitToLineup(*elk);
    EXPECT_EQ(crusade.GetLineup(), (std::vector<std::string>{"fox", "", "elk", ""}));
}

TEST_F(Crusades, BoxesFreeImprisonedUnitsAndAClaimTakesThemAll) {
    CrusadeProgressionData& crusade = Rare();
    int sacrificed = 0;
    int rescued = 0;
    const Tracked listener;
    // The handlers capture the counters by reference and so must not run once this test's scope
    // has ended.
    test.player.crusades.onUnitSacrificed.Subscribe(&listener, [&](const UnitTypeConfig*) { ++sacrificed; });
    test.player.crusades.onUnitRescued.Subscribe(&listener, [&](const UnitTypeConfig*) { ++rescued; });
    crusade.ReplaceUnits({fox, owl}, false);
    crusade.SacrificeUnit("fox");
    // A repeated sacrifice raises no second event: three calls, two events.
    crusade.SacrificeUnit("fox");
    crusade.SacrificeUnit("owl");
    EXPECT_EQ(sacrificed, 2);
    EXPECT_EQ(crusade.GetNumUnitsInLineup(), 0);
    EXPECT_TRUE(crusade.IsUnitSacrificed("owl"));

    const std::vector<std::string> both{"fox", "owl"};
    // One box for two units is refused as a whole, and the box is not spent.
    test.player.items.AddItem(box, 1);
    TestLog::ExpectError("Tried to claim box without any boxes to claim!");
    EXPECT_FALSE(crusade.ClaimCreatureBoxes(&both, false));
    EXPECT_EQ(test.player.items.GetAmountOf(box), 1);

    // A unit whose slot is taken leaves the prison without taking the slot.
    crusade.GetLineup()[1] = "other";
    // The box kept from before plus two make three. Freeing a single unit takes all three, but
    // only the named unit is rescued.
    test.player.items.AddItem(box, 2);
    const std::vector<std::string> one{"owl"};
    EXPECT_TRUE(crusade.ClaimCreatureBoxes(&one, false));
    EXPECT_EQ(test.player.items.GetAmountOf(box), 0);
    EXPECT_FALSE(crusade.IsUnitSacrificed("owl"));
    EXPECT_EQ(crusade.GetLineup()[1], "other");
    EXPECT_EQ(rescued, 1);

    TestLog::ExpectError("Tried to revive unit that isn't sacrificed");
    crusade.ReviveUnits(&one, false);
}

TEST_F(Crusades, ABattleRoundIsAppliedEventByEvent) {
    CrusadeProgressionData& crusade = Rare();
    crusade.ReplaceUnits({fox}, false);
    CrusadeBattleProgressionData round;
    round.playerHp = 30;
    round.sacrificerState = SacrificerState{.hp = 12, .posX = 2, .attackDelay = 1};
    round.persistedUnits.push_back({.unitId = "rat", .hp = 5});
    // ReplaceUnits puts owl beside fox and not in its place, since their colours differ. It comes
    // before BuyEgp, which therefore finds two empty slots and not three.
    round.events = {{CrusadeGameRoundEventType::ReplaceUnits, {"owl"}},
                    {CrusadeGameRoundEventType::KillBox, {}},
                    {CrusadeGameRoundEventType::BuyEgp, {}}};
    crusade.ConsumeCrusadeGameRoundData(round);
    EXPECT_EQ(crusade.playerHp, 30);
    EXPECT_EQ(crusade.sacrificer.hp, 12);
    ASSERT_EQ(crusade.enemies.size(), 1);
    // One killed box, and two bought to fill the line-up of two back to four.
    EXPECT_EQ(test.player.items.GetAmountOf(box), 3);
    EXPECT_EQ(*crusade.lineupPlayerHpContribution, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(Crusades, AResetForTheServerKeepsTheDefeatConfirmation) {
    CrusadeProgressionData& crusade = Rare();
    crusade.okDefeatedPressed = true;
    crusade.tier = 1;
    crusade.Reset(false);
    EXPECT_TRUE(crusade.okDefeatedPressed);
    EXPECT_EQ(crusade.tier, 0);
    crusade.Reset(true);
    EXPECT_FALSE(crusade.okDefeatedPressed);
}

TEST_F(Crusades, ALaneOfOneColourCannotBePickedAndLocksTheWalkOfTheCrusades) {
    CrusadesProgressionData& crusades = test.player.crusades;
    // Elk is the only Epic unit owned, which makes one colour. Fox and owl give the rare crusade
    // two colours, and that is enough to pick.
    test.player.units.AddUnit(elk, false, false);
    CrusadeProgressionData& epicRecord = *crusades.GetCrusade("epic", true);
    EXPECT_FALSE(epicRecord.CanPickLineUpForRarity(Rarity::Epic));
    test.player.units.AddUnit(fox, false, false);
    test.player.units.AddUnit(owl, false, false);
    EXPECT_TRUE(Rare().CanPickLineUpForRarity(Rarity::Rare));

    bool canPlayWithPasses = true;
    // Nothing is unlocked without the collection steps.
    EXPECT_EQ(crusades.GetTimeUntilPlayable(canPlayWithPasses), TimeUntilTimerReady::MaxValue());
    EXPECT_FALSE(canPlayWithPasses);
}

TEST_F(Crusades, CountsUnitsByColourInLineupOrderForTheReviveRecommendations) {
    const UnitTypeConfig* yak = &test.AddUnit("yak", UnitElement::YELLOW, Rarity::Epic);
    test.Bind();
    for (const UnitTypeConfig* unit : {fox, owl, elk, yak}) {
        test.player.units.AddUnit(unit, false, false);
    }
    // Both lost units are Epic, so the rare crusade has lost none of its own rarity. The list
    // names green before yellow, so the yellow result below follows the slot order and not the
    // list.
    const std::vector<std::string> sacrificed{"elk", "yak"};
    const OrderedMap<UnitElement, int> lost = Rare().GetNumUnits(true, &sacrificed);
    std::vector<UnitElement> order;
    for (const auto& [element, count] : lost) {
        order.push_back(element);
    }
    // All four colours are present, even purple, of which no unit is owned.
    EXPECT_EQ(order, (std::vector<UnitElement>{UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN,
                                               UnitElement::PURPLE}));
    EXPECT_EQ(Rare().GetNumUnitsWithCurrentRarity(false, &sacrificed).GetOr(UnitElement::RED), 1);
    // Nothing of the current rarity is lost, so the first colour that lost anything is chosen: yellow before green.
    EXPECT_EQ(CrusadeUtils::GetRecommendedElementsToRevive(1, Rare(), sacrificed, UnitElement::ALL),
              std::vector<UnitElement>{UnitElement::YELLOW});
}

TEST_F(Crusades, ARecordWhoseCrusadeIsGoneStaysAndIsPassedOver) {
    CrusadesProgressionData& crusades = test.player.crusades;
    auto gone = std::make_shared<CrusadeProgressionData>();
    gone->crusadeProgressId = "gone";
    // Inserted at the front so that a walk over the records meets it before the two that have a
    // config.
    crusades.crusades.insert(crusades.crusades.begin(), gone);
    TestLog::ExpectError("Failed to find crusade config: gone");
    test.Bind();
    EXPECT_EQ(crusades.GetCrusade("gone", true), gone);
    EXPECT_EQ(gone->crusadeConfig, nullptr);
    EXPECT_FALSE(crusades.CanPlayOrStartAnyCrusade());
    bool canPlayWithPasses = false;
    // Nothing is asserted about the result; the call only has to get past the record whose config
    // is null.
    crusades.GetTimeUntilPlayable(canPlayWithPasses);
    EXPECT_EQ(gone->GetNumCreatureBoxes(), 0);
}

}  // namespace
}  // namespace grix
