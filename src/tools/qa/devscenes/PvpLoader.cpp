/*
 * Builds a test duel between the player's line-up and a made-up opponent and hands it to the
 * battle's Main. OnFrame counts down, waits until the league data is there and then calls StartIt
 * once. StartIt creates the encounter, fills in the player's units, then the opponent's, and
 * attaches either a guild challenge or an arena duel before the level is loaded. Missing content
 * ends it early, with no second attempt.
 */
#include "tools/qa/devscenes/PvpLoader.h"

#include <memory>

#include "base/Archive.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/guilds/FortificationConfig.h"
#include "content/guilds/GuildChallengeConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/units/UnitInfo.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/units/logic/UnitProgression.h"
#include "presentation/battle/Main.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/pvp/PvpOpponentProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/units/LineupsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/UserProgression.h"

namespace grix {
namespace {

/// The duel's line-up, in this order; the blue element takes no part.
const std::vector<UnitElement> kDuelElements = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN,
                                                UnitElement::PURPLE};
constexpr const char* kPvpLineup = "Pvp";
constexpr const char* kDummy = "dummy";
constexpr int kOpponentLeagueIndex = 5;

/// The tier at that index of the named fortification; null, with the miss logged, when there is none.
const FortificationTierConfig* FindTier(const GuildChallengeConfig& challenge, const std::string& configId,
                                        int tierIndex) {
    const FortificationConfig* fortification = challenge.GetFortificationConfig(configId);
    // Valid indices run from 0 to one below the number of tiers: with three tiers, -1 and 3 are
    // refused. The size is cast so that the comparison stays signed.
    if (fortification == nullptr || tierIndex < 0 || tierIndex >= static_cast<int>(fortification->tiers.size())) {
        GrixLogger::LogError("No tier {} of the fortification {}", tierIndex, configId);
        return nullptr;
    }
    // Points into the fortification's own list; the caller clones the tier for the duel.
    return &fortification->tiers[static_cast<size_t>(tierIndex)];
}

}  // namespace

void PvpLoaderUnitConf::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitType, rank);
}

void PvpLoader::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, opponentLevel, mirrorPlayerUnits, enemyUnits, guildChallenge, defensiveFortificationTier,
                offensiveFortificationTier, defensiveConfigId, offensiveConfigId);
}

void PvpLoader::OnStart() {
    // So that the scene can be run by itself.
    Globals::Get();
}

void PvpLoader::OnFrame() {
    // With frames at 2, the first call leaves 1 and the second reaches 0 and sets startNow. Later
    // calls skip this block, so startNow stays true while the league data is still awaited.
    if (frames > 0) {
        --frames;
        startNow = frames == 0;
    }
    const Globals* root = Globals::GetDontCreate();
    // The order matters: the league data is read only once the root and its progression data are
    // known to exist.
    const bool leaguesKnown =
        root != nullptr && root->userProgressionData != nullptr && root->userProgressionData->pvp.HasLeagueData();
    if (startNow && !started && leaguesKnown) {
        StartIt();
    }
}

