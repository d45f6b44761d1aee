#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/world/DeepLink.h"

namespace grix {

struct LocationConfig;
struct OtherPlayersQuestObjectiveConfigDto;
struct Product;
struct QuestConfig;

/// One thing that a quest asks for; each kind is a type derived from this. Owned by its QuestConfig.
struct AQuestObjectiveConfig {
    int targetValue = 0;
    int objectiveIndex = 0;

    // Term keys, or a "LevelId:" reference until the content binding has resolved it.
    std::string description;
    std::string shortDescription;
    std::string targetDescription;

    /// Where the objective's go button leads.
    std::optional<DeepLink> goLink;
    std::string iconId;

    virtual ~AQuestObjectiveConfig() = default;

    /// This objective as one of a kind, or null when it is of another.
    template <typename Kind>
    const Kind* As() const {
        return dynamic_cast<const Kind*>(this);
    }

    const DeepLink* GetGoLink() const;
    const DeepLink* GetValidGoLink() const;
    const ItemConfig* GetItemToCollect() const;
    virtual bool IsLiveEventEncounterObjective() const { return false; }

    /// Logs why it fails. An objective that the player sees needs a go link.
    virtual bool Validate(std::string_view questConfigId, bool isVisibleQuest) const;
};

struct DailyQuestsObjectiveConfig : AQuestObjectiveConfig {};
struct RaidQuestObjectiveConfig : AQuestObjectiveConfig {};
struct UpgradeUnitQuestObjectiveConfig : AQuestObjectiveConfig {};
struct AttunementLevelQuestObjectiveConfig : AQuestObjectiveConfig {};
struct AttunementXpQuestObjectiveConfig : AQuestObjectiveConfig {};
struct CrusadeSacrificeQuestObjectiveConfig : AQuestObjectiveConfig {};
struct CrusadeRescueQuestObjectiveConfig : AQuestObjectiveConfig {};
struct DebugQuestObjectiveConfig : AQuestObjectiveConfig {};

/// Play or win encounters. An empty list allows every location or index.
struct PlayQuestObjectiveConfig : AQuestObjectiveConfig {
    /// Only wins count, raids among them.
    bool completeLocation = false;

    std::vector<const LocationConfig*> locations;
    std::vector<const LocationConfig*> excludedLocations;
    std::optional<FiltersConfig> encounterFilters;
    std::optional<FiltersConfig> useUnitFilters;
    const UnitTypeConfig* useUnitFilterUnitConfig = nullptr;
    std::vector<int> encounterIndices;
    bool hasLiveEventEncounters = false;

    bool IsRelevantEncounterCompletion(const LocationConfig& locationConfig,
                                       const std::vector<std::string>& encounterTags,
                                       const std::vector<std::string>& encounterLineupTags, int encounterIndex,
                                       bool victory, bool quit, bool raid) const;
    bool IsLiveEventEncounterObjective() const override { return hasLiveEventEncounters; }
};

struct PurchaseProductsQuestObjectiveConfig : AQuestObjectiveConfig {
    std::vector<std::shared_ptr<const Product>> products;
    std::optional<FiltersConfig> filters;
};

struct KillUnitQuestObjectiveConfig : AQuestObjectiveConfig {
    std::vector<const UnitTypeConfig*> units;
};

struct CollectionQuestObjectiveConfig : AQuestObjectiveConfig {
    LineupFiltersConfig collectionRequirements;

    bool Validate(std::string_view questConfigId, bool isVisibleQuest) const override;
};

struct HeroLevelQuestObjectiveConfig : AQuestObjectiveConfig {
    /// Needs a level above 0, and no go link.
    bool Validate(std::string_view questConfigId, bool isVisibleQuest) const override;
};

struct AItemQuestObjectiveConfig : AQuestObjectiveConfig {
    std::vector<const ItemConfig*> items;
    std::optional<FiltersConfig> filters;
};

struct ObtainItemQuestObjectiveConfig : AItemQuestObjectiveConfig {};
struct ConsumeItemQuestObjectiveConfig : AItemQuestObjectiveConfig {};

struct ObtainRewardQuestObjectiveConfig : AQuestObjectiveConfig {
    std::optional<FiltersConfig> filters;
};

struct LevelDamageQuestObjectiveConfig : AQuestObjectiveConfig {
    std::optional<FiltersConfig> encounterFilters;
};

GRIX_ENUM(QuestPlayerType, ReferralChild);

/// Another player completes a quest.
struct OtherPlayersQuestObjectiveConfig : AQuestObjectiveConfig {
    QuestPlayerType playerType = QuestPlayerType::ReferralChild;
    std::shared_ptr<const QuestConfig> completedQuest;

    /// Kept until `completedQuest` is resolved.
    std::shared_ptr<const OtherPlayersQuestObjectiveConfigDto> dto;
};

struct UnitAbilityLevelObjectiveConfig : AQuestObjectiveConfig {
    std::optional<FiltersConfig> unitFilters;
    const UnitTypeConfig* unit = nullptr;
    UnitAbility abilityType = UnitAbility::Attack;
};

struct UseSpellQuestObjectiveConfig : AQuestObjectiveConfig {
    std::optional<FiltersConfig> spellFilters;
    std::optional<FiltersConfig> encounterFilters;
    std::string spellItemId;
    std::string encounterTargetString;
    std::vector<int> encounterIndices;
    bool hasLiveEventEncounters = false;

    bool IsRelevantEncounterCompletion(const LocationConfig& locationConfig,
                                       const std::vector<std::string>& encounterTags, int encounterIndex) const;
    bool IsLiveEventEncounterObjective() const override { return hasLiveEventEncounters; }
};

struct SpellLevelObjectiveConfig : AQuestObjectiveConfig {
    std::optional<FiltersConfig> spellFilters;
    const ItemConfig* spellItem = nullptr;
};

}  // namespace grix
