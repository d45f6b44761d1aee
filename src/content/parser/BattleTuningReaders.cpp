/*
 * Turns the DTOs of buffs, AI settings and hero stat tables into the config types that the game
 * reads. Buff and AI records are built one by one, handed to Keep, and entered in a table under
 * their id, while the stat tables are returned by value. Level stats come as rows with one number
 * per stat; the rank stats of units come as columns, one named list per stat, and are turned into
 * rows here. Stat data that is too short stops the load with a GameConfigError, whereas a level
 * table or an hp list that is absent just gives an empty result.
 */
#include <algorithm>

#include "base/Strings.h"
#include "content/heroes/HeroStatsTable.h"
#include "content/parser/ScheduleReaders.h"
#include "content/parser/SectionReaders.h"
#include "content/parser/UnitReaders.h"
#include "content/tuning/AiConfig.h"
#include "content/tuning/BuffConfig.h"
#include "core/collections/ListExtensions.h"

namespace grix::GameConfigParser {
namespace {

/// A row of a level table may leave out its sixth number, the potency.
constexpr size_t kMinHeroStatsInRow = 5;

// The flat and the percentage changes come from separate DTO fields and are kept apart. Each
// assignment replaces the whole struct, so a stat that is not named in the braces gets its default
// value.
HeroBuffEffectConfig GetHeroBuffEffect(const BuffEffectDto& buffEffectDto) {
    HeroBuffEffectConfig effect;
    effect.statChange.absolute = {
        .health = buffEffectDto.playerHp,
        .maxMana = buffEffectDto.playerMaxMana,
        .colorBombPower = buffEffectDto.colorBombPower,
        .potency = buffEffectDto.potency,
    };
    effect.statChange.percentage = {
        .health = buffEffectDto.playerHpPercentage,
        .maxMana = buffEffectDto.playerMaxManaPercentage,
        .colorBombPower = buffEffectDto.colorBombPowerPercentage,
        .potency = buffEffectDto.potencyPercentage,
    };
    return effect;
}

SpecialBuffEffect GetSpecialBuffEffect(const std::string& effect) {
    return GetEnum(effect, SpecialBuffEffect::None);
}

BuffEffectConfig GetBuffEffectConfig(const GameConfig& gameConfig, const BuffEffectDto& buffEffectDto) {
    return {
        .specialBuffEffects = GetSpecialBuffEffect(buffEffectDto.effect),
        .heroBuffEffect = GetHeroBuffEffect(buffEffectDto),
        .units = GetUnitModifiers(gameConfig, buffEffectDto.units, "BuffEffect"),
        .targetPlayer = GetEnum(buffEffectDto.targetPlayer, BuffEffectConfig::TargetPlayer::Player),
        .ignoreWhenOpponent = buffEffectDto.ignoreWhenOpponent,
    };
}

/// The first of the list wins over the single effect; the rest of the list is not read.
std::optional<BuffEffectConfig> GetBuffEffectConfig(const GameConfig& gameConfig,
                                                    const std::optional<BuffEffectDto>& buffEffectDto,
                                                    const std::vector<BuffEffectDto>& buffEffectDtos) {
    if (!buffEffectDtos.empty()) {
        return GetBuffEffectConfig(gameConfig, buffEffectDtos.front());
    }
    if (buffEffectDto) {
        return GetBuffEffectConfig(gameConfig, *buffEffectDto);
    }
    // A buff may come without an effect. That is no error: the empty optional ends up in the buff
    // as it is.
    return std::nullopt;
}

BuffConfig GetBuff(const GameConfig& gameConfig, const std::string& buffId, const BuffConfigDto& buffConfigDto) {
    BuffConfig buff{
        .buffId = buffId,
        .buffGroupId = buffConfigDto.buffGroupId,
        .priority = buffConfigDto.priority,
        .owner = GetEnum(buffConfigDto.owner, BuffOwner::Player),
        .gameMode = GetGameModeNullable(buffConfigDto.gameMode),
        .locationId = buffConfigDto.locationId,
        .trigger = GetEnum(buffConfigDto.trigger, BuffTrigger::None),
        .duration = GetDuration(buffConfigDto.duration),
        .numUsages = buffConfigDto.numUsages,
        .visualId = buffConfigDto.visualId,
    };

    buff.buffEffect = GetBuffEffectConfig(gameConfig, buffConfigDto.buffEffect, buffConfigDto.buffEffects);
    return buff;
}

AiConfig GetAiConfig(const std::string& aiConfigId, const AiConfigDto& aiConfigDto) {
    AiConfig aiConfig{
        .aiConfigId = aiConfigId,
        .stupidAi = aiConfigDto.stupidAi,
        .recursionDepth = aiConfigDto.recursionDepth,
        .useUnitScoreOverrides = aiConfigDto.useUnitScoreOverrides,
        .fallbackMatchScore = aiConfigDto.fallbackMatchScore,
    };
    // The keys are turned from strings into AiScoreReason on the way, so different strings in the
    // DTO do not by themselves guarantee different keys in baseScores.
    for (const auto& [reason, score] : RequiredPart(aiConfigDto.baseScores, "baseScores", aiConfigId)) {
        AddOnce(aiConfig.baseScores, GetEnum(reason, AiScoreReason::MatchColumn), score, aiConfigId);
    }
    return aiConfig;
}

/// All zeros for a level that has no row.
HeroStatsData GetHeroStatsData(const std::vector<std::vector<int>>& rows, size_t level, std::string_view tableId) {
    // GetPlayerLevelStatsTable counts levels by the longer of its two lists, so the shorter one is
    // asked for rows beyond its end. With 10 absolute and 8 percentage rows, levels 8 and 9 get
    // their absolute stats and a percentage part of zeros.
    if (level >= rows.size()) {
        return {};
    }

    const std::vector<int>& row = rows[level];
    // This has to come before the reads below, which index row[0] to row[4] without a check. A row
    // of four numbers throws, and so does an empty row, because only a row past the end of the
    // list counts as absent. Numbers after the sixth are ignored.
    if (row.size() < kMinHeroStatsInRow) {
        throw GameConfigError(fmt::format("Game config lacks stats at level {} of {}", level, tableId));
    }
    return {
        .health = row[0],
        .maxMana = row[1],
        .spellPower = row[2],
        .wallPower = row[3],
        .colorBombPower = row[4],
        .potency = Get(row, 5),
    };
}

/// The rarity as the names of the rank lists spell it; empty for one that has no lists.
std::string_view GetRarityString(Rarity rarity) {
    // GetUnitHeroStatIncreases passes only the five rarities named here. A rarity added to its
    // loop needs a case here too, or its list names are built with an empty part.
    switch (rarity) {
        case Rarity::Common:
            return "common";
        case Rarity::Rare:
            return "rare";
        case Rarity::Epic:
            return "epic";
        case Rarity::Legendary:
            return "legendary";
        case Rarity::Mythical:
            return "mythical";
        default:
            return "";
    }
}

/// The element as the names of the rank lists spell it; empty for one that has no lists.
std::string_view GetElementString(UnitElement element) {
    // The same holds for the four elements: the loop in GetUnitHeroStatIncreases and these cases
    // have to stay in step.
    switch (element) {
        case UnitElement::RED:
            return "red";
        case UnitElement::GREEN:
            return "green";
        case UnitElement::YELLOW:
            return "yellow";
        case UnitElement::PURPLE:
            return "purple";
        default:
            return "";
    }
}

/// One row per rank, gathered from six lists such as "unit_hero_stat_rare_red_mana".
std::vector<HeroStatsData> GetHeroStats(const ById<std::vector<int>>& listsOfInts, UnitElement element, Rarity rarity) {
    // Pairs the last part of a list name with the field that the list fills. A stat added here
    // becomes mandatory for each element and rarity that has an hp list, since the loop below
    // throws when a list is missing.
    constexpr std::pair<std::string_view, int HeroStatsData::*> kColumns[] = {
        {"hp", &HeroStatsData::health},
        {"mana", &HeroStatsData::maxMana},
        {"spellpower", &HeroStatsData::spellPower},
        {"wall", &HeroStatsData::wallPower},
        {"colorbomb", &HeroStatsData::colorBombPower},
        {"potency", &HeroStatsData::potency},
    };
    const auto listName = [&](std::string_view stat) {
        return fmt::format("unit_hero_stat_{}_{}_{}", GetRarityString(rarity), GetElementString(element), stat);
    };

    const std::vector<int>* health = listsOfInts.Find(listName("hp"));
    // The hp list decides whether this element and rarity have ranks at all, and how many. Without
    // it, or when it is empty, the result is empty and the other five lists are not looked at.
    if (health == nullptr || health->empty()) {
        return {};
    }

    std::vector<HeroStatsData> ranks(health->size());
    for (const auto& [stat, member] : kColumns) {
        const std::vector<int>* values = listsOfInts.Find(listName(stat));
        // A list may be longer than the hp list but not shorter. With 5 hp values, a mana list of
        // 7 is accepted and its last two values are dropped, while one of 4 throws.
        if (values == nullptr || values->size() < ranks.size()) {
            throw GameConfigError(fmt::format("Game config lacks ranks of {}", listName(stat)));
        }
        // Each list is one column: its value at index 2 goes into the third rank, in the field
        // chosen by the member pointer.
        for (size_t rank = 0; rank < ranks.size(); ++rank) {
            ranks[rank].*member = (*values)[rank];
        }
    }
    return ranks;
}

/// One level per row of the longer of the two lists.
HeroStatsTable GetPlayerLevelStatsTable(const PlayerLevelStatsTableDto& playerLevelStatsTableDto,
                                        std::string_view tableId) {
    HeroStatsTable table;
    const size_t numLevels =
        std::max(playerLevelStatsTableDto.levelStats.size(), playerLevelStatsTableDto.levelStatsPercentage.size());
    // Levels are counted from 0, so level 0 is the first row of both lists.
    for (size_t level = 0; level < numLevels; ++level) {
        table.levelStats.push_back({
            .absolute = GetHeroStatsData(playerLevelStatsTableDto.levelStats, level, tableId),
            .percentage = GetHeroStatsData(playerLevelStatsTableDto.levelStatsPercentage, level, tableId),
        });
    }
    return table;
}

}  // namespace

Table<BuffConfig> GetBuffs(GameConfig& gameConfig, const BuffsConfigDto& buffsDto) {
    Table<BuffConfig> buffs;
    for (const auto& [id, dto] : buffsDto.buffs) {
        buffs[id] = Keep(gameConfig, GetBuff(gameConfig, id, RequiredPart(dto, "the record", id)));
    }
    return buffs;
}

Table<AiConfig> GetAiConfigs(GameConfig& gameConfig, const ById<std::optional<AiConfigDto>>& aiConfigDtos) {
    Table<AiConfig> aiConfigs;
    for (const auto& [id, dto] : aiConfigDtos) {
        // A record without a value or with an empty id is skipped without an error, whereas
        // GetBuffs sends each of its records through RequiredPart.
        if (dto && !id.empty()) {
            aiConfigs[id] = Keep(gameConfig, GetAiConfig(id, *dto));
        }
    }
    return aiConfigs;
}

HeroStatsTable GetPlayerLevelStatsTable(const ById<PlayerLevelStatsTableDto>& playerLevelStatsTables,
                                        std::string_view playerLevelStatsTableId) {
    const PlayerLevelStatsTableDto* dto = playerLevelStatsTables.Find(playerLevelStatsTableId);
    // An unknown table id gives a table without levels. A table that is found can still throw when
    // one of its rows is too short.
    return dto != nullptr ? GetPlayerLevelStatsTable(*dto, playerLevelStatsTableId) : HeroStatsTable{};
}

UnitsHeroStatIncreasesConfig GetUnitHeroStatIncreases(const ById<std::vector<int>>& listsOfInts) {
    UnitsHeroStatIncreasesConfig increases;
    for (const UnitElement element : {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}) {
        for (const Rarity rarity : {Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Legendary, Rarity::Mythical}) {
            // Each of the 20 pairs gets its entry, even when GetHeroStats finds no lists for it.
            // So an entry that exists may still have no ranks, and a reader has to check the size
            // before indexing.
            increases.unitStatIncreases[element][rarity].ranks = GetHeroStats(listsOfInts, element, rarity);
        }
    }
    return increases;
}

}  // namespace grix::GameConfigParser
