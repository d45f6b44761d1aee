#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Rarity.h"
#include "content/modes/CrusadeLevelConfig.h"
#include "messages/state/GuildBossDtos.h"

namespace grix {

class Archive;
class GameConfig;
struct Encounter;
struct GuildBossEncounter;
struct GuildBossEncounterProgressionData;
struct CheatGetAllGuildDungeonsResponseDto;
struct Universe;

/// A bounty villain as the balancing tools describe it: its units by colour, its walls and the level it fights on.
struct BountyTemplateBotData {
    std::string bountyTemplateId;
    std::string villainId;
    // The red, yellow, green and purple unit; empty for none
    std::string ruid;
    std::string yuid;
    std::string guid;
    std::string puid;
    bool canMakeWalls = false;
    std::string level;

    /// Of the units that are set, in colour order, each once.
    std::vector<Rarity> GetUnitRarities(const GameConfig& gameConfig) const;

    void Describe(Archive& archive);
};

/// The bounty templates of the built-in bot data.
struct BountyTemplatesBotData {
    /// The built-in text of the bot data, which also holds the crusade levels.
    static constexpr std::string_view filename = "Configs/bot_configs";

    std::vector<BountyTemplateBotData> bountyTemplates;

    /// Nothing when the package has no bot data.
    static std::optional<BountyTemplatesBotData> Load();
    const BountyTemplateBotData* GetTemplate(std::string_view templateId) const;

    void Describe(Archive& archive);
};

namespace CrusadeLevelsBotDataLoader {

inline constexpr std::string_view filename = BountyTemplatesBotData::filename;

/// Nothing when the package has no bot data.
std::optional<CrusadeLevelsBotData> Load();

}  // namespace CrusadeLevelsBotDataLoader

/// Every guild-boss encounter of every tier as the back end knows them, for the guild-boss programs. One for the
/// process, filled by the simulator's set-up.
class GuildBossBotData {
public:
    static GuildBossBotData& Get();

    void Init(const CheatGetAllGuildDungeonsResponseDto& dto);

    int GetNumEncountersInTier(int tierIndex) const;
    /// Counting across the tier's sets in order; null past its end.
    const GuildBossEncounterDto* GetEncounterDto(int tier, int encounter) const;
    int GetPower(int tierIndex, int encounterIndex) const;
    /// An `overrideHp` above 0 replaces the back end's hit points.
    void SetupEncounter(Encounter& encounter, int tierIndex, int encounterIndex, int overrideHp,
                        const GameConfig& gameConfig, const Universe& universe) const;
    /// Bots fight without the guild's buffs, crystals and set reward.
    static std::shared_ptr<GuildBossEncounter> GetGuildBossEncounter(const GuildBossEncounterProgressionData& data,
                                                                     int overrideHp, int tierIndex,
                                                                     const GuildBossEncounterDto& dto);

    std::vector<CurrentGuildBossSetDto> allSets;
};

}  // namespace grix
