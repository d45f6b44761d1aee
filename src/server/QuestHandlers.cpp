// Quests: starting those of the content, counting their objectives as the other features report, and claiming their
// rewards once every objective is met.

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "battle/flow/InGameEvents.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/requests/events/AccountRequests.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/QuestResponses.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/quests/QuestsProgressUpdater.h"
#include "progress/quests/QuestsProgressionData.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/PlayerChanges.h"
#include "server/ServerLiveEvents.h"
#include "server/ServerQuests.h"
#include "server/ServerReferrals.h"

namespace grix {
namespace {

// The two statuses that this code writes. A repeatable quest stays active through its claims; a
// claim moves any other quest to claimed, after which Claim refuses it.
constexpr const char* kActive = "ACTIVE";
constexpr const char* kClaimed = "CLAIMED";

/// The name by which the player state tells the objective's kind, as the client reads it.
std::string TypeOf(const AQuestObjectiveConfig& objective) {
    // CounterOf and the end of ValueOf match these very strings, and they are stored in the
    // player's state, so a name changed here must change there too and would no longer fit the
    // objectives already stored.
    if (objective.As<PlayQuestObjectiveConfig>()) {
        return "PlayLocations";
    }
    if (objective.As<RaidQuestObjectiveConfig>()) {
        return "RaidLocations";
    }
    if (objective.As<PurchaseProductsQuestObjectiveConfig>()) {
        return "PurchaseProducts";
    }
    if (objective.As<CrusadeSacrificeQuestObjectiveConfig>()) {
        return "CrusadeSacrifice";
    }
    if (objective.As<CrusadeRescueQuestObjectiveConfig>()) {
        return "CrusadeRescue";
    }
    if (objective.As<ObtainRewardQuestObjectiveConfig>()) {
        return "ObtainRewards";
    }
    if (objective.As<LevelDamageQuestObjectiveConfig>()) {
        return "LevelDamage";
    }
    if (objective.As<UseSpellQuestObjectiveConfig>()) {
        return "UseSpells";
    }
    if (objective.As<AttunementXpQuestObjectiveConfig>()) {
        return "ObtainAttunementXp";
    }
    if (objective.As<ObtainItemQuestObjectiveConfig>()) {
        return "ObtainItems";
    }
    if (objective.As<ConsumeItemQuestObjectiveConfig>()) {
        return "ConsumeItems";
    }
    if (objective.As<UpgradeUnitQuestObjectiveConfig>()) {
        return "SlotOrUpgradeUnit";
    }
    if (objective.As<AttunementLevelQuestObjectiveConfig>()) {
        return "AttunementLevel";
    }
    if (objective.As<CollectionQuestObjectiveConfig>()) {
        return "Collection";
    }
    if (objective.As<HeroLevelQuestObjectiveConfig>()) {
        return "HeroLevel";
    }
    if (objective.As<UnitAbilityLevelObjectiveConfig>()) {
        return "LevelAbility";
    }
    if (objective.As<SpellLevelObjectiveConfig>()) {
        return "SpellLevel";
    }
    if (objective.As<DailyQuestsObjectiveConfig>()) {
        return "CompleteAllDailyQuests";
    }
    if (objective.As<OtherPlayersQuestObjectiveConfig>()) {
        return "OtherPlayers";
    }
    if (objective.As<KillUnitQuestObjectiveConfig>()) {
        return "KillUnits";
    }
    if (objective.As<DebugQuestObjectiveConfig>()) {
        return "Debug";
    }
    // A kind without a name gives an empty type. NameObjectives then finds it empty again at its
    // next run, and CounterOf has no counter for it.
    return "";
}

/// Names the objectives of a quest kept without their type, as quests of the kinds above were kept before they had
/// a name, from the quest's config; an objective that names its type keeps it.
void NameObjectives(const GameConfig& content, QuestPlayerStateDto& quest) {
    // A quest stored without a config id is looked up by its own id, which for a quest made by
    // NewQuest is the config's id as well.
    const std::shared_ptr<const QuestConfig> config =
        content.quests.GetOr(quest.questConfigId.empty() ? quest.questId : quest.questConfigId);
    if (config == nullptr) {
        return;
    }
    // An objective is paired with its stored progress by `objectiveIndex`, not by its place in the
    // config's list. An index outside the stored list is passed over, as when the content has
    // gained an objective since the quest was stored.
    for (const auto& objective : config->objectives) {
        if (objective == nullptr || objective->objectiveIndex < 0 ||
            objective->objectiveIndex >= std::ssize(quest.objectives)) {
            continue;
        }
        std::string& type = quest.objectives[static_cast<size_t>(objective->objectiveIndex)].type;
        if (type.empty()) {
            type = TypeOf(*objective);
        }
    }
}

// An empty `endsOn` means a quest without an end. The end itself still belongs to the quest: with
// `endsOn` "1000" it runs at 1000 and has ended at 1001. Text from which no number can be read
// makes std::stoll throw.
bool Ended(const GameEventContext& context, const QuestPlayerStateDto& quest) {
    return !quest.endsOn.empty() && std::stoll(quest.endsOn) < context.nowMs;
}

/// Each active quest that has not ended, with its content, and each of its objectives of one kind, with the count at
/// which the objective stops: the client's quest record counts no further, and a count that went on past it here
/// would tell the client another state at the next synchronisation.
template <typename Kind, typename Visit>
void ForActive(GameEventContext& context, Visit visit) {
    // The player's own quests, and those of the live events in the state.
    std::vector<QuestPlayerStateDto*> quests;
    // The pointers lead into the vectors of the state, so `visit` may change an objective but must
    // not add or remove quests or live events, which could leave the remaining pointers dangling.
    for (QuestPlayerStateDto& quest : context.player.hero->quests->quests) {
        quests.push_back(&quest);
    }
    for (LiveEventPlayerStateDto& event : context.player.hero->liveEvents->liveEvents) {
        if (event.config && event.config->quests) {
            for (QuestPlayerStateDto& quest : event.config->quests->states) {
                quests.push_back(&quest);
            }
        }
    }
    for (QuestPlayerStateDto* each : quests) {
        QuestPlayerStateDto& quest = *each;
        if (quest.questStatus != kActive || Ended(context, quest)) {
            continue;
        }
        // A quest whose config the content no longer has is passed over: it keeps its counts, but
        // nothing is added to them.
        const std::shared_ptr<const QuestConfig> config = context.content->quests.GetOr(quest.questConfigId);
        if (config == nullptr) {
            continue;
        }
        QuestInstanceConfig instance;
        instance.config = config;
        for (const auto& objective : config->objectives) {
            const Kind* kind = objective != nullptr ? objective->As<Kind>() : nullptr;
            if (kind != nullptr && objective->objectiveIndex >= 0 &&
                objective->objectiveIndex < std::ssize(quest.objectives)) {
                const int limit = QuestsProgressUpdater::GetObjectiveMaxProgressValue(instance, *objective);
                visit(*kind, quest.objectives[static_cast<size_t>(objective->objectiveIndex)], limit);
            }
        }
    }
}

/// Adds to a count up to the objective's limit.
void CountUpTo(int& count, int amount, int limit) {
    // An amount of zero or less is ignored, and a count already past the limit is left as it is,
    // not cut back: with a limit of 10, 8 plus 5 gives 10, while 12 stays 12. The sum is made in
    // 64 bits so that a large amount cannot overflow before it is capped.
    if (amount > 0 && count < limit) {
        count = static_cast<int>(std::min<int64_t>(limit, int64_t{count} + amount));
    }
}

// Takes the same quests as AvailableDailies and asks for a claim on top, so for one state it
// cannot exceed that number. The two filters have to change together, or the daily objective could
// become impossible to meet or be met too early.
int CompletedDailies(const GameEventContext& context) {
    int completed = 0;
    for (const QuestPlayerStateDto& quest : context.player.hero->quests->quests) {
        const std::shared_ptr<const QuestConfig> config = context.content->quests.GetOr(quest.questConfigId);
        if (config != nullptr && config->IsDailyQuest() && !config->IsDailyChestQuest() && quest.claimedOnce &&
            !Ended(context, quest)) {
            completed++;
        }
    }
    return completed;
}

// Stands in for the configured target of a daily-quests objective. With four dailies running and
// three of them claimed, CheckObjectives compares 3 with 4 and refuses; the daily chest quest
// counts on neither side.
int AvailableDailies(const GameEventContext& context) {
    int available = 0;
    for (const QuestPlayerStateDto& quest : context.player.hero->quests->quests) {
        const std::shared_ptr<const QuestConfig> config = context.content->quests.GetOr(quest.questConfigId);
        if (config != nullptr && config->IsDailyQuest() && !config->IsDailyChestQuest() && !Ended(context, quest)) {
            available++;
        }
    }
    return available;
}

/// How far the player's collection meets a collection objective, as the client's unit record counts it: the rank of
/// the one unit that a single-unit requirement names, else the number of requirements that the owned units meet.
int CollectionProgress(const GameEventContext& context, const CollectionQuestObjectiveConfig& objective) {
    const LineupFiltersConfig& requirements = objective.collectionRequirements;
    const auto rankOf = [&context](const UnitTypeConfig& unit) -> std::optional<int> {
        for (const UnitPlayerStateDto& owned : context.player.hero->units->units) {
            if (owned.unitId == unit.id) {
                return owned.rank;
            }
        }
        return std::nullopt;
    };
    // Here the value is a rank and not a number of units: owning the named unit at rank 4 gives 4,
    // and a unit not owned gives 0, as does a filter that yields no unit.
    if (requirements.IsSingleUnitFilter()) {
        const UnitTypeConfig* unit = requirements.GetSingleUnitFilterUnit();
        return unit != nullptr ? rankOf(*unit).value_or(0) : 0;
    }
    const PlayerChanges::OwnedUnits owned = PlayerChanges::Owned(context);
    return requirements.GetNumMatchingFilters(owned.units, owned.ranks);
}

/// The objective's value as the client's quest record computes it; nothing for a kind that this back end cannot
/// count.
std::optional<int> ValueOf(const GameEventContext& context, const AQuestObjectiveConfig& objective,
                           const QuestObjectivePlayerStateDto& progress) {
    // Kinds whose value lives in the hero's state are read from there at each check, so they need
    // no reporting function and count what the player had before the quest began. The others read
    // the progress record that the On... functions below fill in.
    const HeroPlayerStateDto& hero = *context.player.hero;
    if (objective.As<HeroLevelQuestObjectiveConfig>()) {
        return hero.level;
    }
    if (objective.As<AttunementLevelQuestObjectiveConfig>()) {
        return hero.spells->attunementLevel;
    }
    // Serves both item kinds, which differ in the map they read. The amounts of all accepted items
    // are added up: 3 and 4 of two accepted items and 5 of another that is not accepted give 7. An
    // id that the content no longer knows adds nothing.
    if (objective.As<AItemQuestObjectiveConfig>()) {
        int sum = 0;
        for (const auto& [itemId, count] :
             objective.As<ConsumeItemQuestObjectiveConfig>() ? progress.consumedItems : progress.obtainedItems) {
            const ItemConfig* item = context.content->GetItem(itemId, false);
            if (item != nullptr && QuestsProgressionData::AcceptsItem(objective, *item)) {
                sum += count;
            }
        }
        return sum;
    }
    // The attack type reads the attack level, and any other ability type reads the spell level. A
    // unit that the player does not own, or an objective without a unit, counts as level 0.
    if (const auto* ability = objective.As<UnitAbilityLevelObjectiveConfig>()) {
        for (const UnitPlayerStateDto& unit : hero.units->units) {
            if (ability->unit != nullptr && unit.unitId == ability->unit->id) {
                return ability->abilityType == UnitAbility::Attack ? unit.attackLevel : unit.spellLevel;
            }
        }
        return 0;
    }
    // A spell that the player lacks is level 0 too, so an objective with a target above 0 stays
    // unmet until the spell is there.
    if (const auto* spellLevel = objective.As<SpellLevelObjectiveConfig>()) {
        const HeroSpellStateDto* spell =
            spellLevel->spellItem != nullptr ? hero.spells->spells.Find(spellLevel->spellItem->id) : nullptr;
        return spell != nullptr ? spell->level : 0;
    }
    if (objective.As<DailyQuestsObjectiveConfig>()) {
        return CompletedDailies(context);
    }
    if (const auto* collection = objective.As<CollectionQuestObjectiveConfig>()) {
        return CollectionProgress(context, *collection);
    }
    if (const auto* others = objective.As<OtherPlayersQuestObjectiveConfig>()) {
        return others->completedQuest != nullptr
                   ? ServerReferrals::CompletedByReferred(context.player, others->completedQuest->id)
                   : 0;
    }
    // The remaining kinds are told apart by name, each with the field that holds its count. They
    // are the plain counters and the slot-or-upgrade flags.
    const std::string type = TypeOf(objective);
    if (type == "PlayLocations") {
        return progress.playedLocations;
    }
    if (type == "RaidLocations") {
        return progress.raidCount;
    }
    if (type == "PurchaseProducts") {
        return progress.purchasedProducts;
    }
    if (type == "LevelDamage") {
        return progress.damageAmount;
    }
    if (type == "UseSpells") {
        return progress.usedSpells;
    }
    if (type == "ObtainAttunementXp") {
        return progress.attunementXp;
    }
    // Either of the two flags is enough, and both together still make 1.
    if (type == "SlotOrUpgradeUnit") {
        return progress.slotted || progress.upgraded ? 1 : 0;
    }
    // Not the same as 0: a 0 tells the player that the objective is not done yet, while no value
    // makes CheckObjectives refuse the claim as not served, even if the target is 0. KillUnits and
    // ObtainRewards, for example, end here.
    return std::nullopt;
}

/// Why the quest's objectives are not all met; nothing when they are.
std::optional<GameEventOutcome> CheckObjectives(const GameEventContext& context, const QuestConfig& config,
                                                const QuestPlayerStateDto& quest) {
    for (const auto& objective : config.objectives) {
        if (objective == nullptr) {
            continue;
        }
        const int index = objective->objectiveIndex;
        // An objective without a stored record is judged by an empty one. Kinds read from the
        // hero's state, such as the hero level, can still be met that way.
        const QuestObjectivePlayerStateDto progress = index >= 0 && index < std::ssize(quest.objectives)
                                                          ? quest.objectives[static_cast<size_t>(index)]
                                                          : QuestObjectivePlayerStateDto();
        const std::optional<int> value = ValueOf(context, *objective, progress);
        if (!value) {
            return GameEventOutcome::Refuse(
                GameEventHandlers::kNotServed,
                fmt::format("The local back end cannot count the {} objective of {}", TypeOf(*objective), config.id));
        }
        // A claim does not reset the counts, so each further claim of a repeatable quest asks for
        // a higher total: with a target value of 5 and two claims made, the third needs 15.
        const int multiplier = config.repeatable ? quest.timesClaimed + 1 : 1;
        const int target = objective->As<DailyQuestsObjectiveConfig>() ? AvailableDailies(context)
                                                                       : objective->targetValue * multiplier;
        // A target of 0 or less is met by any value, which is also how a daily-quests objective
        // passes when no daily is running.
        if (target > 0 && *value < target) {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                            fmt::format("{} is not done: {} of {} for its {} objective", config.id,
                                                        *value, target, TypeOf(*objective)));
        }
    }
    return std::nullopt;
}

// Builds a quest at its start, active and with zero claims, from the config alone. Callers that
// renew a quest must carry over by themselves what is to survive, such as the claims or the id.
QuestPlayerStateDto NewQuest(int64_t nowMs, const QuestConfig& config) {
    QuestPlayerStateDto quest;
    quest.questId = config.id;
    quest.questConfigId = config.id;
    quest.questStatus = kActive;
    quest.createdOn = std::to_string(nowMs);
    quest.startedOn = quest.createdOn;
    // The end is that of the schedule's slot for the present time, not a span counted from the
    // start: a quest started two hours before its slot closes has two hours left. Without a
    // scheduler `endsOn` stays empty, which Ended reads as no end.
    if (config.scheduler) {
        const DateTime now = DateTime::FromUnixMilliseconds(nowMs);
        quest.endsOn =
            std::to_string(SchedulerConfig::GetSchedulerSlot(config.scheduler.get(), now).end.ToUnixMilliseconds());
    }
    // A null objective still gets an entry, with an empty type, so that the list is as long as the
    // config's and the entries after it keep their positions.
    for (const auto& objective : config.objectives) {
        quest.objectives.push_back(
            QuestObjectivePlayerStateDto{.type = objective != nullptr ? TypeOf(*objective) : std::string()});
    }
    return quest;
}

/// The player's quest of that id, or the quest of a live event with its event.
QuestPlayerStateDto* FindQuest(GameEventContext& context, const std::string& questId,
                               LiveEventPlayerStateDto** liveEvent = nullptr) {
    // The player's own quests come first, so an own quest hides an event's quest of the same id,
    // and `liveEvent` is then left as the caller set it. The pointer returned leads into the
    // state's vectors and must not be used after quests are added or removed there.
    auto& quests = context.player.hero->quests->quests;
    const auto found = std::ranges::find(quests, questId, &QuestPlayerStateDto::questId);
    if (found != quests.end()) {
        return &*found;
    }
    return ServerLiveEvents::FindQuest(context.player, questId, liveEvent);
}

GameEventOutcome StartQuests(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<StartQuestsRequestDto>(event.eventData.text);
    StartQuestsResponseDto answer;
    // A quest named twice starts once and is answered once.
    std::set<std::string_view> asked;
    for (const std::string& questId : request.questIds) {
        // The set holds views and not copies; they stay valid because the request's strings are
        // not changed while the loop runs.
        if (!asked.insert(questId).second) {
            continue;
        }
        // A live event's quest runs from the event's start, as the event brought it.
        if (QuestPlayerStateDto* eventQuest = ServerLiveEvents::FindQuest(context.player, questId, nullptr)) {
            // Answered as it stands, before the config and its lock are looked at, so neither can
            // refuse a quest that an event has already brought.
            answer.quests.push_back(*eventQuest);
            continue;
        }
        const std::shared_ptr<const QuestConfig> config = context.content->quests.GetOr(questId);
        if (config == nullptr) {
            // One unknown or locked quest refuses the whole request; the quests gathered in the
            // answer so far are not sent.
            return GameEventRefusals::BadRequest(fmt::format("No quest is called {}", questId));
        }
        if (const std::optional<std::string> unmet = PlayerChanges::UnmetLock(context, config->unlockCriteria)) {
            return GameEventRefusals::Locked(fmt::format("{} is locked: {}", questId, *unmet));
        }
        // Quests of live events were dealt with above, so what is found here is the player's own.
        // One that is neither ended nor open to a repeat is answered unchanged, which makes asking
        // again for a running quest harmless to its counts.
        QuestPlayerStateDto* quest = FindQuest(context, questId);
        const bool over =
            quest != nullptr && (Ended(context, *quest) || (quest->questStatus == kClaimed && config->repeatable));
        if (quest == nullptr) {
            context.player.hero->quests->quests.push_back(NewQuest(context.nowMs, *config));
            // Taken after the push, which may have moved the whole vector.
            quest = &context.player.hero->quests->quests.back();
        } else if (over) {
            // A quest of a new slot, or one to be done again, starts from nothing but its claims, which count over
            // every run: the client reads a tutorial quest claimed once as a tutorial done.
            const int timesClaimed = quest->timesClaimed;
            const bool claimedOnce = quest->claimedOnce;
            *quest = NewQuest(context.nowMs, *config);
            quest->timesClaimed = timesClaimed;
            quest->claimedOnce = claimedOnce;
        }
        answer.quests.push_back(*quest);
    }
    return GameEventOutcome::Success(ToJson(answer));
}

/// Claims one quest, or returns the refusal.
std::optional<GameEventOutcome> Claim(GameEventContext& context, const GameEvent& event, const std::string& questId,
                                      std::optional<RewardResultDto>& rewardResult) {
    // All refusals come before the first change to the state, so a refused claim leaves the quest,
    // its counts and the player's items as they were. Keep that order when adding a check.
    // `liveEvent` stays null for the player's own quest, and the steps for an event further down
    // depend on that.
    LiveEventPlayerStateDto* liveEvent = nullptr;
    QuestPlayerStateDto* quest = FindQuest(context, questId, &liveEvent);
    if (quest == nullptr || quest->questStatus != kActive) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The quest {} is not active", questId));
    }
    // A live event's quest that was done in time is claimed after the event's end too, until the event is claimed:
    // that is how the client sweeps up an ended season.
    const bool claimableLate = liveEvent != nullptr && !liveEvent->claimed;
    if (Ended(context, *quest) && !claimableLate) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, fmt::format("The quest {} has ended", questId));
    }
    // Looked up by the config id, since the quest's own id can differ from it, as it does for an
    // event's quest made by InstantiateQuest.
    const std::shared_ptr<const QuestConfig> config = context.content->quests.GetOr(quest->questConfigId);
    if (config == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No quest is called {}", quest->questConfigId));
    }
    if (auto refusal = CheckObjectives(context, *config, *quest)) {
        return refusal;
    }
    // Chosen before the claim is counted, so the first claim asks for the reward of claim 0, the
    // second for that of claim 1. The level is the one the player has before this reward is
    // granted.
    const std::shared_ptr<const Reward> reward = config->GetReward(context.player.hero->level, quest->timesClaimed);
    quest->timesClaimed++;
    quest->claimedOnce = true;
    quest->claimedOn = std::to_string(context.nowMs);
    if (!config->repeatable) {
        quest->questStatus = kClaimed;
    }
    // Reported whether or not the quest has a reward, and by config id, the id that a referral
    // objective also names through its completed quest.
    ServerReferrals::OnQuestCompleted(context, quest->questConfigId);
    if (reward != nullptr) {
        // The seed is made from the event's id and the quest's id, so the same claim event gives
        // the same seed again, while the quests of one CLAIM_QUESTS event each bring their own id
        // to it.
        rewardResult = PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, questId));
        rewardResult->eventId = event.eventId;
    }
    if (liveEvent != nullptr && liveEvent->config && liveEvent->config->quests) {
        // The quest's points go to its event's score, which opens the lane tiers that it passes.
        liveEvent->config->quests->numClaimedQuests++;
        if (reward != nullptr) {
            ServerLiveEvents::ContributePoints(context, *liveEvent, *reward);
        }
    }
    return std::nullopt;
}

