/*
 * Checks two developer cheats by working out the expected answers locally from the packaged
 * content. For unit powers, the same units are described twice, once as real progress in a local
 * player and once as the state sent in the request, and the server's figures must match what the
 * calculator gives for the local player. For loot weights, the answer must name the creature
 * stones found in the content. Both requests are also sent as plain events, which must be refused.
 */
#include <gmock/gmock.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemType.h"
#include "content/units/UnitTypeConfig.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "server/HandlerTest.h"
#include "settings/Settings.h"

namespace grix {
namespace {

using namespace servertest;

class UnitPowerCheatHandlersTest : public HandlerTest {};

/// A unit as the client holds it, and the state that it sends for it.
struct OwnedUnit {
    std::string unitId;
    int rank;
    std::vector<int> runeSlots;
    int attackLevel;
    int spellLevel;
    std::string leftIdol;
    std::string rightIdol;
};

UnitPlayerStateDto StateOf(const OwnedUnit& unit) {
    // Designated initialisers have to follow the declaration order of the struct, which is why
    // Right stands before Left here although OwnedUnit lists the left idol first.
    return UnitPlayerStateDto{.unitId = unit.unitId,
                              .rank = unit.rank,
                              .filledRuneSlots = unit.runeSlots,
                              .statues = IdolSlotsPlayerStateDto{.Right = unit.rightIdol, .Left = unit.leftIdol},
                              .attackLevel = unit.attackLevel,
                              .spellLevel = unit.spellLevel};
}

std::string PowerRequest(const std::vector<UnitPlayerStateDto>& units) {
    return ToJson(UnitPowerRequestDto{.units = units});
}

TEST_F(UnitPowerCheatHandlersTest, UnitPowersAreThoseTheClientComputesForTheSameUnits) {
    const std::unique_ptr<GameConfig> content = PackagedContent(true);
    // Content and settings are declared before the player that is set up from them, so they are
    // destroyed after it.
    Settings settings;
    UserProgressionData player;
    player.InitModel(nullptr, *content, settings);
    // The units differ in filled rune slots (three, none, one) and in abilities: the bear has
    // attack 10 and spell 0, the beaver the reverse. Mixing up the two abilities would therefore
    // show.
    const std::vector<OwnedUnit> owned = {
        {"unit_bear",
         7,
         {0, 1, 2},
         10,
         0,
         "item_idol_jormungandr_left_common_1",
         "item_idol_jormungandr_right_common_1"},
        {"unit_greenman",
         10,
         {},
         10,
         10,
         "item_idol_sleipnir_left_legendary_6",
         "item_idol_sleipnir_right_legendary_6"},
        {"unit_beaver_warrior", 6, {0}, 0, 10, "", ""},
    };
    std::vector<UnitPlayerStateDto> asked;
    for (const OwnedUnit& unit : owned) {
        // The reference is to the unit held by the player, so the changes below reach the progress
        // that the expected power is later computed from. Whatever is set here must match what
        // StateOf sends, or the two sides describe different units.
        UnitProgress& progress = *player.units.AddUnit(content->GetUnit(unit.unitId), false, false);
        progress.ChangeRank(unit.rank);
        progress.filledRuneSlots = unit.runeSlots;
        progress.SetAbilityLevel(UnitAbility::Attack, unit.attackLevel);
        progress.SetAbilityLevel(UnitAbility::Spell, unit.spellLevel);
        progress.SetIdol(IdolSlot::Left, unit.leftIdol);
        progress.SetIdol(IdolSlot::Right, unit.rightIdol);
        asked.push_back(StateOf(unit));
    }
    // A unit that the player lacks goes as the client sends it: at its start rank, with empty idol slots.
    const UnitTypeConfig* dragon = content->GetUnit("unit_greendragon");
    // The statues are given explicitly because the comparison loop reads through them for every
    // unit asked about. Runes and ability levels keep their defaults.
    asked.push_back(
        UnitPlayerStateDto{.unitId = dragon->id, .rank = dragon->startRank, .statues = IdolSlotsPlayerStateDto()});

    // The payload is the one that succeeds further down, so the refusal comes from the event not
    // being a cheat and not from its content.
    EXPECT_EQ(Outcome(Send(Plain("no-cheat", "CHEAT__GET_UNIT_POWER", PowerRequest(asked)))), "not_allowed");
    UnitPlayerStateDto negative = asked.front();
    negative.rank = -1;
    UnitPlayerStateDto unknown = asked.front();
    unknown.unitId = "unit_nobody";
    for (const UnitPlayerStateDto& bad : {negative, unknown}) {
        // The bad unit follows a good one, so a single bad entry anywhere in the list has to
        // refuse the whole request. The two event ids differ because only the second copy changes
        // its unit id.
        EXPECT_EQ(Outcome(Send(Cheat("bad-" + bad.unitId, "CHEAT__GET_UNIT_POWER", PowerRequest({asked[1], bad})))),
                  "bad_request");
    }

    const EventResultDto result = Send(Cheat("powers", "CHEAT__GET_UNIT_POWER", PowerRequest(asked)));
    // The answer is parsed next, so a failure stops the test here and prints the server's message
    // if there is one.
    ASSERT_EQ(Outcome(result), "SUCCESS")
        << (result.failure && result.failure->failureData ? result.failure->failureData->message : "");
    const auto answer = FromJson<UnitPowerResponseDto>(result.eventResponseData.text);
    // The loop indexes the answer by position in the request, so a shorter answer would be read
    // past its end. It also means that the answer must keep the order of the request.
    ASSERT_EQ(answer.units.size(), asked.size());
    for (size_t index = 0; index < asked.size(); ++index) {
        const UnitPowerDto& unit = answer.units[index];
        // The expected config is built from the local player, not from the state that was sent.
        // The dragon was never added to that player, yet a config has to come back for it too.
        const std::optional<UnitConfig> config =
            UnitConfigFactory::CreateFromProgression(content->GetUnit(unit.unitId), player, *content, nullptr, true);
        ASSERT_TRUE(config);
        EXPECT_EQ(unit.unitId, asked[index].unitId);
        EXPECT_EQ(unit.rank, asked[index].rank);
        EXPECT_EQ(unit.filledRuneSlots, asked[index].filledRuneSlots);
        EXPECT_EQ(unit.statues->Left, asked[index].statues->Left);
        EXPECT_EQ(unit.attackLevel, asked[index].attackLevel);
        EXPECT_EQ(unit.spellLevel, asked[index].spellLevel);
        EXPECT_EQ(unit.power, UnitCalculator::GetUnitPower(*config, *content, true, true, true)) << unit.unitId;
    }
    // The state sent is what counts, not the player's: the server's player owns none of these, and still does not.
    EXPECT_TRUE(raw.State(login).hero->units->units.empty());
}

TEST_F(UnitPowerCheatHandlersTest, LootWeightsNameEveryCreatureStoneWithTheRollersWeight) {
    EXPECT_EQ(Outcome(Send(Plain("no-cheat", "CHEAT__DEBUG_UNIT_WEIGHTS", "{}"))), "not_allowed");
    const EventResultDto result = Send(Cheat("weights", "CHEAT__DEBUG_UNIT_WEIGHTS", "{}"));
    ASSERT_EQ(Outcome(result), "SUCCESS");
    const auto answer = FromJson<UnitWeightsResponseDto>(result.eventResponseData.text);

    const std::unique_ptr<GameConfig> content = PackagedContent(true);
    const std::vector<const ItemConfig*> stones = content->GetItemsOfType(ItemType::CreatureStone);
    // With no stones in the content, the size check would compare 0 with 0 and the loop would
    // check nothing.
    ASSERT_FALSE(stones.empty());
    EXPECT_EQ(answer.weightMap.TOTAL.size(), stones.size());
    for (const ItemConfig* stone : stones) {
        // Every stone of the sample content may drop, at the roller's plain weight.
        EXPECT_EQ(answer.weightMap.TOTAL.GetOr(stone->id, -1), 100) << stone->id;
    }
}

}  // namespace
}  // namespace grix
