/*
 * Answers questions about a location from its type, flags and encounter list, such as what an
 * encounter costs, whether the main story includes the place and which game mode it stands for.
 * The getters for one encounter go through GetEncounterInData and so share its handling of a bad
 * index. The extension functions add the level override: GetEncounter and GetLevelAsset honour it,
 * while the member getters and GetEncounterLevelInData read the content as it is.
 */
#include "content/world/LocationConfig.h"

#include <algorithm>

#include "content/catalogue/LocationLevelOverrider.h"
#include "core/collections/ListExtensions.h"

namespace grix {
namespace {

constexpr int kDefaultEnemyLevel = 10;

}  // namespace

int LocationConfig::GetNumEncounters() const {
    return static_cast<int>(encounters.size());
}

std::shared_ptr<const EncounterConfig> LocationConfig::GetEncounterInData(int encounterIndex) const {
    return Get(encounters, encounterIndex);
}

int LocationConfig::GetEnergyCost(int encounterIndex) const {
    const auto encounter = GetEncounterInData(encounterIndex);
    return encounter != nullptr ? encounter->energyCost : 0;
}

std::shared_ptr<const Reward> LocationConfig::GetReward(int encounterIndex, bool firstTime) const {
    const auto encounter = GetEncounterInData(encounterIndex);
    return encounter != nullptr ? encounter->GetReward(firstTime) : nullptr;
}

int LocationConfig::GetEnemyLevel(int encounterIndex) const {
    const auto encounter = GetEncounterInData(encounterIndex);
    // The default stands in for a missing encounter only; an encounter whose enemyLevel is 0
    // reports 0.
    return encounter != nullptr ? encounter->enemyLevel : kDefaultEnemyLevel;
}

bool LocationConfig::IsCampaignLocationType() const {
    return type == LocationType::Campaign || type == LocationType::CampaignElite || type == LocationType::CampaignBoss;
}

// Works the answer out from the data, while IsMainStory and GetNextMainStoryLocation read the
// stored mainStory. A location whose first encounter names no level does not count, whatever the
// later ones name.
bool LocationConfig::CalcMainStory() const {
    const auto first = GetEncounterInData(0);
    return IsCampaignLocationType() && !training && !dev && first != nullptr && !first->levelId.empty();
}

const LocationConfig* LocationConfig::GetNextMainStoryLocation() const {
    const auto next = std::ranges::find_if(
        unlocksLocations, [](const LocationConfig* location) { return location->mainStory && !location->dev; });
    return next != unlocksLocations.end() ? *next : nullptr;
}

bool LocationConfig::HasHeroic() const {
    return type == LocationType::CampaignElite || (type == LocationType::CampaignBoss && encounters.size() > 1);
}

bool LocationConfig::StartRequiresOnline(int encounterIndex) const {
    return !training && !(IsCampaignLocationType() && encounterIndex == 0);
}

int LocationConfig::GetLiveEventEncounterEnergyCost(int namedCost) const {
    return type == LocationType::BossArena ? 0 : namedCost;
}

GameMode LocationConfig::GetGameMode() const {
    switch (type) {
        case LocationType::TreasureCaves:
        case LocationType::TreasureCavesEvent:
            return GameMode::DwarvenDwellings;
        case LocationType::Bounty:
            return GameMode::Bounties;
        case LocationType::Pvp:
            return GameMode::Pvp;
        case LocationType::GuildBoss:
            return GameMode::GuildBoss;
        case LocationType::Crusade:
            return GameMode::Crusade;
        case LocationType::BossArena:
            return GameMode::BossArena;
        case LocationType::TreasureHuntEvent:
            return GameMode::TreasureHunt;
        case LocationType::PvpTournament:
            return GameMode::HeroChallenge;
        case LocationType::GuildChallenge:
            return GameMode::TeamChallenge;
        // The campaign types end here, and so does RainbowEvent, which has no case.
        default:
            return GameMode::Campaign;
    }
}

namespace LocationConfigExtension {

const Location* GetLocationAsset(const LocationConfig* locationConfig) {
    return locationConfig != nullptr ? locationConfig->visuals : nullptr;
}

std::shared_ptr<const EncounterConfig> GetEncounter(const LocationConfig& locationConfig, int encounterIndex) {
    std::shared_ptr<const EncounterConfig> encounter = locationConfig.GetEncounterInData(encounterIndex);
    const LocationLevelOverrider* overrider = LocationLevelOverrider::Current();
    if (encounter == nullptr || overrider == nullptr) {
        return encounter;
    }
    // The lookup takes no index, so an override gives its level to whichever encounter of the
    // location is asked for.
    const LocationLevelOverride* levelOverride = overrider->GetLevelOverride(&locationConfig);
    if (levelOverride == nullptr) {
        return encounter;
    }

    // The shared content encounter must stay untouched, so the level goes into a fresh copy on
    // each call. The copy keeps its levelId, which may then name another level than its asset.
    std::shared_ptr<EncounterConfig> copy = CloneEncounterConfigToNew(*encounter);
    copy->asset = levelOverride->overrideLevel;
    return copy;
}

const Level* GetLevelAsset(const LocationConfig& locationConfig, int encounterIndex) {
    // The encounter may be a temporary copy that dies at the end of this statement; the returned
    // level is a plain pointer that the encounter does not own.
    return EncounterConfigExtension::GetLevelAsset(GetEncounter(locationConfig, encounterIndex).get());
}

const Level* GetEncounterLevelInData(const LocationConfig& locationConfig, int encounterIndex) {
    return EncounterConfigExtension::GetLevelAsset(locationConfig.GetEncounterInData(encounterIndex).get());
}

std::shared_ptr<EncounterConfig> CloneEncounterConfigToNew(const EncounterConfig& other) {
    // Copies all fields and then clears three, so a field added to EncounterConfig is carried over
    // unless it is reset here. The rewards stay shared with the original.
    auto clone = std::make_shared<EncounterConfig>(other);
    clone->lineupRestriction.reset();
    clone->tags.clear();
    clone->allTags.clear();
    return clone;
}

}  // namespace LocationConfigExtension

}  // namespace grix