GameEventOutcome ClaimQuest(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimQuestRequestDto>(event.eventData.text);
    ClaimQuestResponseDto answer;
    answer.questId = request.questId;
    // `rewardResult` is filled in place by the claim. A quest without a reward leaves it empty,
    // and the claim still succeeds.
    if (auto refusal = Claim(context, event, request.questId, answer.rewardResult)) {
        return *refusal;
    }
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome ClaimQuests(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimQuestsRequestDto>(event.eventData.text);
    ClaimQuestsResponseDto answer;
    // Claims run in the order asked for, and each sees what the ones before it changed. The last
    // dailies and the quest that waits for them can therefore be claimed in one request, as long
    // as the dailies are named first.
    for (const std::string& questId : request.questIds) {
        std::optional<RewardResultDto> result;
        // The first refusal is the answer for the whole request. Naming a quest twice leads here
        // if it is not repeatable, since the first claim has already moved it out of the active
        // status.
        if (auto refusal = Claim(context, event, questId, result)) {
            return *refusal;
        }
        answer.questIds.push_back(questId);
        // Quests without a reward add an id but no result, so the two lists can differ in length
        // and must not be matched by position.
        if (result) {
            answer.rewardResults.push_back(std::move(*result));
        }
    }
    return GameEventOutcome::Success(ToJson(answer));
}

/// The counter of an objective that the player's record counts, by its kind's name; null for a kind whose value is
/// read from the rest of the state (levels, items, collections) and so cannot be set here.
int* CounterOf(QuestObjectivePlayerStateDto& progress) {
    // The table itself is local, but its pointers lead into `progress`, so the one returned lives
    // as long as the record that was passed in.
    const std::pair<const char*, int*> counters[] = {
        {"PlayLocations", &progress.playedLocations},      {"RaidLocations", &progress.raidCount},
        {"PurchaseProducts", &progress.purchasedProducts}, {"CrusadeSacrifice", &progress.numSacrificed},
        {"CrusadeRescue", &progress.numRescued},           {"ObtainRewards", &progress.obtainedRewards},
        {"LevelDamage", &progress.damageAmount},           {"UseSpells", &progress.usedSpells},
        {"ObtainAttunementXp", &progress.attunementXp},
    };
    for (const auto& [type, counter] : counters) {
        // Goes by the type stored in the record, not by the config. An objective whose type is
        // still empty has no counter until NameObjectives has named it.
        if (progress.type == type) {
            return counter;
        }
    }
    return nullptr;
}

/// The quest starts again from nothing, as if the player had never had it; claims included.
GameEventOutcome ResetQuest(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ResetQuestRequestDto>(event.eventData.text);
    auto& quests = context.player.hero->quests->quests;
    // Matches either id, so a quest can be named by its config as well. The entry is removed and
    // not restarted: the next START_QUESTS for it finds none and makes a new one with zero claims.
    const auto removed = std::erase_if(quests, [&](const QuestPlayerStateDto& quest) {
        return quest.questId == request.questId || quest.questConfigId == request.questId;
    });
    // When one of the player's own quests matched, a live event's quest of the same id is left
    // alone.
    if (removed > 0) {
        return GameEventOutcome::Success();
    }
    QuestPlayerStateDto* eventQuest = ServerLiveEvents::FindQuest(context.player, request.questId, nullptr);
    const std::shared_ptr<const QuestConfig> config =
        eventQuest != nullptr ? context.content->quests.GetOr(eventQuest->questConfigId) : nullptr;
    if (eventQuest == nullptr || config == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The player has no quest {}", request.questId));
    }
    // A live event's quest stays with its event, started afresh.
    QuestPlayerStateDto fresh = NewQuest(context.nowMs, *config);
    // NewQuest would give the config's id and the end of the quest's own schedule. The event's id,
    // group and end are put back, so that the quest is still found under its id and ends when it
    // did before.
    fresh.questId = eventQuest->questId;
    fresh.questGroupInstanceId = eventQuest->questGroupInstanceId;
    fresh.endsOn = eventQuest->endsOn;
    *eventQuest = std::move(fresh);
    return GameEventOutcome::Success();
}

GameEventOutcome SetQuestObjectiveState(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<CheatSetQuestObjectiveStateRequestDto>(event.eventData.text);
    QuestPlayerStateDto* quest = FindQuest(context, request.questId);
    if (quest == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The player has no quest {}", request.questId));
    }
    // Zero is allowed and clears a count. There is no upper bound: unlike CountUpTo, this stores a
    // value beyond the objective's limit as given.
    if (request.questObjectiveIndex < 0 || request.questObjectiveIndex >= std::ssize(quest->objectives) ||
        request.val < 0) {
        return GameEventRefusals::BadRequest(fmt::format("{} has no objective {} to set to {}", request.questId,
                                                         request.questObjectiveIndex, request.val));
    }
    QuestObjectivePlayerStateDto& objective = quest->objectives[static_cast<size_t>(request.questObjectiveIndex)];
    // This kind has flags and no number, so any value above 0 counts as slotted and 0 takes the
    // flag away.
    if (objective.type == "SlotOrUpgradeUnit") {
        objective.slotted = request.val > 0;
    } else if (int* counter = CounterOf(objective)) {
        *counter = request.val;
    } else {
        return GameEventRefusals::BadRequest(fmt::format(
            "The {} objective of {} counts what the player holds, and cannot be set", objective.type, request.questId));
    }
    return GameEventOutcome::Success(ToJson(CheatSetQuestObjectiveStateResponseDto{.objective = objective}));
}

/// A quest of the content given to the player now, into the live event of that config when one is named, or among
/// the player's own quests.
GameEventOutcome InstantiateQuest(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<CheatInstantiateQuestRequestDto>(event.eventData.text);
    const std::shared_ptr<const QuestConfig> config = context.content->quests.GetOr(request.questConfigId);
    if (config == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No quest is called {}", request.questConfigId));
    }
    CheatStartLiveEventResponseDto answer;
    // From here on a quest that cannot be given is no refusal: the event succeeds, with a message
    // that says why and `created` left as it was.
    if (request.liveEventConfigId.empty()) {
        // The search covers the live events too, so a quest that an event holds under the config's
        // id also keeps it from being added here.
        if (FindQuest(context, config->id) != nullptr) {
            answer.message = fmt::format("The player has the quest {} already", config->id);
            return GameEventOutcome::Success(ToJson(answer));
        }
        context.player.hero->quests->quests.push_back(NewQuest(context.nowMs, *config));
        answer.created = true;
        return GameEventOutcome::Success(ToJson(answer));
    }
    for (LiveEventPlayerStateDto& liveEvent : context.player.hero->liveEvents->liveEvents) {
        // The first live event of that config that has quests takes the new one; the function
        // returns from inside the loop, so no second event gets it.
        if (liveEvent.liveEventConfigId != request.liveEventConfigId || !liveEvent.config ||
            !liveEvent.config->quests) {
            continue;
        }
        QuestPlayerStateDto quest = NewQuest(context.nowMs, *config);
        // The event's id is added so that the same quest can be given more than once: config
        // "hunt" and event "e7" make "hunt_e7". `questConfigId` keeps the plain id, by which
        // counting and claiming find the content.
        quest.questId = fmt::format("{}_{}", config->id, event.eventId);
        liveEvent.config->quests->states.push_back(std::move(quest));
        answer.created = true;
        answer.liveEventId = liveEvent.liveEventId;
        return GameEventOutcome::Success(ToJson(answer));
    }
    answer.message = fmt::format("The player has no live event {} with quests", request.liveEventConfigId);
    return GameEventOutcome::Success(ToJson(answer));
}

}  // namespace

