/*
 * Supplies the bots with bounty templates, crusade levels and guild bosses. The first two are read
 * from text assets, and a failed read gives an empty optional. The guild bosses come from a
 * back-end response that Init stores in one shared object; until then its lookups find nothing.
 * SetupEncounter finds a boss by tier and index, converts its record and fills in an encounter
 * that the caller owns.
 */
#include "tools/headless/BotData.h"

#include "base/Archive.h"
#include "base/Json.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/parser/FilterReaders.h"
#include "content/parser/UnitReaders.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/TextAssetLoader.h"
#include "core/logging/GrixLogger.h"
#include "messages/responses/DeveloperResponses.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/guildboss/GuildBossProgressionData.h"

namespace grix {
namespace {

/// Reads one part of the bot data; the reader ignores the other.
template <class T>
std::optional<T> LoadBotData(std::string_view filename) {
    const std::optional<std::string> text = TextAssetLoader::Load(filename);
    // A missing asset gives the same empty result as an unreadable one, but is not logged here.
    if (!text) {
        return std::nullopt;
    }
    try {
        return FromJson<T>(*text, {.source = filename});
    } catch (const std::exception& error) {
        GrixLogger::LogError("Failed to load the bot data {}: {}", filename, error.what());
        return std::nullopt;
    }
}

/// The back end's record as the raid keeps it.
GuildBossEncounterProgressionData ParseEncounter(const GuildBossEncounterDto& dto, const GameConfig& gameConfig) {
    GuildBossEncounterProgressionData data;
    // A type that the enum does not know counts as Boss, and so also gets the Boss treatment in
    // GetGuildBossEncounter.
    data.type = ParseEnum<GuildBossEncounterType>(dto.type).value_or(GuildBossEncounterType::Boss);
    data.encounterId = std::to_string(dto.encounterId);
    data.levelId = dto.levelId;
    data.enemyLevel = dto.enemyLevel;
    data.enemyHp = dto.enemyHp;
    data.enemyHpLeft = dto.enemyHpLeft;
    data.levelIncreasePerTurnPercent = dto.levelIncreasePerTurnPercent;
    data.lineupFilters = GameConfigParser::GetLineupFilters(gameConfig, dto.lineupRestrictions, "GuildBoss");
    data.unitModifiers = GameConfigParser::GetUnitModifiers(gameConfig, dto.unitModifiers, "GuildBoss");
    data.power = dto.power;
    return data;
}

}  // namespace

// Collects the rarities of the template's units without duplicates, in the order of the four ids
// below. Empty ids and ids without a unit in the config are passed over, so the list can be
// shorter than four, or empty.
std::vector<Rarity> BountyTemplateBotData::GetUnitRarities(const GameConfig& gameConfig) const {
    std::vector<Rarity> rarities;
    for (const std::string* id : {&ruid, &yuid, &guid, &puid}) {
        if (id->empty()) {
            continue;
        }
        const UnitTypeConfig* unit = gameConfig.GetUnit(*id);
        if (unit != nullptr && std::ranges::find(rarities, unit->rarity) == rarities.end()) {
            rarities.push_back(unit->rarity);
        }
    }
    return rarities;
}

void BountyTemplateBotData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bountyTemplateId, villainId, ruid, yuid, guid, puid, canMakeWalls, level);
}

std::optional<BountyTemplatesBotData> BountyTemplatesBotData::Load() {
    return LoadBotData<BountyTemplatesBotData>(filename);
}

// Returns the first template with this id, or null. The pointer leads into `bountyTemplates` and
// holds only as long as that list is left alone.
const BountyTemplateBotData* BountyTemplatesBotData::GetTemplate(std::string_view templateId) const {
    const auto found = std::ranges::find(bountyTemplates, templateId, &BountyTemplateBotData::bountyTemplateId);
    return found != bountyTemplates.end() ? &*found : nullptr;
}

void BountyTemplatesBotData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bountyTemplates);
}

std::optional<CrusadeLevelsBotData> CrusadeLevelsBotDataLoader::Load() {
    return LoadBotData<CrusadeLevelsBotData>(filename);
}

GuildBossBotData& GuildBossBotData::Get() {
    // Built at the first call and shared by all callers for the rest of the run.
    static GuildBossBotData data;
    return data;
}

