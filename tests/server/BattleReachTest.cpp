#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "battle/flow/InGameEvents.h"
#include "content/GameConfig.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/common/ItemAmountDto.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/state/BuffsStateDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/events/LiveEventType.h"
#include "progress/hero/HeroStatCalculator.h"
#include "server/BattleGate.h"
#include "server/BattleReports.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/HandlerTest.h"
#include "server/PlayerChanges.h"
#include "server/PlayerStates.h"
#include "server/ServerChannels.h"

namespace grix {
namespace {

using namespace servertest;

constexpr int64_t kNowMs = 1'900'000'000'000;

/// A player of the packaged content with a creature of each element at its top rank, in the guild boss's raid: what
/// the back end counts that its creatures can deal there, against what the device applies to the battle.
class BattleReachTest : public testing::Test {
protected:
    BattleReachTest() {
        player.hero->level = 30;
        for (const UnitElement element :
             {UnitElement::RED, UnitElement::GREEN, UnitElement::BLUE, UnitElement::YELLOW, UnitElement::PURPLE}) {
            if (const UnitTypeConfig* unit = content->GetAnyPlayerUnitOfElement(element)) {
                player.hero->units->units.push_back(
                    UnitPlayerStateDto{.unitId = unit->id, .rank = unit->GetMaxRank(), .attackLevel = 5});
            }
        }
    }

    int64_t Reach(const GameRoundRecord* round = nullptr) {
        return BattleReports::PlayerReach(context, *content->standardLocations.guildBoss, round);
    }

    /// The hero's spell power as the reach counts it without spells.
    int SpellPower() {
        const std::vector<UnitConfig> lineup = BattleReports::StrongestLineup(*content, player);
        return HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(lineup, player.hero->level, 0, {}, *content)
            .stats.spellPower;
    }

    /// The id of the content's spell of the slot whose top level strikes hardest.
    std::string StrongestSpell(SpellSlotType slot) {
        std::string strongest;
        int most = 0;
        for (const ItemConfig* item : content->GetAllSpellsOf(slot)) {
            const int percent = item->heroSpell->levels.back().stats.spellPowerPercent;
            if (percent > most) {
                most = percent;
                strongest = item->id;
            }
        }
        return strongest;
    }