// Works in two passes over a loaded state: first it names objectives stored without a type, then
// it restarts scheduled quests whose slot has passed. Without content or a quest section there is
// nothing to go by, and the state stays as it is.
void ServerQuests::RenewEnded(PlayerStateDto& player, const GameConfig* content, int64_t nowMs) {
    if (content == nullptr || !player.hero || !player.hero->quests) {
        return;
    }
    for (QuestPlayerStateDto& quest : player.hero->quests->quests) {
        NameObjectives(*content, quest);
    }
    // The quests of live events get their names only. The renewal below leaves them alone, so that
    // an ended one can still be claimed until its event is.
    if (player.hero->liveEvents) {
        for (LiveEventPlayerStateDto& event : player.hero->liveEvents->liveEvents) {
            if (event.config && event.config->quests) {
                for (QuestPlayerStateDto& quest : event.config->quests->states) {
                    NameObjectives(*content, quest);
                }
            }
        }
    }
    for (QuestPlayerStateDto& quest : player.hero->quests->quests) {
        // The same rule as Ended, for a state that comes without an event's context: a quest whose
        // end equals `nowMs` is still running. Claimed quests are not renewed here; StartQuests
        // restarts them when they are asked for again.
        if (quest.questStatus != kActive || quest.endsOn.empty() || std::stoll(quest.endsOn) >= nowMs) {
            continue;
        }
        const std::shared_ptr<const QuestConfig> config = content->quests.GetOr(quest.questConfigId);
        if (config == nullptr || !config->scheduler) {
            continue;
        }
        // The client starts a quest of its schedule only once; a run that ended unclaimed would otherwise stay
        // behind for good, counted on the client, refused here at its claim, and shown as done at every start.
        const int timesClaimed = quest.timesClaimed;
        const bool claimedOnce = quest.claimedOnce;
        // Counts start at zero and the end is that of the present slot, so several missed slots
        // take one renewal and not one for each.
        quest = NewQuest(nowMs, *config);
        quest.timesClaimed = timesClaimed;
        quest.claimedOnce = claimedOnce;
    }
}

