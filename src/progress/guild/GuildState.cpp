/*
 * Holds the guild's members, donations, boss encounters and challenge chests in memory, and
 * applies changes to them. Members are shared objects: the player's own member sits in
 * guildMembers and in myGuildMember at once, so a change through one is seen through the other.
 * Encounters are reached through guildBoss and its current set, either of which may be missing.
 * Results of a battle name the set they belong to and are ignored when that is no longer the
 * current one. Chest queries go through the oldest reward state in guildChallengeGuildState.
 */
#include "progress/guild/GuildState.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/math/Percentage.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"

namespace grix {

namespace {

// Strength is expressed from 0 to 100 and damage from 0 to 1; this constant converts between the
// two.
constexpr double fullStrengthPercent = 100.0;

/// The crystals in the order that the raid screen lists them.
constexpr GuildBossEncounterType crystalOrder[] = {GuildBossEncounterType::Red, GuildBossEncounterType::Purple,
                                                   GuildBossEncounterType::Green, GuildBossEncounterType::Blue,
                                                   GuildBossEncounterType::Yellow};

}  // namespace

// Keeps plain pointers to root and content and owns neither, so both must outlive the guild state.
// A null content is accepted here, and the methods that read gameConfig check for it.
GuildState::GuildState(UserProgressionData& root, const GameConfig* content)
    : buffs(std::make_shared<BuffsProgressionData>()), gameConfig(content), userProgressionData(&root) {
    // The guild has buff progress of its own, and it needs the root before it can be used as part
    // of the player's progress.
    buffs->AttachTo(root);
}

// Members

std::shared_ptr<GuildMember> GuildState::CreateGuildMember(
    const std::string& userId, const std::string& displayName, const std::string& avatarId, int heroLevel,
    GuildMemberRole role, int contributionAmount, bool me, DateTime lastActivityOn,
    std::optional<OrderedMap<std::string, int>> seasonBuffContributions, bool guildChallengeOptIn,
    bool guildChallengeEligible, std::vector<GuildMemberActivity> activity) {
    // Builds the member without putting it into the guild; AddGuildMember does that.
    auto member = std::make_shared<GuildMember>();
    member->user = std::make_shared<SocialUser>();
    // The gear level is not among the arguments and starts at 0. For the local player,
    // UpdateMyGuildMember fills it in.
    member->user->Set(userId, displayName, avatarId, me, heroLevel, 0);
    member->role = role;
    member->contributionAmount = contributionAmount;
    member->lastActivityOn = lastActivityOn;
    member->seasonBuffContributions = std::move(seasonBuffContributions);
    member->guildChallengeOptIn = guildChallengeOptIn;
    member->guildChallengeEligible = guildChallengeEligible;
    member->activity = std::move(activity);
    return member;
}

std::shared_ptr<GuildMember> GuildState::AddGuildMember(
    const std::string& userId, const std::string& displayName, const std::string& avatarId, int heroLevel,
    GuildMemberRole role, int contributionAmount, bool me, DateTime lastActivityOn,
    std::optional<OrderedMap<std::string, int>> seasonBuffContributions, bool guildChallengeOptIn,
    bool guildChallengeEligible, std::vector<GuildMemberActivity> activity) {
    std::shared_ptr<GuildMember> member = CreateGuildMember(
        userId, displayName, avatarId, heroLevel, role, contributionAmount, me, lastActivityOn,
        std::move(seasonBuffContributions), guildChallengeOptIn, guildChallengeEligible, std::move(activity));
    // The list is not searched for the same id first. With two entries for one user,
    // GetGuildMember would keep finding the earlier one.
    guildMembers.push_back(member);
    if (me) {
        myGuildMember = member;
        // Replaces the name, avatar and hero level just passed in with the player's local ones,
        // which may be newer.
        UpdateMyGuildMember();
    }
    return member;
}

// A linear search that steps over entries without a user. The pointer is borrowed and lasts only
// as long as something still holds the member.
GuildMember* GuildState::GetGuildMember(const std::string& userId) const {
    for (const auto& member : guildMembers) {
        if (member != nullptr && member->user != nullptr && member->user->userId == userId) {
            return member.get();
        }
    }
    return nullptr;
}

bool GuildState::RemoveGuildMember(const std::string& userId) {
    const GuildMember* member = GetGuildMember(userId);
    if (member == nullptr) {
        return false;
    }
    // Compares addresses and does not read through member, which matters because erasing may
    // destroy the object it points to.
    std::erase_if(guildMembers, [&](const auto& entry) { return entry.get() == member; });
    return true;
}

bool GuildState::SetGuildMemberRole(const std::string& userId, GuildMemberRole role) {
    GuildMember* member = GetGuildMember(userId);
    if (member == nullptr) {
        return false;
    }
    // Touches this one member. Handing over leadership goes through SetNewLeader, which also
    // demotes the previous leader.
    member->role = role;
    return true;
}

// The demotion has to come first. If newLeader is already marked as Leader, as when
// GuildProgressionData::SetGuildMemberRole calls this, the loop turns them into an Officer and the
// last line restores them; the other way round the guild would end up without a leader.
void GuildState::SetNewLeader(GuildMember& newLeader) {
    for (const auto& member : guildMembers) {
        if (member != nullptr && member->role == GuildMemberRole::Leader) {
            member->role = GuildMemberRole::Officer;
        }
    }
    newLeader.role = GuildMemberRole::Leader;
}

GuildMember* GuildState::AddDonation(const std::string& userId, int amount) {
    // The guild's total grows even if the donor is not in the list. With a total of 900, a
    // donation of 100 from an unknown user gives 1000 and returns null.
    totalDonated += amount;
    GuildMember* member = GetGuildMember(userId);
    if (member != nullptr) {
        member->contributionAmount += amount;
    }
    return member;
}

// The plain fields are overwritten as they come, so callers must pass the unchanged values too; an
// empty description, for instance, erases the old one.
void GuildState::UpdateInfo(const std::string& newGuildName, const std::string& newGuildDescription,
                            const std::string& icon, const std::string& newGuildLanguage,
                            const std::string& newCountryCode, int newMinLevelCriteria,
                            const std::string& newGuildChallengeLevel) {
    guildName = newGuildName;
    guildDescription = newGuildDescription;
    guildIcon = icon;
    guildLanguage = newGuildLanguage;
    countryCode = newCountryCode;
    minLevelCriteria = newMinLevelCriteria;
    // A level name that does not parse leaves the previous level in place.
    if (const auto level = ParseEnum<GuildChallengeLevel>(newGuildChallengeLevel)) {
        guildChallengeLevel = *level;
    }
}

// Copies the local hero's data over what the guild snapshot said about the player, so the member
// list agrees with the player's own screens. The user id is not touched, as lookups depend on it.
void GuildState::UpdateMyGuildMember() {
    if (myGuildMember == nullptr || myGuildMember->user == nullptr || userProgressionData == nullptr) {
        return;
    }
    const HeroProgressionData& hero = userProgressionData->hero;
    SocialUser& user = *myGuildMember->user;
    user.displayName = hero.name;
    user.avatarId = hero.avatar;
    user.heroLevel = hero.level;
    user.equipmentLevel = userProgressionData->items.GetTotalHeroGearLevel(false);
}

// Refreshes on each call, so a level gained since the last one is included. Null when no member
// was added as the local player.
GuildMember* GuildState::GetMyGuildMember() {
    UpdateMyGuildMember();
    return myGuildMember.get();
}

void GuildState::AddActivityToMember(const GuildMemberActivity& activity) {
    for (const auto& member : guildMembers) {
        if (activity.userId.empty()) {
            GrixLogger::LogWarning("Failed adding guild activity for user, no userId in memberActivity");
            continue;
        }
        // An entry without a user id cannot be matched; it is passed over and the search goes on
        // with the next one.
        if (member == nullptr || member->user == nullptr || member->user->userId.empty()) {
            GrixLogger::LogWarning("Failed adding activity for userId: " + activity.userId +
                                   ". User not found in guild members.");
            continue;
        }
        if (member->user->userId == activity.userId) {
            // The member gets a copy of its own, so the caller's record may be discarded
            // afterwards.
            member->activity.push_back(activity);
        }
    }
}

// Guild boss

GuildBossEncounterProgressionData* GuildState::GetEncounter(GuildBossEncounterType encounterType) const {
    if (guildBoss == nullptr || guildBoss->currentSet == nullptr) {
        return nullptr;
    }
    return guildBoss->currentSet->GetEncounter(encounterType);
}

// Looks up by id rather than by type. Callers that hold an index turn it into decimal text first,
// so index 2 asks for the encounter "2".
GuildBossEncounterProgressionData* GuildState::GetBossEncounter(const std::string& encounterId) const {
    if (guildBoss == nullptr || guildBoss->currentSet == nullptr) {
        return nullptr;
    }
    return guildBoss->currentSet->GetEncounter(encounterId);
}

// Indexes repeat from set to set, so a late result for an earlier set could otherwise hit the
// wrong encounter. A true answer also proves that guildBoss and currentSet are not null.
bool GuildState::ValidateSet(const std::string& setId) const {
    return guildBoss != nullptr && guildBoss->currentSet != nullptr && guildBoss->currentSet->setId == setId;
}

void GuildState::CompleteGuildBossEncounter(int encounterIndex, int hpLeft, const std::string& setId) {
    if (!ValidateSet(setId)) {
        return;
    }
    if (GuildBossEncounterProgressionData* encounter = GetBossEncounter(std::to_string(encounterIndex))) {
        // The value replaces the stored hit points; it is what remains, not the damage to
        // subtract.
        encounter->enemyHpLeft = hpLeft;
    }
}

// Enters the player's finished battle into two tables, the encounter's list of battles and the
// set's totals per member, without changing enemyHpLeft. Nothing is recorded without a matching
// set, an encounter, a round id and an own member.
void GuildState::CountOwnGuildBossBattle(int encounterIndex, const std::string& setId, const std::string& gameRoundId,
                                         int damageDealt, DateTime time) {
    GuildMember* me = GetMyGuildMember();
    GuildBossEncounterProgressionData* encounter =
        ValidateSet(setId) ? GetBossEncounter(std::to_string(encounterIndex)) : nullptr;
    if (encounter == nullptr || gameRoundId.empty() || me == nullptr || me->user == nullptr) {
        return;
    }
    // The server's word came first: its figure stands.
    for (const GuildBossBattleContribution& known : encounter->battleContributions) {
        // Only a completed record blocks the entry. One for the same round that has merely been
        // started is let through and updated below.
        if (known.gameRoundId == gameRoundId && known.completedOn) {
            return;
        }
    }
    // Damage is capped by the hit points stored at this moment: 800 dealt to a boss with 500 left
    // counts as 500, and a negative figure as 0. Called after CompleteGuildBossEncounter has
    // stored 0, it would count nothing. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp does not allow.
    const GuildBossBattleContribution contribution{
        .userId = me->user->userId,
        .startedOn = time,
        .completedOn = time,
        .damageDealt = std::clamp(damageDealt, 0, std::max(0, encounter->enemyHpLeft)),
        .contributionType = GuildBossBattleContributionType::Battle,
        .gameRoundId = gameRoundId,
    };
    encounter->AddOrUpdateBattleContributions(contribution);
    // Needs no null test, because encounter is only set when ValidateSet has found the current
    // set.
    CurrentGuildBossSet& set = *guildBoss->currentSet;
    // The battle itself was counted as it started.
    set.AddOrUpdateBattleContribution(contribution.userId, me, contribution.damageDealt, contribution.contributionType,
                                      encounter->encounterId, encounter->type == GuildBossEncounterType::Boss, false);
    // Comes last, since the new damage may have changed the member's place in the ranking.
    set.SortBattleContributions();
}

double GuildState::GetCrystalStrength(GuildBossEncounterType encounterType) const {
    const GuildBossEncounterProgressionData* encounter = GetEncounter(encounterType);
    // An encounter without hit points has nothing standing, rather than a division by zero.
    if (encounter == nullptr || encounter->enemyHp == 0) {
        return 0.0;
    }
    // Computed in double so that neither overflow nor integer division spoils it: 30,000 of
    // 120,000 hit points left gives 25.0.
    return static_cast<double>(encounter->enemyHpLeft) * fullStrengthPercent / static_cast<double>(encounter->enemyHp);
}

double GuildState::GetCrystalDamage(GuildBossEncounterType encounterType) const {
    if (GetEncounter(encounterType) == nullptr) {
        // A crystal that the set does not have counts as fully destroyed. For one with 25 percent
        // strength the result below is 0.75.
        return 1.0;
    }
    return 1.0 - GetCrystalStrength(encounterType) / fullStrengthPercent;
}

// Writes percent in both cases. The return value is what separates a destroyed crystal, present at
// 0, from one that is not in the set.
bool GuildState::HasEncounterType(GuildBossEncounterType encounterType, int& percent) const {
    const GuildBossEncounterProgressionData* encounter = GetEncounter(encounterType);
    if (encounter == nullptr) {
        percent = 0;
        return false;
    }
    percent = Percentage::GetPercentage(encounter->enemyHp, encounter->enemyHpLeft);
    return true;
}

// Lists only crystals that exist in the current set, so the result may be shorter than
// crystalOrder, or empty without a set. Destroyed ones stay in.
std::vector<GuildBossCrystalState> GuildState::GetCrystalState() const {
    std::vector<GuildBossCrystalState> states;
    for (const GuildBossEncounterType type : crystalOrder) {
        int percent = 0;
        if (HasEncounterType(type, percent)) {
            states.push_back({.type = type, .healthPercent = percent});
        }
    }
    return states;
}

// Null when there is no content or the content has no bomb. The scheduler belongs to the content
// and must not be freed by the caller.
const SchedulerConfig* GuildState::GetBombScheduler() const {
    if (gameConfig == nullptr || !gameConfig->guildBoss->bomb.has_value()) {
        return nullptr;
    }
    return gameConfig->guildBoss->bomb->scheduler.get();
}

int GuildState::GetAmountOfBombsUsedDaysAgo(const GuildMember* guildMember, int daysAgo) const {
    return BombAndAttemptsUsageCalculator::GetAttemptsUsedDaysAgo(daysAgo, GuildMemberActivityType::GUILD_BOSS_BOMB,
                                                                  guildMember, GetBombScheduler(),
                                                                  TimeManager::ServerTimeUtc());
}

// Uses the bomb's scheduler as well, so that attempts and bombs are counted over the same days.
// The two methods differ only in the activity type.
int GuildState::GetAmountOfGuildBossAttemptsUsedDaysAgo(const GuildMember* guildMember, int daysAgo) const {
    return BombAndAttemptsUsageCalculator::GetAttemptsUsedDaysAgo(
        daysAgo, GuildMemberActivityType::GUILD_BOSS_ENCOUNTER, guildMember, GetBombScheduler(),
        TimeManager::ServerTimeUtc());
}

// Guild-challenge chests

int GuildState::GetNumGuildMembersOptedInAndEligibleForGuildChallenge() const {
    // Opting in and being eligible are separate flags and both are needed: of 20 members with 15
    // opted in, 12 of those eligible, 12 count.
    return static_cast<int>(std::ranges::count_if(guildMembers, [](const auto& member) {
        return member != nullptr && member->guildChallengeOptIn && member->guildChallengeEligible;
    }));
}

GuildChallengeRewardState* GuildState::GetCurrentGuildChallengeReward() const {
    return guildChallengeGuildState.GetCurrentGuildChallengeRewardState();
}

// The single way to the oldest chest for the methods below, so they all speak of the same one.
// Null when there is none.
GuildChallengeRewardState* GuildState::GetOldestGuildChallengeLongTermChest() const {
    return guildChallengeGuildState.GetOldestGuildChallengeRewardState();
}

bool GuildState::IsOldestGuildChallengeLongTermChestClaimable() const {
    const GuildChallengeRewardState* oldest = GetOldestGuildChallengeLongTermChest();
    return oldest != nullptr && oldest->IsClaimable();
}

// Returned as a shared pointer, so a caller can still show the reward after the chest has been
// cleared.
std::shared_ptr<const Reward> GuildState::GetOldestGuildChallengeScoreReward() const {
    const GuildChallengeRewardState* oldest = GetOldestGuildChallengeLongTermChest();
    return oldest != nullptr ? oldest->reward : nullptr;
}

int GuildState::GetOldestGuildChallengeScore() const {
    const GuildChallengeRewardState* oldest = GetOldestGuildChallengeLongTermChest();
    return oldest != nullptr ? oldest->currentScore : 0;
}

int GuildState::GetOldestGuildChallengeScoreNeeded() const {
    const GuildChallengeRewardState* oldest = GetOldestGuildChallengeLongTermChest();
    // Zero here means that there is no chest, so it must not be used as a divisor for a progress
    // bar without a check.
    return oldest != nullptr ? oldest->scoreNeeded : 0;
}

// The best the chest could give, not what the player has earned: the tier is chosen by the hero's
// level now and read at 100 percent participation. The result can therefore change when the hero
// levels up.
std::shared_ptr<const Reward> GuildState::GetMaxParticipationChallengeScoreRewardForCurrentHeroLevel() const {
    constexpr int fullParticipation = 100;
    const GuildChallengeRewardState* oldest = GetOldestGuildChallengeLongTermChest();
    if (oldest == nullptr || gameConfig == nullptr || userProgressionData == nullptr) {
        return nullptr;
    }
    const ParticipationRewardTiersConfigs* config = oldest->GetParticipationRewardConfig(*gameConfig);
    // Each lookup may find nothing, for the chest's config or for the hero's level, and either
    // case ends in a null reward.
    const ParticipationRewardTierConfig* tier =
        config != nullptr ? config->GetForHeroLevel(userProgressionData->hero.level) : nullptr;
    return tier != nullptr ? tier->GetRewardForParticipation(fullParticipation) : nullptr;
}

// Read the reward and scores that are to be shown before this call, because the oldest chest may
// be a different one afterwards.
void GuildState::ClearNextClaimableChallengeScoreReward() {
    guildChallengeGuildState.ClearNextClaimableChallengeScoreReward();
}

}  // namespace grix