    std::unique_ptr<GameConfig> content = PackagedContent(true);
    std::string userId = "user";
    PlayerStateDto player = PlayerStates::NewPlayer();
    ServerChannels channels;
    GameEventContext context{
        .userId = userId, .player = player, .channels = channels, .content = content.get(), .nowMs = kNowMs};
};

TEST_F(BattleReachTest, TheHerosSpellsCountAtTheirLevelOncePerSlot) {
    const int64_t without = Reach();
    const int spellPower = SpellPower();
    ASSERT_GT(spellPower, 0);

    // Both slots' best spells at their top level: each cast strikes with the spell power at its level's share.
    const std::string sun = StrongestSpell(SpellSlotType::Sun);
    const std::string moon = StrongestSpell(SpellSlotType::Moon);
    ASSERT_FALSE(sun.empty());
    ASSERT_FALSE(moon.empty());
    const auto top = [&](const std::string& id) {
        return static_cast<int>(content->GetItem(id)->heroSpell->levels.size()) - 1;
    };
    player.hero->spells->spells.insert_or_assign(sun, HeroSpellStateDto{.level = top(sun)});
    const int sunPercent = content->GetItem(sun)->heroSpell->levels.back().stats.spellPowerPercent;
    EXPECT_EQ(Reach() - without, (int64_t{spellPower} * sunPercent + 50) / 100 - spellPower);

    player.hero->spells->spells.insert_or_assign(moon, HeroSpellStateDto{.level = top(moon)});
    const int moonPercent = content->GetItem(moon)->heroSpell->levels.back().stats.spellPowerPercent;
    EXPECT_EQ(Reach() - without, (int64_t{spellPower} * (sunPercent + moonPercent) + 50) / 100 - spellPower);
    EXPECT_GE(sunPercent + moonPercent, 400) << "the content's best spells strike at 200% each at their top";
}

TEST_F(BattleReachTest, WhatTheStartAppliedCountsWhenItHasRunOutByTheReport) {
    const int64_t without = Reach();
    const GameRoundRecord bare{.gameRoundId = "round"};
    EXPECT_EQ(Reach(&bare), without);

    // A buff of the raid's that the start's answer named, and that ran out (or was used up) during the battle.
    GameRoundRecord buffed = bare;
    buffed.buffIds = {"buff_guild_boss_crit"};
    EXPECT_GT(Reach(&buffed), without);

    // The encounter's unit modifiers, which the device applies to every creature that they match.
    GameRoundRecord modified = bare;
    modified.unitModifiers = {UnitModifierConfigDto{.addStats = UnitStatsModifierConfigDto{.strength = 500}}};
    EXPECT_GE(Reach(&modified), without + 5 * 500);

    // A season's modifiers that ran at the start: the season has ended by the report.
    player.hero->liveEvents->unitModifiers.insert_or_assign(
        "season_strength", UnitModifierConfigDto{.addStats = UnitStatsModifierConfigDto{.strength = 300}});
    GameRoundRecord seasoned = bare;
    seasoned.liveEventUnitModifierIds = {"season_strength"};
    EXPECT_GE(Reach(&seasoned), without + 5 * 300);
}

TEST_F(BattleReachTest, TheStartKeepsWhatTheBattleApplies) {
    // A season running now, whose modifiers every battle applies, and a live event whose encounter has its own.
    player.hero->liveEvents->unitModifiers.insert_or_assign(
        "season_strength", UnitModifierConfigDto{.addStats = UnitStatsModifierConfigDto{.strength = 300}});
    player.hero->liveEvents->unitModifiers.insert_or_assign(
        "boss_strength", UnitModifierConfigDto{.addStats = UnitStatsModifierConfigDto{.strength = 200}});
    const auto running = [](std::string id, std::string type) {
        return LiveEventPlayerStateDto{.liveEventId = std::move(id),
                                       .type = std::move(type),
                                       .startsOn = std::to_string(kNowMs - 1000),
                                       .endsOn = std::to_string(kNowMs + 1000),
                                       .started = true,
                                       .config = LiveEventConfigPlayerStateDto{}};
    };
    LiveEventPlayerStateDto season = running("season", EnumName(LiveEventType::Season));
    season.config->unitModifierIds = {"season_strength"};
    LiveEventPlayerStateDto boss = running("boss", EnumName(LiveEventType::BossArena));
    boss.config->unitModifierIds = {"boss_strength"};
    boss.config->encounters.resize(2);
    boss.config->encounters[1].unitModifierIds = {"boss_strength"};
    player.hero->liveEvents->liveEvents = {season, boss};

    GameRoundRecord round{.gameRoundId = "round", .encounterIndex = 1};
    BattleReports::KeepApplied(context, round, {"buff_guild_boss_crit"}, "boss");
    EXPECT_THAT(round.buffIds, testing::ElementsAre("buff_guild_boss_crit"));
    ASSERT_EQ(round.unitModifiers.size(), 1U);
    EXPECT_EQ(round.unitModifiers[0].addStats->strength, 200);
    // Only a season gives every battle its modifiers.
    EXPECT_THAT(round.liveEventUnitModifierIds, testing::ElementsAre("season_strength"));

    // An encounter that the mode kept its own modifiers for keeps those.
    GameRoundRecord kept{
        .gameRoundId = "kept",
        .unitModifiers = {UnitModifierConfigDto{.addStats = UnitStatsModifierConfigDto{.strength = 100}}}};
    BattleReports::KeepApplied(context, kept, {}, "boss");
    ASSERT_EQ(kept.unitModifiers.size(), 1U);
    EXPECT_EQ(kept.unitModifiers[0].addStats->strength, 100);
}

/// A report's events log of those casts, slot 0 each, as the device writes it.
std::string CastsLog(const std::vector<std::string>& spellIds) {
    std::string log;
    for (const std::string& spellId : spellIds) {
        log += fmt::format("{};0;{};0|", static_cast<int>(InGameEventType::SpellEvent), spellId);
    }
    return log;
}

// A slot whose charges are spent casts the slot's own spell, which the device gives every battle without charges: an
// honest battle casts the Sunspear more times than the charges held, and the charges go as far as they are held; a
// spell of the slot that is not its own is cast no more times than its charges.
TEST_F(BattleReachTest, TheSlotsOwnSpellIsCastPastItsChargesAsTheDeviceCastsIt) {
    const ItemConfig* own = content->standardItems.GetSpell(SpellSlotType::Sun);
    ASSERT_NE(own, nullptr);
    const ItemConfig* other = nullptr;
    for (const ItemConfig* spell : content->GetAllSpellsOf(SpellSlotType::Sun)) {
        if (spell != own && !spell->heroSpell->HasInfiniteAmount()) {
            other = spell;
        }
    }
    ASSERT_NE(other, nullptr);
    ASSERT_FALSE(own->heroSpell->HasInfiniteAmount());
    for (const ItemConfig* spell : {own, other}) {
        player.hero->spells->spells.insert_or_assign(spell->id, HeroSpellStateDto{});
        player.hero->inventory->items.push_back(
            ItemAmountDto{.itemId = spell->id, .amount = spell->heroSpell->consumptionAmount});
    }
    const LocationConfig& place = *content->standardLocations.pvp;
    const auto report = [](const std::vector<std::string>& spellIds) {
        return LevelPlayDataDto{.levelId = "pvp_arena_1", .turnsPlayed = 60, .e = CastsLog(spellIds)};
    };

    const BattleGate::Casts owns = BattleGate::CastsOf(context, place, nullptr, report({own->id, own->id, own->id}));
    EXPECT_EQ(owns.unfit, std::nullopt);
    EXPECT_EQ(owns.fitting.size(), 3U);
    PlayerChanges::ConsumeSpells(context, owns.fitting);
    EXPECT_EQ(PlayerChanges::Amount(*player.hero, own->id), 0) << "the one charge held is spent, and no more";

    const BattleGate::Casts others = BattleGate::CastsOf(context, place, nullptr, report({other->id, other->id}));
    EXPECT_NE(others.unfit, std::nullopt);
    EXPECT_EQ(others.fitting.size(), 1U);
}

}  // namespace
}  // namespace grix