// Reports one finished encounter to up to two kinds of objective. A raid can count for a play
// objective as well as for a raid objective, whereas damage is counted only when the encounter was
// not a raid.
void ServerQuests::OnEncounterCompleted(GameEventContext& context, const LocationConfig& location, int encounterIndex,
                                        bool victory, bool quit, bool raid, int damageDealt) {
    const std::vector<std::string> noTags;
    ForActive<PlayQuestObjectiveConfig>(context, [&](const PlayQuestObjectiveConfig& objective,
                                                     QuestObjectivePlayerStateDto& progress, int limit) {
        // The objective itself decides from place, outcome and raid whether the encounter counts,
        // and one encounter adds 1 at most to each objective.
        if (objective.IsRelevantEncounterCompletion(location, noTags, noTags, encounterIndex, victory, quit, raid)) {
            CountUpTo(progress.playedLocations, 1, limit);
        }
    });
    if (raid) {
        ForActive<RaidQuestObjectiveConfig>(
            context, [](const RaidQuestObjectiveConfig&, QuestObjectivePlayerStateDto& progress, int limit) {
                CountUpTo(progress.raidCount, 1, limit);
            });
    } else if (damageDealt > 0) {
        ForActive<LevelDamageQuestObjectiveConfig>(context, [&](const LevelDamageQuestObjectiveConfig& objective,
                                                                QuestObjectivePlayerStateDto& progress, int limit) {
            if (!objective.encounterFilters) {
                CountUpTo(progress.damageAmount, damageDealt, limit);
            }
        });
    }
}