void GuildBossBotData::Init(const CheatGetAllGuildDungeonsResponseDto& dto) {
    // Replaces the earlier sets, so a pointer from GetEncounterDto must not be kept across this
    // call.
    allSets = dto.guildBossSets;
}

int GuildBossBotData::GetNumEncountersInTier(int tierIndex) const {
    size_t count = 0;
    for (const CurrentGuildBossSetDto& set : allSets) {
        if (set.tier == tierIndex) {
            count += set.encounters.size();
        }
    }
    return static_cast<int>(count);
}

// Treats the sets of a tier as one continuous list, in their order in `allSets`. Valid indices run
// from 0 to one less than GetNumEncountersInTier; any other gives null.
const GuildBossEncounterDto* GuildBossBotData::GetEncounterDto(int tier, int encounter) const {
    // Checked before the cast, which would turn -1 into the largest size_t.
    if (encounter < 0) {
        return nullptr;
    }
    size_t remaining = static_cast<size_t>(encounter);
    for (const CurrentGuildBossSetDto& set : allSets) {
        if (set.tier != tier) {
            continue;
        }
        if (remaining < set.encounters.size()) {
            return &set.encounters[remaining];
        }
        // If the tier's sets hold 5 and 3 encounters, index 6 skips the first set, leaving 1, and
        // picks the second encounter of the second set.
        remaining -= set.encounters.size();
    }
    return nullptr;
}

int GuildBossBotData::GetPower(int tierIndex, int encounterIndex) const {
    const GuildBossEncounterDto* dto = GetEncounterDto(tierIndex, encounterIndex);
    // An encounter that does not exist has power 0, so the caller cannot tell it from one whose
    // record says 0.
    return dto != nullptr ? dto->power : 0;
}

void GuildBossBotData::SetupEncounter(Encounter& encounter, int tierIndex, int encounterIndex, int overrideHp,
                                      const GameConfig& gameConfig, const Universe& universe) const {
    const GuildBossEncounterDto* dto = GetEncounterDto(tierIndex, encounterIndex);
    // The encounter is left untouched here, and only the log tells of it.
    if (dto == nullptr) {
        GrixLogger::LogError("The guild-boss bot data has no encounter {} in tier {}", encounterIndex, tierIndex);
        return;
    }
    const GuildBossEncounterProgressionData data = ParseEncounter(*dto, gameConfig);
    encounter.level = universe.GetLevel(data.levelId, true);
    encounter.encounterIndex = encounterIndex;
    encounter.enemyLevel = data.enemyLevel;
    // An override of 0 or less means none. With 1000 HP of which 400 are left, no override gives a
    // maximum of 1000 and a current 400, while an override of 500 makes both 500.
    // GetGuildBossEncounter has to keep to the same limit.
    encounter.enemyMaxHp = overrideHp > 0 ? overrideHp : data.enemyHp;
    // The filters are kept in two forms, as a restriction built from them and as they are.
    encounter.simpleLineupRestriction = LineupRestriction::Create(data.lineupFilters, "GuildBoss");
    encounter.lineupRestriction = data.lineupFilters;
    encounter.unitModifiers = data.unitModifiers;
    encounter.guildBoss = GetGuildBossEncounter(data, overrideHp, tierIndex, *dto);
    encounter.power = dto->power;
}

std::shared_ptr<GuildBossEncounter> GuildBossBotData::GetGuildBossEncounter(
    const GuildBossEncounterProgressionData& data, int overrideHp, int tierIndex, const GuildBossEncounterDto& dto) {
    auto guildBoss = std::make_shared<GuildBossEncounter>();
    guildBoss->currentHp = overrideHp >= 1 ? overrideHp : data.enemyHpLeft;
    guildBoss->currentTier = tierIndex;
    guildBoss->encounterType = data.type;
    // The same id whichever set the encounter came from.
    guildBoss->setId = "bot_dummy";
    guildBoss->battleConfig->encounterLevelIncreasePerTurnPercent = dto.levelIncreasePerTurnPercent;
    // A Boss fights without spawn point modifiers or a weakspot replacement; other types keep what
    // a new GuildBossEncounter starts with.
    if (data.type == GuildBossEncounterType::Boss) {
        guildBoss->battleConfig->SetSpawnPointModifiers({});
        guildBoss->battleConfig->SetWeakspotReplacement(nullptr);
    }
    return guildBoss;
}

}  // namespace grix
