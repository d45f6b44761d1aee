#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "content/GameMode.h"
#include "content/schedules/CooldownConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LockConfig.h"

namespace grix {

struct Location;
struct LocationConfigDto;

GRIX_ENUM(LocationType, Campaign, CampaignElite, CampaignBoss, TreasureCaves, Bounty, Pvp, GuildBoss, Crusade,
          RainbowEvent, BossArena, TreasureHuntEvent, TreasureCavesEvent, PvpTournament, GuildChallenge);

/// A place on the world map, or the place of a game mode, with its encounters. Owned by the content load; held as
/// `const LocationConfig*`.
struct LocationConfig {
    GRIX_NESTED_ENUM(AfterCompleteState, Available, Locked, Hidden);

    std::string id;
    LocationType type = LocationType::Campaign;

    // The place in the campaign, numbered along its chain when the content is initialised.
    int order = 0;
    int world = 0;
    int worldOrder = 0;

    bool mainStory = false;
    bool training = false;

    /// For developers only; the main story passes it by.
    bool dev = false;

    bool elite = false;
    bool firstInArea = false;
    AfterCompleteState afterCompleteState = AfterCompleteState::Available;

    /// The repeating window in which it is open.
    std::shared_ptr<const SchedulerConfig> scheduler;

    std::optional<LockConfig> unlockCriteria;
    std::optional<CooldownConfig> startLocationCooldown;
    std::optional<CooldownConfig> startLocationLockCooldown;

    /// In play order.
    std::vector<std::shared_ptr<const EncounterConfig>> encounters;

    std::vector<std::string> tags;
    std::vector<std::string> allTags;

    /// Kept until the schedule and the unlock criteria are resolved.
    std::shared_ptr<const LocationConfigDto> dto;

    /// Attached by the content binding.
    const Location* visuals = nullptr;

    /// The first-in-area locations whose unlock chains lead here.
    std::vector<const LocationConfig*> areaStarters;

    std::shared_ptr<const QuestConfig> campaignQuest;
    std::shared_ptr<const QuestConfig> startsCampaignQuest;
    std::shared_ptr<const QuestConfig> endsCampaignQuest;

    /// The locations whose unlock criteria name this one.
    std::vector<const LocationConfig*> unlocksLocations;

    int GetNumEncounters() const;
    const std::vector<std::shared_ptr<const EncounterConfig>>& GetEncountersInData() const { return encounters; }

    // An index outside the list gives null, no cost and a default enemy level.
    std::shared_ptr<const EncounterConfig> GetEncounterInData(int encounterIndex) const;
    int GetEnergyCost(int encounterIndex) const;
    std::shared_ptr<const Reward> GetReward(int encounterIndex, bool firstTime) const;
    int GetEnemyLevel(int encounterIndex) const;

    bool IsCampaignLocationType() const;
    bool IsNormalCampaignLocation() const { return type == LocationType::Campaign; }
    bool IsMainStory() const { return mainStory; }
    bool HasRaid() const { return mainStory; }
    bool CalcMainStory() const;
    const LocationConfig* GetNextMainStoryLocation() const;
    bool HasHeroic() const;

    /// Only training, and the first encounter of a campaign location, can be started offline.
    bool StartRequiresOnline(int encounterIndex) const;
    GameMode GetGameMode() const;
    /// The energy of a live event's fight here that names `namedCost`: a fight at a boss arena's place (the arena's
    /// own, or a festival's phase) is priced by its play pass and costs none.
    int GetLiveEventEncounterEnergyCost(int namedCost) const;
};

namespace LocationConfigExtension {

const Location* GetLocationAsset(const LocationConfig* locationConfig);

/// The encounter to play: the content's own, or a copy with another level while the first-time flow overrides it.
std::shared_ptr<const EncounterConfig> GetEncounter(const LocationConfig& locationConfig, int encounterIndex);
const Level* GetLevelAsset(const LocationConfig& locationConfig, int encounterIndex);

/// The content's own level, whatever overrides it.
const Level* GetEncounterLevelInData(const LocationConfig& locationConfig, int encounterIndex);

/// Leaves out the line-up restriction and the tags.
std::shared_ptr<EncounterConfig> CloneEncounterConfigToNew(const EncounterConfig& other);

}  // namespace LocationConfigExtension

}  // namespace grix