void ServerQuests::OnSpellsCast(GameEventContext& context, const LocationConfig& location, int encounterIndex,
                                const std::vector<SpellInGameEvent>& casts) {
    if (casts.empty()) {
        return;
    }
    const std::vector<std::string> noTags;
    ForActive<UseSpellQuestObjectiveConfig>(
        context, [&](const UseSpellQuestObjectiveConfig& objective, QuestObjectivePlayerStateDto& progress, int limit) {
            // An objective without spell filters counts no cast at all, rather than every cast.
            if (!objective.spellFilters || !objective.IsRelevantEncounterCompletion(location, noTags, encounterIndex)) {
                return;
            }
            // The client's filters read a spell's item id as its one tag.
            const auto taken = std::ranges::count_if(casts, [&](const SpellInGameEvent& cast) {
                return objective.spellFilters->Match(std::vector<std::string>{cast.itemId});
            });
            // Each cast counts by itself: three casts of one accepted spell add 3, as far as the
            // limit leaves room.
            CountUpTo(progress.usedSpells, static_cast<int>(taken), limit);
        });
}

void ServerQuests::OnItemObtained(GameEventContext& context, std::string_view itemId, int amount) {
    const ItemConfig* item = context.content->GetItem(itemId, false);
    if (item == nullptr) {
        return;
    }
    ForActive<ObtainItemQuestObjectiveConfig>(context, [&](const ObtainItemQuestObjectiveConfig& objective,
                                                           QuestObjectivePlayerStateDto& progress, int limit) {
        if (!QuestsProgressionData::AcceptsItem(objective, *item)) {
            return;
        }
        // The limit holds for the sum over the items that the objective takes.
        int counted = 0;
        // Summed anew at each report, because progress is stored for each item and not as a total.
        // The same acceptance test as in ValueOf keeps this sum equal to the value that a claim is
        // checked against.
        for (const auto& [countedId, count] : progress.obtainedItems) {
            const ItemConfig* countedItem = context.content->GetItem(countedId, false);
            if (countedItem != nullptr && QuestsProgressionData::AcceptsItem(objective, *countedItem)) {
                counted += count;
            }
        }
        // Worked on a copy, to learn how much of the amount still fits. With a limit of 10, 4 of
        // one item and 3 of another held, obtaining 5 more of the second gives a sum of 10, so 3
        // are added to it and 2 go uncounted.
        int sum = counted;
        CountUpTo(sum, amount, limit);
        // Without this test, `operator[]` would leave an entry of 0 in the state for an item that
        // added nothing.
        if (sum > counted) {
            progress.obtainedItems[std::string(itemId)] += sum - counted;
        }
    });
}