void PvpLoader::StartIt() {
    // Once, also when the duel cannot be built.
    started = true;
    Globals* root = Globals::GetDontCreate();
    // The player's progression data is dereferenced below without a test here, because OnFrame has
    // already checked it; any other caller must do the same first.
    if (root == nullptr || root->gameConfig == nullptr || root->universe == nullptr || !root->userProgression) {
        return;
    }
    const GameConfig& content = *root->gameConfig;
    const Universe& universe = *root->universe;
    UserProgressionData& player = *root->userProgressionData;

    const LocationConfig* location =
        guildChallenge ? content.standardLocations.guildChallenge : content.standardLocations.pvp;
    if (location == nullptr) {
        GrixLogger::LogError("The content has no {} location", guildChallenge ? "guild challenge" : "arena");
        return;
    }

    // Only the identity and level are set here; line-up and units come from one of the two
    // branches below.
    PvpOpponentProgressionData opponent;
    opponent.userId = kDummy;
    opponent.displayName = "tester";
    opponent.avatarId = kDummy;
    opponent.position = 1;
    opponent.level = opponentLevel;

    // Shared by both kinds of duel, which attach themselves to it further down.
    auto encounter = std::make_shared<Encounter>(location, LocationConfigExtension::GetLevelAsset(*location, 0), 0);
    // Asks for the Pvp line-up also when a guild challenge is played.
    const std::vector<const UnitTypeConfig*> lineup =
        root->userProgression->unitProgression->GetUnitLineup(kDuelElements, GameMode::Pvp);
    // Has to come before the mirroring, which copies the encounter's playerUnits.
    encounter->UpdatePlayerUnits(lineup, lineup, player, content);

    if (mirrorPlayerUnits) {
        // The mirrored line-up comes from the player's saved one, while the units are converted
        // from those just put into the encounter.
        opponent.lineup = player.units.lineups.GetLineup(kPvpLineup).lineup;
        for (const UnitConfig& unit : encounter->playerUnits) {
            opponent.units.push_back(UnitInfo::CreateFromUnitConfig(unit));
        }
    } else {
        for (const PvpLoaderUnitConf& listed : enemyUnits) {
            // Looked up by id, so that the unit used is the loaded content's. Entries without a
            // type, or with one the content does not know, are skipped.
            const UnitTypeConfig* unit =
                listed.unitType != nullptr ? content.GetUnit(listed.unitType->data.id) : nullptr;
            if (unit == nullptr) {
                continue;
            }
            // The line-up is keyed by element: of two red entries the later one takes the place,
            // though both are added to the units.
            opponent.lineup[unit->element] = unit->id;
            // The listed rank also sets both levels: rank 3 gives attack level 3 and spell level
            // 3.
            opponent.units.push_back(
                {.unitId = unit->id, .rank = listed.rank, .attackLevel = listed.rank, .spellLevel = listed.rank});
        }
    }

    if (guildChallenge) {
        // Both the guild configuration and its challenge may be absent; either case ends in the
        // null tested below.
        const GuildChallengeConfig* challenge =
            content.guild != nullptr && content.guild->guildChallenge ? &*content.guild->guildChallenge : nullptr;
        if (challenge == nullptr) {
            GrixLogger::LogError("The content has no guild challenge");
            return;
        }
        const FortificationTierConfig* defence = FindTier(*challenge, defensiveConfigId, defensiveFortificationTier);
        const FortificationTierConfig* offence = FindTier(*challenge, offensiveConfigId, offensiveFortificationTier);
        // Tested after both lookups, so that two missing tiers are both logged.
        if (defence == nullptr || offence == nullptr) {
            return;
        }
        // The match is filled in field by field here, whereas the arena branch gets its match from
        // the PvpEncounter constructor.
        auto duel = std::make_shared<GuildChallengeEncounter>();
        duel->match = std::make_shared<PvpMatch>();
        PvpMatch& match = *duel->match;
        match.opponentId = opponent.userId;
        match.opponentLevel = opponent.level;
        match.opponentEquipmentLevel = opponent.totalEquipmentLevel;
        match.opponentName = opponent.displayName;
        match.opponentAvatarEntry = universe.GetAvatarEntry(kDummy, false);
        match.opponentTitle = "";
        match.aiConfig = content.GetAiConfig(content.guildChallengeAiConfigId, true);
        match.opponentReinforcementPool = PvpEncounter::GetEnemyReinforcementPool(universe, 0);
        match.unitConfigs = PvpEncounter::MakeUnitConfigs(opponent.units, opponent.lineup, {}, {}, player, content);
        // Derived from unitConfigs, so it has to follow the line that makes them.
        match.unitTypes = PvpMatch::GetUnitTypes(match.unitConfigs);
        match.Init(content, {});
        // Cloned, so that the duel holds its own tiers apart from the loaded content.
        duel->defensiveFortificationTier = defence->Clone();
        duel->offensiveFortificationTier = offence->Clone();
        // The level is drawn at random from the tier, so two runs with the same settings may
        // differ.
        duel->defensiveFortificationLevel =
            universe.GetLevel(defence->GetRandomLevelId(), true, "guild challenge fortification");
        duel->offensiveFortificationLevel =
            universe.GetLevel(offence->GetRandomLevelId(), true, "guild challenge fortification");
        duel->archerConfig = defence->archerConfig;
        // Moves the duel away, so nothing may be set through it after this line.
        encounter->guildChallenge = std::move(duel);
    } else {
        auto duel = std::make_shared<PvpEncounter>(player, universe, content, HeadlessGlobals::GetHeadless().menuSetup,
                                                   opponent, 0, 0, 0, 0, std::string(), true, true, 0,
                                                   kOpponentLeagueIndex, std::nullopt);
        // Copied and not moved, because the next line still reads the match through duel.
        encounter->pvp = duel;
        encounter->SetOpponentSpells(duel->match->spellConfigs);
    }

    const DateTime now = TimeManager::ServerTimeUtc();
    // The cast to uint32_t keeps the low 32 bits of the tick count, so 4294967301 becomes 5; from
    // 2147483648 upwards the int is negative. The same moment is also passed as the time.
    auto context =
        std::make_shared<StartEncounterContext>("", static_cast<int>(static_cast<uint32_t>(now.Ticks())), 0, now,
                                                std::vector<std::string>(), std::vector<BuffConfig>(), false);
    // Hands over both objects; neither pointer may be used here afterwards.
    Main::LoadLevel2(std::move(context), std::move(encounter));
}

}  // namespace grix
