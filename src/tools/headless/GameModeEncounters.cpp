/*
 * Builds battles that bots can play without the game's screens: it takes an encounter from a
 * location, adds the data that a mode needs and puts in a generated line-up for the player. Make
 * runs the longest path, with LocationOf choosing the location and AddMode filling in the mode;
 * the other builders take shorter paths of their own. A location or level that cannot be found
 * gives a null encounter, which callers have to test before they play. The player's team comes
 * after the enemy's side, since the level it is drawn for must be settled by then.
 */
#include "tools/headless/GameModeEncounters.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "battle/definitions/levels/Level.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/CrusadeEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progression/HeadlessGlobals.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterTeamConfig.h"
#include "tools/headless/TeamGeneratorTeams.h"

namespace grix::GameModeEncounters {
namespace {

/// What the guild has left of its boss, and the arena's boss, which one battle does not beat.
constexpr int kGuildBossHp = 5000;
constexpr int kBossArenaHp = 100000;
constexpr int kBossArenaScalePercentPerTurn = 10;
// A fixed level: the bounty's villain keeps it whatever team power is asked for, while the
// villain's line-up follows that power.
constexpr int kBountyVillainLevel = 10;
/// The cave and the hunt of the package whose first set and tier the bots play.
constexpr std::string_view kTreasureCave = "treasure_caves_common";
constexpr std::string_view kTreasureHunt = "treasure_hunt_common";
constexpr std::string_view kCrusade = "crusade_epic";
constexpr std::string_view kTreasureCavesEvent = "location_treasure_caves_live";
/// What a treasure hunt of the live events drops as its score.
constexpr std::string_view kTreasureHuntScoreItem = "currency_gold";
constexpr std::string_view kTreasureHuntLootUnit = "unit_on_hit_imaginary_unit_guaranteed_gold_1";

// What the team generator fills in for one side. Players and opponents are drawn by the same
// route, so both are built under the same rules.
struct Team {
    std::vector<UnitConfig> units;
    std::vector<SpellConfig> spells;
    HeroStats hero;
};

// Draws a team at the given power in the colours that the level allows the player, and this holds
// for villains and opponents too. The generator writes into the three fields of team; the power
// that it returns is not used here. The rarities go into the line-up's restriction, where an empty
// list is the usual case.
Team MakeTeam(const GameConfig& content, const Level& level, int power, std::vector<Rarity> rarities = {}) {
    Team team;
    GameTesterTeamConfig config;
    config.autoTeam = true;
    config.autoTeamPower = power;
    config.lineupRestriction.eligibleUnitRarities = std::move(rarities);
    TeamGenerator::GenerateTeam(content, level.playerUnitColors, config, team.units, team.spells, team.hero, nullptr,
                                false, false, false, false, {});
    return team;
}

// Generates an opponent and keeps just the match of the PvP encounter built around it. The hero
// challenge and the team challenge hold a match of their own instead of a PvP encounter, so the
// rest is dropped.
std::shared_ptr<PvpMatch> MakeMatch(const GameConfig& content, const Universe& universe, const Level& level,
                                    int power) {
    const Team opponent = MakeTeam(content, level, power);
    return PvpEncounter::CreateWithoutProgression(opponent.hero.level, opponent.units, opponent.spells, universe,
                                                  content)
        ->match;
}

// Adds what one mode needs to an encounter that already has a level, which is dereferenced at
// once. Call it after the encounter is scaled, so that the scaling cannot replace the health that
// some modes write, and before the player's team is made, as the crusade may put another level in
// place.
void AddMode(GameMode mode, Encounter& encounter, int power, const GameConfig& content, const Universe& universe) {
    const Level& level = *encounter.level;
    switch (mode) {
        case GameMode::Bounties: {
            // The villain gets the power of the player's team and the hard bot's tuning, whichever
            // bot the caller uses for the player.
            const Team villain = MakeTeam(content, level, power);
            encounter.bounty = std::make_shared<BountyEncounter>(villain.units, villain.spells, villain.hero,
                                                                 BotType::Hard, content.GetAiConfig(BotType::Hard),
                                                                 kBountyVillainLevel, true, content, nullptr);
            break;
        }
        case GameMode::Pvp: {
            const Team opponent = MakeTeam(content, level, power);
            encounter.pvp = PvpEncounter::CreateWithoutProgression(opponent.hero.level, opponent.units, opponent.spells,
                                                                   universe, content);
            encounter.opponentHeroSpells = opponent.spells;
            break;
        }
        case GameMode::Crusade: {
            // The roster is two line-ups: one to start with, and one of the encounter's rarity to draft from, as only
            // those may replace a sacrificed creature.
            const CrusadeConfig* crusade =
                content.crusades ? content.crusades->GetCrusade(std::string(kCrusade)) : nullptr;
            // Each lookup passes a null on, so a missing crusade, tier or encounter ends in an
            // empty rarity list, and the second line-up is then drawn by the same call as the
            // first.
            const CrusadeTierConfig* tier = crusade != nullptr ? crusade->GetTier(0) : nullptr;
            const CrusadeEncounterConfig* first = tier != nullptr ? tier->GetEncounter(0) : nullptr;
            const std::vector<UnitConfig> lineup = MakeTeam(content, level, power).units;
            std::vector<UnitConfig> roster = lineup;
            for (const UnitConfig& reserve :
                 MakeTeam(content, level, power, first != nullptr ? std::vector{first->rarity} : std::vector<Rarity>{})
                     .units) {
                roster.push_back(reserve);
            }
            encounter.crusade = std::make_shared<CrusadeEncounter>(std::string(kCrusade), universe, 0, 0, 0, false,
                                                                   std::vector<std::string>{}, false, content, roster);
            // A run that was never started holds no health, and the battle would give the player 1: give it that of
            // the line-up, as a run that starts and drafts its creatures has.
            if (const UserProgressionData* player = HeadlessGlobals::GetHeadless().userProgressionData) {
                const std::shared_ptr<CrusadeProgressionData> run =
                    player->crusades.GetCrusade(std::string(kCrusade), false);
                if (run != nullptr && run->playerHp < 1) {
                    // Computed from lineup and not from roster, so the reserves add nothing to it.
                    // It is written to the run that the player's progression hands out; a run that
                    // already has 1 or more is left alone.
                    run->playerHp = run->GetMaxHp(lineup, nullptr);
                }
            }
            // The battle is played on the crusade's own level where it has one. Make reads the
            // level again after this, so the player's line-up gets that level's colours, while the
            // roster above was drawn for the location's level.
            if (const Level* designed = encounter.crusade->battleConfig->GetLevel()) {
                encounter.level = designed;
            }
            break;
        }
        case GameMode::GuildBoss: {
            auto boss = std::make_shared<GuildBossEncounter>();
            boss->currentHp = kGuildBossHp;
            boss->setId = "guild_boss_set";
            encounter.guildBoss = boss;
            encounter.enemyMaxHp = kGuildBossHp;
            break;
        }
        case GameMode::HeroChallenge:
            encounter.heroChallenge = std::make_shared<HeroChallengeEncounter>();
            encounter.heroChallenge->match = MakeMatch(content, universe, level, power);
            break;
        case GameMode::TeamChallenge: {
            auto challenge = std::make_shared<GuildChallengeEncounter>();
            challenge->match = MakeMatch(content, universe, level, power);
            challenge->battleConfig = std::make_shared<GuildChallengeBattleConfig>();
            encounter.guildChallenge = challenge;
            break;
        }
        case GameMode::DwarvenDwellings: {
            // As the caves' progression makes its encounter, at the first set of the cave.
            const TreasureCaveConfig* cave = content.treasureCaves->GetTreasureCave(std::string(kTreasureCave));
            const TreasureCavesSetConfig* set = cave != nullptr ? cave->GetSet(0, 0) : nullptr;
            // Without the cave or its first set the encounter stays a plain battle on the
            // location's level, and Make still returns it. The check also covers cave below, as a
            // set can be found only through a cave.
            if (set == nullptr) {
                break;
            }
            auto caves = std::make_shared<TreasureCavesEncounter>();
            caves->treasureCaveProgressId = cave->treasureCaveProgressId;
            caves->lootToScoreFactor = cave->lootToScoreFactor;
            // One win for each encounter of the set: a set of 5 encounters asks for 5.
            caves->numTimesToWin = static_cast<int>(set->encounters.size());
            caves->rarity = cave->rarity;
            caves->battleConfig = std::make_shared<TreasureCavesBattleConfig>();
            TreasureCavesBattleConfig& battle = *caves->battleConfig;
            battle.scoreItemIds = cave->scoreItemIds;
            battle.targetScore = set->scoreTarget;
            // The scores of the three urn sizes come back through the last three arguments,
            // straight into the battle's configuration.
            TreasureCavesSetConfigExtension::GetUrnScores(*set, content, universe, battle.smallUrnScore,
                                                          battle.mediumUrnScore, battle.largeUrnScore);
            battle.SetLootUnit(cave->lootUnit);
            encounter.treasureCavesEncounter = caves;
            // The score to reach serves as the enemy's health: a target of 300 gives an enemy that
            // starts with 300 of 300.
            encounter.enemyMaxHp = battle.targetScore;
            encounter.enemyStartHp = battle.targetScore;
            break;
        }
        case GameMode::TreasureHunt: {
            const TreasureHuntConfig* tuning =
                content.treasureHunts ? content.treasureHunts->GetTreasureHuntConfig(kTreasureHunt) : nullptr;
            // An empty tier list is refused here because the first tier is read below with
            // front(), which needs at least one element.
            if (tuning == nullptr || tuning->tiers.empty()) {
                break;
            }
            auto hunt = std::make_shared<TreasureHuntEncounter>();
            hunt->scoreItem = content.GetItem(kTreasureHuntScoreItem, false);
            hunt->loseAfterTurns = content.treasureHunts->endAfterTurns;
            hunt->treasureHuntProgressId = tuning->treasureHuntProgressId;
            hunt->treasureHuntConfigId = tuning->treasureHuntConfigId;
            hunt->tiers = tuning->tiers;
            // The battle plays for the first tier's target, though the whole list of tiers is
            // handed over above. The battle configuration is not created here, unlike those of the
            // caves and the arena: the hunt has to bring its own.
            hunt->battleConfig->targetScore = tuning->tiers.front().scoreTarget;
            hunt->battleConfig->SetLootUnit(content.GetUnit(kTreasureHuntLootUnit, true));
            hunt->battleConfig->scoreItemId = hunt->scoreItem != nullptr ? hunt->scoreItem->id : std::string();
            encounter.enemyMaxHp = hunt->battleConfig->targetScore;
            encounter.enemyStartHp = hunt->battleConfig->targetScore;
            encounter.treasureHuntEncounter = hunt;
            break;
        }
        case GameMode::BossArena: {
            auto arena = std::make_shared<BossArenaEncounter>();
            arena->battleConfig = std::make_shared<BossArenaBattleConfig>();
            arena->battleConfig->scoreMode = true;
            arena->battleConfig->scalePercentPerTurn = kBossArenaScalePercentPerTurn;
            encounter.bossArenaEncounter = arena;
            // The boss has the same health at any team power, so a higher power strengthens the
            // player's side without a tougher boss in return.
            encounter.enemyMaxHp = kBossArenaHp;
            encounter.enemyStartHp = kBossArenaHp;
            break;
        }
        // The campaign ends up here, as it needs nothing beyond the level itself.
        default:
            break;
    }
}

}  // namespace

// The cases are those of AddMode with the campaign added, so a new mode needs an entry in both. An
// empty name makes Make give up before it asks the content.
std::string LocationOf(GameMode mode) {
    switch (mode) {
        case GameMode::Campaign:
            return "world1_ms_0010";
        case GameMode::Bounties:
            return "location_bounty";
        case GameMode::Pvp:
            return "location_pvp";
        case GameMode::Crusade:
            return "location_crusade";
        case GameMode::GuildBoss:
            return "location_guild_boss";
        case GameMode::HeroChallenge:
            return "location_hero_challenge";
        case GameMode::TeamChallenge:
            return "location_guild_challenge";
        case GameMode::BossArena:
            return "location_boss_event";
        case GameMode::DwarvenDwellings:
            return "location_treasure_caves";
        case GameMode::TreasureHunt:
            return "location_treasure_hunt";
        default:
            return {};
    }
}

// For the guild boss at a power of 3000 it takes the first level of the boss's location, scales
// the encounter to 3000, lets AddMode set the enemy's health to 5000 and gives the player a
// line-up generated for 3000.
BotEncounter Make(GameMode mode, int teamPower, const GameConfig& content, const Universe& universe) {
    const std::string locationId = LocationOf(mode);
    const LocationConfig* location = locationId.empty() ? nullptr : content.GetLocation(locationId, false);
    // Tested from left to right: the list must be known to hold an entry before front() is called,
    // and the asset must exist because the steps below read the encounter's level.
    if (location == nullptr || location->encounters.empty() || location->encounters.front()->asset == nullptr) {
        return {};
    }
    auto encounter = std::make_shared<Encounter>(location, location->encounters.front()->asset, 0);
    encounter->autoStartFromMain = false;
    encounter->ScaleToPower(teamPower);
    AddMode(mode, *encounter, teamPower, content, universe);
    // Drawn for the encounter's level and not for the location's asset, as AddMode may have
    // replaced the level.
    const Team team = MakeTeam(content, *encounter->level, teamPower);
    encounter->UpdatePlayerUnits(team.units, false);
    return {encounter, team.hero};
}

BotEncounter MakeTreasureCavesEvent(int teamPower, const GameConfig& content, const Universe& universe) {
    const LocationConfig* location = content.GetLocation(kTreasureCavesEvent, false);
    const TreasureCavesEventConfiguration* event = universe.treasureCavesEventConfiguration;
    if (location == nullptr || event == nullptr || location->encounters.empty() ||
        location->encounters.front()->asset == nullptr) {
        return {};
    }
    auto encounter = std::make_shared<Encounter>(location, location->encounters.front()->asset, 0);
    encounter->autoStartFromMain = false;
    encounter->ScaleToPower(teamPower);
    const TreasureCavesLiveEventEncounterConfig* thresholds = event->GetEncounterConfig(encounter->level->data.id);
    // Thresholds are looked up by the level's id. A level that the event does not list gets a
    // default entry, so treasureCavesEvent is set in either case.
    encounter->treasureCavesEvent = thresholds != nullptr ? std::make_shared<TreasureCavesEventEncounter>(*thresholds)
                                                          : std::make_shared<TreasureCavesEventEncounter>();
    const Team team = MakeTeam(content, *encounter->level, teamPower);
    encounter->UpdatePlayerUnits(team.units, false);
    return {encounter, team.hero};
}

// Unlike Make it does not scale the encounter: the enemy keeps the strength with which the
// campaign encounter was created, and teamPower sets the player's side alone.
BotEncounter MakeAt(const LocationConfig& location, int encounterIndex, int teamPower, const GameConfig& content) {
    std::shared_ptr<Encounter> encounter = EncounterUtil::CreateCampaignEncounter(location, encounterIndex);
    if (encounter == nullptr || encounter->level == nullptr) {
        return {};
    }
    encounter->autoStartFromMain = false;
    const Team team = MakeTeam(content, *encounter->level, teamPower);
    encounter->UpdatePlayerUnits(team.units, false);
    return {encounter, team.hero};
}

BotEncounter MakeCampaignAtItsPower(const LocationConfig& location, const GameConfig& content) {
    std::shared_ptr<Encounter> encounter = EncounterUtil::CreateCampaignEncounter(location, 0);
    if (encounter == nullptr || encounter->level == nullptr) {
        return {};
    }
    const std::shared_ptr<const EncounterConfig> record = location.GetEncounterInData(0);
    // A location without a recorded power keeps the one that its encounter was created with. The
    // scaling has to be done before encounter->power is read for the team below, or the two sides
    // would be matched at different powers.
    if (record && record->enemyPower > 0) {
        encounter->ScaleToPower(record->enemyPower);
    }
    GameTesterTeamConfig team;
    team.autoTeam = true;
    team.autoTeamPower = encounter->power;
    HeroStats hero(1, {});
    std::vector<UnitConfig> units;
    std::vector<SpellConfig> spells;
    // The generator returns the power of the team that it drew, and the spell levels below follow
    // that rather than the power asked for.
    const int teamPower =
        TeamGenerator::GenerateTeam(content, encounter->level->playerUnitColors, team, units, spells, hero, nullptr,
                                    false, false, false, false, GameTester::spellLevelThresholds);
    encounter->UpdatePlayerUnits(units, false);
    // The spells that the encounter came with are dropped, and the two standard slots take their
    // place. An item that the content lacks is skipped, so the list may end up shorter than two.
    encounter->playerHeroSpells.clear();
    for (const ItemConfig* item : {content.standardItems.sunSlotSpell, content.standardItems.moonSlotSpell}) {
        if (item == nullptr) {
            continue;
        }
        SpellConfig& spell = encounter->playerHeroSpells.emplace_back();
        spell.spellItemId = item->id;
        // The level is the number of thresholds strictly below the team's power, without the first
        // one. With thresholds of 0, 1000 and 2000, a power of 2000 gives level 1 and 2001 gives
        // level 2. The list must hold at least one entry, as the count starts at begin() + 1.
        spell.level = static_cast<int>(std::ranges::count_if(GameTester::spellLevelThresholds.begin() + 1,
                                                             GameTester::spellLevelThresholds.end(),
                                                             [&](int threshold) { return threshold < teamPower; }));
        spell.charges = 0;
        // Init comes last, so that it finds the item, the level and the charges already set.
        spell.Init(content);
    }
    return {encounter, hero};
}

}  // namespace grix::GameModeEncounters