// Sets a flag, so further upgrades change nothing and no limit is needed. ValueOf reads it
// together with `slotted`.
void ServerQuests::OnUnitUpgraded(GameEventContext& context) {
    ForActive<UpgradeUnitQuestObjectiveConfig>(
        context, [](const UpgradeUnitQuestObjectiveConfig&, QuestObjectivePlayerStateDto& progress, int /*limit*/) {
            progress.upgraded = true;
        });
}

// The amount bought is counted, not the purchase: buying 3 of an accepted product at once adds 3,
// up to the limit.
void ServerQuests::OnProductPurchased(GameEventContext& context, const Product& product, int amount) {
    ForActive<PurchaseProductsQuestObjectiveConfig>(context, [&](const PurchaseProductsQuestObjectiveConfig& objective,
                                                                 QuestObjectivePlayerStateDto& progress, int limit) {
        if (QuestsProgressionData::AcceptsProduct(objective, product)) {
            CountUpTo(progress.purchasedProducts, amount, limit);
        }
    });
}

// Each matching objective is given the full experience, so several such quests advance side by
// side; a gain of zero or less changes none of them.
void ServerQuests::OnAttunementXp(GameEventContext& context, int experience) {
    ForActive<AttunementXpQuestObjectiveConfig>(
        context, [&](const AttunementXpQuestObjectiveConfig&, QuestObjectivePlayerStateDto& progress, int limit) {
            CountUpTo(progress.attunementXp, experience, limit);
        });
}

// Ties the event names to the handlers above. Starting and claiming look up quest configs in the
// content, hence their place among the handlers that need it; the events that rewrite a quest
// directly are registered apart, as cheats.
void AddQuestHandlers(GameEventHandlers& handlers) {
    handlers.AddNeedingConfig({
        {"START_QUESTS", StartQuests},
        {"CLAIM_QUEST_2", ClaimQuest},
        {"CLAIM_QUESTS", ClaimQuests},
    });
    handlers.AddCheats({
        {"CHEAT__RESET_QUEST", ResetQuest},
        {"CHEAT__SET_QUEST_OBJECTIVE_STATE", SetQuestObjectiveState},
        {"CHEAT__INSTANTIATE_QUEST", InstantiateQuest},
    });
}

}  // namespace grix
