/*
 * Answers questions about the player's guild and changes it, by combining saved progress with a
 * snapshot of the guild held in guildState. The saved part is guildId and the records written by
 * Describe; the snapshot is absent until it has been fetched, so a player can be in a guild while
 * guildState is still null. Queries therefore test for the snapshot first and fall back to null,
 * zero, false or -1. OnLoad and InitModel must have run before the red dot counts and the
 * eligibility checks mean anything. Work on members, encounters and chests is passed on to
 * GuildState.
 */
#include "progress/guild/GuildProgressionData.h"

#include "base/Archive.h"
#include "battle/replay/BattleProgressionData.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "core/time/TimeManager.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/StoreProgressionData.h"

namespace grix {

namespace {

// Both layers are tested because a reward record can exist with nothing inside it, and such a
// record must not light a red dot or offer a claim.
bool CarriesReward(const std::optional<GuildRewardDto>& reward) {
    return reward.has_value() && reward->reward.has_value();
}

}  // namespace

// The resolved lock is left out here, so a loaded record is incomplete until InitModel has run.
void GuildChallengePlayerProgressionData::Describe(Archive& archive) {
    archive.FieldStartingAt("optIn", optIn, true);
    GRIX_FIELDS(archive, eligibilityLock, minEligibleGuildMembers);
}

// Has to run again whenever eligibilityLock changes, since IsEligibleForGuildChallenge reads only
// the resolved copy and would otherwise judge by the old criteria.
void GuildChallengePlayerProgressionData::InitModel(const GameConfig& gameConfig) {
    eligibilityLockCache = gameConfig.ParseUnlockCriteria(eligibilityLock, "GuildChallengeEligibilityLock", false);
}

// Life cycle

void GuildProgressionData::Describe(Archive& archive) {
    // guildState and guildIdChanged are deliberately not in this list: after loading, guildId may
    // name a guild whose snapshot is still null. A field added to the struct is lost between runs
    // unless it is added here too.
    GRIX_FIELDS(archive, guildId, numGuildChanges, guildEvents, guildChatEvents, guildChallengeChatEvents,
                guildBossEvents, guildBoss, guildChallenge, guildChatRedDotCalculator,
                guildChallengeChatRedDotCalculator);
}

// Ties the four event records to their channels and gives both calculators a pointer to the root.
// That pointer is only good for the object tree of this run, which is why it is set here and not
// taken from saved data.
void GuildProgressionData::OnLoad() {
    guildEvents.channelId = GuildState::guildChannel;
    guildChatEvents.channelId = GuildState::guildChatChannel;
    guildBossEvents.channelId = GuildState::guildBossChannel;
    guildChallengeChatEvents.channelId = GuildState::guildChallengeChatChannel;
    guildChatRedDotCalculator = GuildChatRedDotCalculator{.userProgressionData = &Root()};
    guildChallengeChatRedDotCalculator = GuildChatRedDotCalculator{.userProgressionData = &Root()};
}

// The snapshot is optional here because a freshly loaded record has none, while the challenge
// settings are saved and always need their lock resolved.
void GuildProgressionData::InitModel() {
    if (guildState != nullptr) {
        guildState->InitModel(Content());
    }
    guildChallenge.InitModel(Content());
}

// Returns to the state of a player who never had a guild. guildId and guildState are dropped
// together, so that IsInGuild does not go on answering for a guild that is gone.
void GuildProgressionData::Reset() {
    numGuildChanges = 0;
    guildState = nullptr;
    guildId.clear();
    guildBoss.Reset();
    // Puts optIn back to true and the member minimum to 0, and drops the resolved lock as well, so
    // IsEligibleForGuildChallenge answers false until a lock has been set and InitModel has run
    // again.
    guildChallenge = {};
    ResetGuildEvents();
}

void GuildProgressionData::ResetGuildEvents() {
    guildEvents.Clear(false);
    guildBossEvents.Clear(false);
    guildChatEvents.Clear(false);
    guildChallengeChatEvents.Clear(false);
}

// Narrower than Reset: events, guild-boss state, challenge settings and numGuildChanges survive.
// An unclaimed boss reward is thus kept, though HasAvailableGuildBossReward hides it while there
// is no snapshot.
void GuildProgressionData::LeaveGuild() {
    guildState = nullptr;
    guildId.clear();
}

// Membership

bool GuildProgressionData::HasGuildState() const {
    // Stricter than a null test on guildState: the season methods below dereference currentSeason
    // on the strength of this answer. The order of the tests matters, as each one makes the next
    // dereference valid.
    return guildState != nullptr && guildState->guildBoss != nullptr &&
           guildState->guildBoss->currentSeason.has_value();
}

bool GuildProgressionData::HasGuildStateAndGuildBossData() const {
    return HasGuildState() && guildState->guildBoss->currentSet != nullptr;
}

// The pointer is borrowed from the snapshot and must not be kept past a change of guildState.
// Although the method is const, the member can be modified through it, since constness does not
// reach through the shared pointer.
GuildMember* GuildProgressionData::GetGuildMember(const std::string& userId) const {
    return guildState != nullptr ? guildState->GetGuildMember(userId) : nullptr;
}

// Not a plain read: GuildState first copies the hero's present name, avatar and levels into the
// member.
GuildMember* GuildProgressionData::GetMyGuildMember() const {
    return guildState != nullptr ? guildState->GetMyGuildMember() : nullptr;
}

void GuildProgressionData::SetGuildMemberRole(GuildMember& member, GuildMemberRole role) const {
    member.role = role;
    // Making someone leader also demotes whoever led before, which needs the whole member list.
    // Without a snapshot only the given member changes.
    if (role == GuildMemberRole::Leader && guildState != nullptr) {
        guildState->SetNewLeader(member);
    }
}

void GuildProgressionData::SetNewLeader(GuildMember& member) const {
    if (guildState != nullptr) {
        guildState->SetNewLeader(member);
    }
}

// Passing no value takes the pinned message down. Without a snapshot the bulletin is dropped and
// nothing is remembered for later.
void GuildProgressionData::SetBulletin(std::optional<GuildBulletin> bulletin) const {
    if (guildState != nullptr) {
        guildState->bulletin = std::move(bulletin);
    }
}

// With a limit of 3 and 1 change made, 2 are left. Zero can also mean that the guild has not been
// fetched.
int GuildProgressionData::GetNumGuildNameChangesLeft(const GameConfig& gameConfig) const {
    if (guildState == nullptr) {
        return 0;
    }
    return gameConfig.guild->maxGuildNameChanges - guildState->numNameChanges;
}

int GuildProgressionData::GetNumNewGuildEvents() const {
    // An unclaimed boss reward adds one to the chat count, whatever it contains: 3 new chat events
    // and a waiting reward give 4. The snapshot is not consulted for the reward, unlike in
    // HasAvailableGuildBossReward.
    return guildChatRedDotCalculator.GetNumNewChatEvents() + (CarriesReward(guildBoss.unclaimedBossReward) ? 1 : 0);
}

// Donations

int GuildProgressionData::GetTotalDonated() const {
    return guildState != nullptr ? guildState->totalDonated : 0;
}

// Index 0 is returned for a missing snapshot too, so it does not prove that a donation level was
// looked up.
int GuildProgressionData::GetGuildDonationIndex(const GameConfig& gameConfig) const {
    return guildState != nullptr ? gameConfig.guild->GetDonationIndex(guildState->totalDonated) : 0;
}

// Levels are shown counting from one while indexes count from zero: index 0 is level 1, index 4 is
// level 5. It takes the total as an argument, so it also works for a total the guild has not
// reached.
int GuildProgressionData::GetBuffLevel(int totalDonated, const GameConfig& gameConfig) {
    return gameConfig.guild->GetDonationIndex(totalDonated) + 1;
}

SimpleBuffEffect GuildProgressionData::GetGuildDonationBuff(const GameConfig& gameConfig, int donationIndex) const {
    return SimpleBuffEffect(GetGuildDonationBuffConfig(gameConfig, donationIndex));
}

const BuffConfig* GuildProgressionData::GetGuildDonationBuffConfig(const GameConfig& gameConfig,
                                                                   int donationIndex) const {
    const auto& levels = gameConfig.guild->donationLevels;
    // The negative test must come before the cast, because -1 as size_t would become a huge
    // number. With 5 levels, indexes 0 to 4 pass and 5 gives null.
    if (guildState == nullptr || donationIndex < 0 || static_cast<size_t>(donationIndex) >= levels.size()) {
        return nullptr;
    }
    return gameConfig.GetBuff(levels[static_cast<size_t>(donationIndex)].buffId);
}

bool GuildProgressionData::IsDonateToGuildAvailable(const GameConfig& gameConfig) const {
    return Root().store.IsProductAvailableForPurchase(gameConfig.standardProducts.guildDonationProduct.get());
}

bool GuildProgressionData::CanAffordToDonateToGuild(const GameConfig& gameConfig) const {
    // Asks about a single donation and looks at the product's first cost only. Whether the store
    // offers the product at the moment is a separate question, answered by
    // IsDonateToGuildAvailable.
    return Root().items.CanAffordFirstCostInProduct(gameConfig.standardProducts.guildDonationProduct.get(), 1);
}

TimeUntilTimerReady GuildProgressionData::GetTimeUntilDonateIsAvailable(const GameConfig& gameConfig) const {
    return Root().store.GetTimeUntilProductIsAvailable(gameConfig.standardProducts.guildDonationProduct.get());
}

// Guild challenge

bool GuildProgressionData::IsEligibleForGuildChallenge() const {
    // A lock that was never set or resolved counts as not eligible, rather than as no restriction.
    // The test is about this player; IsEligibleForChallenge is the one about the guild.
    if (!IsInGuild() || !guildChallenge.eligibilityLockCache.has_value()) {
        return false;
    }
    return LockProgression::IsUnlocked(Root(), guildChallenge.eligibilityLockCache, false);
}

bool GuildProgressionData::IsGuildChallengeAvailable() const {
    const auto& config = Content().guild->guildChallenge;
    return LockProgression::IsUnlocked(Root(), config.has_value() ? config->availabilityLock : std::nullopt, false);
}

bool GuildProgressionData::IsEligibleForChallenge() const {
    if (!HasGuildState()) {
        return false;
    }
    // With a minimum of 10, nine members who are both opted in and eligible are too few and ten
    // are enough. The count comes from the snapshot, the minimum from the player's own settings.
    return guildState->GetNumGuildMembersOptedInAndEligibleForGuildChallenge() >=
           guildChallenge.minEligibleGuildMembers;
}

bool GuildProgressionData::ShouldClaimUnclaimedGuildChallenge(const std::string& guildChallengeId,
                                                              std::optional<DateTime> liveEventEndTime) const {
    // A player who has left the guild has no points to wait for.
    if (!IsInGuild()) {
        return true;
    }
    // In a guild but not fetched yet: whether points are waiting is unknown, so the claim is held
    // back, even when the event ended long ago.
    if (guildState == nullptr) {
        return false;
    }
    const bool hasPoints = guildState->guildChallengeGuildState.HasUnclaimedGuildChallengePoints(guildChallengeId);
    // Without an end time there is no moment to measure the wait from, so the claim is allowed at
    // once.
    if (!liveEventEndTime.has_value() || hasPoints) {
        return true;
    }
    const auto& config = Content().guild->guildChallenge;
    const TimeSpan delay = config.has_value() ? config->waitForPointsDelay : TimeSpan::Zero();
    // The comparison is strict. With an end at 12:00 and a delay of two hours, 14:00 exactly still
    // waits and any later time passes. Without a challenge config the delay is zero.
    return *liveEventEndTime + delay < TimeManager::CurrentClientTimeUtc();
}

// Guild boss

GuildBossProgressionData* GuildProgressionData::GetGuildBossState() const {
    return guildState != nullptr ? guildState->guildBoss.get() : nullptr;
}

const std::vector<GuildBossTier>* GuildProgressionData::GetTiers() const {
    const GuildBossProgressionData* boss = GetGuildBossState();
    return boss != nullptr ? &boss->tiers : nullptr;
}

// Borrowed from the snapshot, as are the boss state and the tiers: fetch it anew after guildState
// has been replaced. No season is required here, only a set.
CurrentGuildBossSet* GuildProgressionData::GetCurrentGuildBossSet() const {
    const GuildBossProgressionData* boss = GetGuildBossState();
    return boss != nullptr ? boss->currentSet.get() : nullptr;
}

// Hands out a copy of the id, which therefore stays valid after the snapshot is gone.
std::optional<std::string> GuildProgressionData::GetCurrentGuildBossSetId() const {
    const CurrentGuildBossSet* set = GetCurrentGuildBossSet();
    return set != nullptr ? std::optional(set->setId) : std::nullopt;
}

int GuildProgressionData::GetCurrentGuildBossTier() const {
    const CurrentGuildBossSet* set = GetCurrentGuildBossSet();
    // -1 stands for no set, which keeps it apart from a tier of 0. GetCurrentGuildBossSetIndex
    // follows the same rule.
    return set != nullptr ? set->tier : -1;
}

int GuildProgressionData::GetCurrentGuildBossSetIndex() const {
    const CurrentGuildBossSet* set = GetCurrentGuildBossSet();
    return set != nullptr ? set->set : -1;
}

GuildBossEncounterProgressionData* GuildProgressionData::GetCurrentGuildBossEncounter(
    GuildBossEncounterType encounterType) const {
    // Also demands a current season, so this can be null where GuildState::GetEncounter, which
    // needs only the set, still finds the encounter.
    if (!HasGuildStateAndGuildBossData()) {
        return nullptr;
    }
    return guildState->guildBoss->currentSet->GetEncounter(encounterType);
}

TimeSpan GuildProgressionData::GetTimeUntilSeasonEnds(DateTime serverNow) const {
    // Zero is the answer when there is no season to ask, so a caller that must tell that apart
    // from a season just ending has to check HasGuildState.
    return HasGuildState() ? guildState->guildBoss->currentSeason->GetTimeUntilSeasonEnds(serverNow) : TimeSpan::Zero();
}

TimeSpan GuildProgressionData::GetTimeUntilNextSeasonStarts(DateTime serverNow) const {
    return HasGuildState() ? guildState->guildBoss->currentSeason->GetTimeUntilNextSeasonStarts(serverNow)
                           : TimeSpan::Zero();
}

TimeSpan GuildProgressionData::GetCurrentSeasonLength() const {
    if (!HasGuildState()) {
        return twoWeeks;
    }
    const GuildSeason& season = *guildState->guildBoss->currentSeason;
    // One known end is not enough to compute a length. A season from the 1st to the 11th gives 10
    // days; the same season without its end gives 14.
    if (!season.startedOn.has_value() || !season.endsOn.has_value()) {
        return twoWeeks;
    }
    return *season.endsOn - *season.startedOn;
}

bool GuildProgressionData::HasAvailableGuildBossReward() const {
    // Needs a boss state but neither a season nor a set, so the reward can still be offered
    // between sets.
    return GetGuildBossState() != nullptr && CarriesReward(guildBoss.unclaimedBossReward);
}

bool GuildProgressionData::HasUnclaimedSeasonReset() const {
    return GetGuildBossState() != nullptr && guildBoss.unclaimedSeasonEndReward.has_value() &&
           guildBoss.unclaimedSeasonEndReward->reward.has_value();
}

bool GuildProgressionData::CanClaimOldBossReward() const {
    if (!HasGuildStateAndGuildBossData() || !CarriesReward(guildBoss.unclaimedBossReward)) {
        return false;
    }
    const CurrentGuildBossSet& set = *guildState->guildBoss->currentSet;
    // A reward for set A while the guild fights set B is old; with both on A it is not. A current
    // set without an id cannot be matched to the reward, and the reward is then treated as old.
    return set.setId.empty() || guildBoss.unclaimedBossReward->setId != set.setId;
}

bool GuildProgressionData::IsGuildBossUnlocked(const GameConfig& gameConfig) const {
    return LockProgression::IsLocationUnlocked(Root(), gameConfig.standardLocations.guildBoss);
}

void GuildProgressionData::CompleteGuildBossEncounter(int bossIndex, int enemyHpLeft, const std::string& setId,
                                                      [[maybe_unused]] bool victory) {
    // Comes before the guild check so that the finished round is cleared even when the player has
    // left the guild or the snapshot is missing.
    Root().gameRound.Reset();
    if (!IsInGuild() || guildState == nullptr) {
        return;
    }
    guildState->CompleteGuildBossEncounter(bossIndex, enemyHpLeft, setId);
    // Listeners are told after the hit points have been stored, so they read the new value. They
    // are told even if GuildState ignored the result because setId was not the current set.
    GuildBossProgression::InvokeOnBossEncounterStateUpdated(*guildState);
}

void GuildProgressionData::CountOwnGuildBossBattle(int bossIndex, const std::string& setId,
                                                   const std::string& gameRoundId, int damageDealt) const {
    if (IsInGuild() && guildState != nullptr) {
        // Stamps the battle with server time. Unlike CompleteGuildBossEncounter, this neither
        // resets the game round nor notifies listeners.
        guildState->CountOwnGuildBossBattle(bossIndex, setId, gameRoundId, damageDealt, TimeManager::ServerTimeUtc());
    }
}

// Guild-challenge chests

bool GuildProgressionData::IsOldestGuildChallengeLongTermChestClaimable() const {
    return guildState != nullptr && guildState->IsOldestGuildChallengeLongTermChestClaimable();
}

std::shared_ptr<const Reward> GuildProgressionData::GetOldestGuildChallengeScoreReward() const {
    return guildState != nullptr ? guildState->GetOldestGuildChallengeScoreReward() : nullptr;
}

int GuildProgressionData::GetOldestGuildChallengeScoreRewardParticipationPercentage() const {
    const GuildChallengeRewardState* oldest = GetOldestGuildChallengeRewardState();
    // Zero covers three cases: no snapshot, no chest, and a chest without participation data.
    return oldest != nullptr && oldest->participation.has_value() ? oldest->participation->GetPercentage() : 0;
}

std::shared_ptr<const Reward> GuildProgressionData::GetMaxParticipationChallengeScoreRewardForCurrentHeroLevel() const {
    return guildState != nullptr ? guildState->GetMaxParticipationChallengeScoreRewardForCurrentHeroLevel() : nullptr;
}

// Const only in that the pointer stays the same; the chest state inside the shared snapshot does
// change.
void GuildProgressionData::ClearNextClaimableChallengeScoreReward() const {
    if (guildState != nullptr) {
        guildState->ClearNextClaimableChallengeScoreReward();
    }
}

int GuildProgressionData::GetOldestGuildChallengeScore() const {
    return guildState != nullptr ? guildState->GetOldestGuildChallengeScore() : 0;
}

int GuildProgressionData::GetOldestGuildChallengeScoreNeeded() const {
    return guildState != nullptr ? guildState->GetOldestGuildChallengeScoreNeeded() : 0;
}

GuildChallengeRewardState* GuildProgressionData::GetOldestGuildChallengeRewardState() const {
    return guildState != nullptr ? guildState->GetOldestGuildChallengeLongTermChest() : nullptr;
}

// Asks about the points of one given challenge, while the overload without an id leaves the choice
// of challenge to the guild state. Both answer false without a snapshot.
bool GuildProgressionData::WouldClaimingNextPointsReachOrExceedScoreNeededForGuildChallengeScoreReward(
    const std::string& guildChallengeId) const {
    return guildState != nullptr &&
           guildState->guildChallengeGuildState.WouldClaimingNextPointsReachOrExceedScoreNeededForReward(
               guildChallengeId);
}

bool GuildProgressionData::WouldClaimingNextPointsReachOrExceedScoreNeededForGuildChallengeScoreReward() const {
    return guildState != nullptr &&
           guildState->guildChallengeGuildState.WouldClaimingNextPointsReachOrExceedScoreNeededForReward();
}

}  // namespace grix
