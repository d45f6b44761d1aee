/*
 * Turns stored quest states into what quest screens may show. The path for one quest runs from its
 * QuestState to a QuestDisplayState and from there to visible or hidden, but a quest in a chain or
 * ladder is first compared with the one quest that stands for its sequence. Lists are gathered
 * from QuestsProgressionData, stripped of null and invisible entries and then sorted; the sort
 * functions dereference their entries unchecked, so filtering has to come first. The story quest
 * list is kept between calls until OnLoad or Update marks it stale.
 */
#include "progress/quests/QuestsDataView.h"

#include <algorithm>
#include <limits>

#include "base/Archive.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"

namespace grix {

void QuestsDataView::Describe(Archive&) {}

// Keeps a plain pointer, so the quests must outlive this view or be replaced by another OnLoad.
// The story list is marked stale because it may have been filled from the quests bound before.
void QuestsDataView::OnLoad(QuestsProgressionData& quests) {
    questsProgressionData = &quests;
    allStoryQuestsCacheValid = false;
}

// Falls back to the root's quests while OnLoad has not yet bound any, so queries also work before
// that.
const QuestsProgressionData& QuestsDataView::Quests() const {
    return questsProgressionData != nullptr ? *questsProgressionData : Root().quests;
}

bool QuestsDataView::IsInsideTimes(const QuestInstanceConfig& quest) const {
    return quest.IsAvailableAtTime(TimeManager::ServerTimeUtc());
}

QuestDisplayState QuestsDataView::GetQuestDisplayState(const QuestInstanceConfig& quest) const {
    return GetQuestDisplayState(quest, Quests().GetState(quest));
}

// The state is taken from the caller, but the locks and the teaser are still looked up in the
// stored quests. A state that is no single known flag is logged and becomes None, which
// IsQuestVisible then treats as hidden.
QuestDisplayState QuestsDataView::GetQuestDisplayState(const QuestInstanceConfig& quest, QuestState state) const {
    const QuestsProgressionData& quests = Quests();
    switch (state) {
        case QuestState::NotStarted:
            // The two calls differ in their flag alone: a quest that is available with true but
            // not with false is shown as locked by a product. One that is unavailable both ways
            // stays NotStarted and is therefore hidden.
            if (!quests.IsQuestAvailable(quest, false) && quests.IsQuestAvailable(quest, true)) {
                return QuestDisplayState::ProductLocked;
            }
            return QuestDisplayState::NotStarted;
        case QuestState::InProgress:
            // A running quest whose game modes are still locked is shown as locked. This changes
            // the display alone; its state stays InProgress.
            return quests.AreQuestDeepLinkGameModesUnlocked(quest) ? QuestDisplayState::InProgress
                                                                   : QuestDisplayState::GenericLocked;
        case QuestState::Completed:
            return QuestDisplayState::Completed;
        case QuestState::Failed:
            return QuestDisplayState::Failed;
        case QuestState::Claimed:
            // A claimed quest can stay on screen as a teaser. Teased is visible even when
            // completed quests are hidden, while Claimed is not.
            return IsTeased(quest) ? QuestDisplayState::Teased : QuestDisplayState::Claimed;
        default:
            GrixLogger::LogWarning("Unknown quest state: {}", EnumName(state));
            return QuestDisplayState::None;
    }
}

// The null check on the config has to stay first, since later conditions read through it. All
// conditions must hold: inside its times, unlocked, an active daily quest, and configured to be
// shown when completed.
bool QuestsDataView::IsTeased(const QuestInstanceConfig& quest) const {
    const QuestsProgressionData& quests = Quests();
    return quest.config != nullptr && IsInsideTimes(quest) && quests.IsQuestUnlocked(quest, false) &&
           quest.config->IsDailyQuest() && quests.IsDailyQuestActive(quest) &&
           quest.config->parameters.isShownWhenCompleted;
}

bool QuestsDataView::IsQuestVisible(const QuestInstanceConfig& quest, bool hideCompletedQuests) const {
    return IsQuestVisible(quest, Quests().GetState(quest), hideCompletedQuests);
}

// Tests run from the sequence to the live event to the display state, and the first that fails
// hides the quest. The given state affects this quest's display only; which quest stands for its
// chain or ladder is decided from stored states.
bool QuestsDataView::IsQuestVisible(const QuestInstanceConfig& quest, QuestState state,
                                    bool hideCompletedQuests) const {
    if (IsHiddenLadderIndex(quest) || IsHiddenChainIndex(quest)) {
        return false;
    }
    const QuestDisplayState displayState = GetQuestDisplayState(quest, state);

    // The parameter has to be exactly "true"; a missing or different value leaves the quest
    // subject to the display state alone.
    const bool hideIfCantComplete =
        quest.config != nullptr && quest.config->parameters.parameters.GetOr(kHideIfObjectiveCantBeCompleted) == "true";
    // Without a started festival such a quest is hidden whatever its state, except when completed,
    // so that a finished quest does not vanish with the festival before it is claimed.
    if (hideIfCantComplete && displayState != QuestDisplayState::Completed) {
        const std::shared_ptr<LiveEventProgressionData> festival = Root().liveEvents.GetActiveFestivalEvent();
        if (festival == nullptr || !festival->IsStarted()) {
            return false;
        }
    }

    switch (displayState) {
        case QuestDisplayState::InProgress:
        case QuestDisplayState::Completed:
        case QuestDisplayState::ProductLocked:
        case QuestDisplayState::Teased:
        case QuestDisplayState::GenericLocked:
            return true;
        case QuestDisplayState::NotStarted:
        case QuestDisplayState::Failed:
            return false;
        case QuestDisplayState::Claimed:
            // A claimed quest stays listed while its time window is open, unless the caller hides
            // completed ones.
            return !hideCompletedQuests && IsInsideTimes(quest);
        default:
            GrixLogger::LogWarning("Unknown quest display state: {}", EnumName(displayState));
            return false;
    }
}

// Hidden when another quest stands for the sequence. Quests are compared by questId rather than by
// pointer, so two instances with the same id count as one. When no representative is found, the
// quest is not hidden by this test.
bool QuestsDataView::IsHiddenLadderIndex(const QuestInstanceConfig& quest) const {
    if (!quest.isPartOfLadder()) {
        return false;
    }
    const QuestInstancePtr visible = GetVisibleQuestInSequence(quest);
    return visible != nullptr && visible->questId != quest.questId;
}

bool QuestsDataView::IsHiddenChainIndex(const QuestInstanceConfig& quest) const {
    if (!quest.isPartOfChain()) {
        return false;
    }
    const QuestInstancePtr visible = GetVisibleQuestInSequence(quest);
    return visible != nullptr && visible->questId != quest.questId;
}

// The chain wins for a quest that is in both, so the ladder test and the chain test then look at
// the same sequence. A quest in neither gets its chain too, and GetVisibleQuestInSequence turns
// that case away.
const QuestSequence& QuestsDataView::GetQuestInSequence(const QuestInstanceConfig& quest) const {
    if (quest.isPartOfChain() || !quest.isPartOfLadder()) {
        return quest.chain;
    }
    return quest.ladder;
}

// Take three slots of which none matches activeStates and slots 0 and 1 are claimed: the first
// search finds nothing and the second returns slot 1. With nothing claimed either, slot 0 is
// returned, which may be null. A quest outside any sequence gets null.
QuestInstancePtr QuestsDataView::GetVisibleQuestInSequence(const QuestInstanceConfig& quest) const {
    const QuestSequence& sequence = GetQuestInSequence(quest);
    if (!quest.isPartOfSequence() || sequence.count() == 0) {
        return nullptr;
    }
    if (QuestInstancePtr actionable = GetLatestActionableQuestInSequence(sequence)) {
        return actionable;
    }
    if (QuestInstancePtr claimed = GetLastClaimedQuestInSequence(sequence)) {
        return claimed;
    }
    return sequence.GetQuest(0);
}

// Scans upwards and stops at the first match, so the lowest slot wins when several steps are
// active at once. Empty slots are skipped.
QuestInstancePtr QuestsDataView::GetLatestActionableQuestInSequence(const QuestSequence& sequence) const {
    for (int slot = 0; slot < sequence.count(); ++slot) {
        const QuestInstancePtr quest = sequence.GetQuest(slot);
        if (quest == nullptr) {
            continue;
        }
        if (QuestsProgressionData::IsMatchingState(Quests().GetState(*quest), QuestsProgressionData::activeStates)) {
            return quest;
        }
    }
    return nullptr;
}

// Scans downwards, so the claimed quest with the highest slot wins, even if lower slots are not
// claimed.
QuestInstancePtr QuestsDataView::GetLastClaimedQuestInSequence(const QuestSequence& sequence) const {
    for (int slot = sequence.count() - 1; slot >= 0; --slot) {
        const QuestInstancePtr quest = sequence.GetQuest(slot);
        if (quest != nullptr && Quests().GetState(*quest) == QuestState::Claimed) {
            return quest;
        }
    }
    return nullptr;
}

void QuestsDataView::GetVisibleQuestsForDisplayLocation(QuestInstanceList& result, const std::string& displayLocation,
                                                        bool hideCompletedQuests, const Sort& sort,
                                                        bool sortByPriority) const {
    // Works on a list of its own, so entries already in the result are neither filtered nor
    // reordered.
    QuestInstanceList found;
    Quests().GetAllQuestsForDisplayLocation(found, displayLocation);
    RemoveInvisibleQuests(found, hideCompletedQuests);
    if (sort) {
        sort(found);
    }
    if (sortByPriority) {
        // Runs after the caller's sort on purpose: the priority sort is stable, so quests of equal
        // priority keep the order that sort gave them.
        SortQuestsByPriority(found, displayLocation);
    }
    result.insert(result.end(), found.begin(), found.end());
}

void QuestsDataView::RemoveInvisibleQuests(QuestInstanceList& quests, bool hideCompletedQuests) const {
    std::erase_if(quests, [&](const QuestInstancePtr& quest) {
        return quest == nullptr || !IsQuestVisible(*quest, hideCompletedQuests);
    });
}

// Orders by state, then by end time, then by sequence, and leaves full ties in their given order.
// Entries must not be null.
void QuestsDataView::SortQuestsByState(QuestInstanceList& quests) const {
    const QuestsProgressionData& data = Quests();
    // A quest in no chain or ladder goes first; two of the same kind are equal.
    const auto lessBySequence = [](const QuestInstanceConfig& a, const QuestInstanceConfig& b) {
        return !a.isPartOfSequence() && b.isPartOfSequence();
    };
    std::ranges::stable_sort(quests, [&](const QuestInstancePtr& a, const QuestInstancePtr& b) {
        const QuestState stateA = data.GetState(*a);
        const QuestState stateB = data.GetState(*b);
        if (stateA != stateB) {
            // Completed quests go ahead of all others. The rest follow the numeric values of
            // QuestState: NotStarted 1, InProgress 2, Claimed 8, Failed 16. Renumbering that enum
            // would change this order.
            if (stateA == QuestState::Completed || stateB == QuestState::Completed) {
                return stateA == QuestState::Completed;
            }
            return static_cast<int>(stateA) < static_cast<int>(stateB);
        }
        // Within one state, quests without an end come first. Once this check is passed, both have
        // an end or neither has, which is why reading b's end below is valid when a has one.
        if (a->endsOn.has_value() != b->endsOn.has_value()) {
            return !a->endsOn.has_value();
        }
        if (a->endsOn && *a->endsOn != *b->endsOn) {
            return *a->endsOn < *b->endsOn;
        }
        return lessBySequence(*a, *b);
    });
}

// A quest without a live event or reward counts as 0 points and so goes behind those with positive
// points. The flag is required by the call and not used here.
void QuestsDataView::SortQuestsByPoints(QuestInstanceList& quests) const {
    std::ranges::stable_sort(quests, [&](const QuestInstancePtr& a, const QuestInstancePtr& b) {
        bool hasLiveEvent = false;
        return GetLiveEventPoints(*a, hasLiveEvent) > GetLiveEventPoints(*b, hasLiveEvent);
    });
}

// Higher numbers come first, and a quest without a config counts as 0. The priority depends on the
// display location, so one list can be ordered differently in two places.
void QuestsDataView::SortQuestsByPriority(QuestInstanceList& quests, const std::string& displayLocation) const {
    const auto priority = [&](const QuestInstancePtr& quest) {
        return quest->config != nullptr ? quest->config->GetPresentationPriority(displayLocation) : 0;
    };
    std::ranges::stable_sort(
        quests, [&](const QuestInstancePtr& a, const QuestInstancePtr& b) { return priority(a) > priority(b); });
}

// Claimed quests inside their times are included, because completed ones are not hidden here. The
// result lives in a member that the next call clears, so a caller that needs it longer has to copy
// it.
const QuestInstanceList& QuestsDataView::GetAllVisibleQuests(QuestType questType,
                                                             std::optional<QuestState> questState) {
    allQuests.clear();
    Quests().GetAllQuests(allQuests, questType, questState);
    allQuestsFiltered.clear();
    for (const QuestInstancePtr& quest : allQuests) {
        if (quest != nullptr && IsQuestVisible(*quest, false)) {
            allQuestsFiltered.push_back(quest);
        }
    }
    return allQuestsFiltered;
}

// Only the list of story quests is cached. Visibility and state are checked on every call, so
// lookups for many units share one listing and still see current states. The best quest is the
// first after SortQuestsByState: a completed one if there is any.
QuestInstancePtr QuestsDataView::GetVisibleQuestForUnitProfileMenu(const UnitTypeConfig& unit) {
    if (!allStoryQuestsCacheValid) {
        allStoryQuestsCache.clear();
        Quests().GetAllQuests(allStoryQuestsCache, QuestType::Story, std::nullopt);
        allStoryQuestsCacheValid = true;
    }
    QuestInstanceList forUnit;
    for (const QuestInstancePtr& quest : allStoryQuestsCache) {
        if (quest != nullptr && IsVisibleQuestForCreature(*quest, unit)) {
            forUnit.push_back(quest);
        }
    }
    SortQuestsByState(forUnit);
    return forUnit.empty() ? nullptr : forUnit.front();
}

bool QuestsDataView::IsVisibleQuestForCreature(const QuestInstanceConfig& quest, const UnitTypeConfig& unit) const {
    return IsQuestForCreature(quest, unit) && IsQuestVisible(quest, true);
}

bool QuestsDataView::IsQuestForCreature(const QuestInstanceConfig& quest, const UnitTypeConfig& unit) {
    return quest.config != nullptr && quest.config->GetUnitId() == unit.id;
}

// A completed quest gets the dot together with the completed flag. Otherwise the dot means a new
// quest, and a locked one gets none even if it is new.
bool QuestsDataView::IsShowingRedDot(const QuestInstanceConfig& quest, bool& completed) const {
    completed = false;
    if (!IsQuestVisible(quest, false)) {
        return false;
    }
    if (Quests().GetState(quest) == QuestState::Completed) {
        completed = true;
        return true;
    }
    const QuestDisplayState displayState = GetQuestDisplayState(quest);
    if (displayState == QuestDisplayState::ProductLocked || displayState == QuestDisplayState::GenericLocked) {
        return false;
    }
    return Quests().IsQuestNew(quest);
}

bool QuestsDataView::IsNotificationVisible(QuestDisplayState displayState) {
    return displayState == QuestDisplayState::InProgress || displayState == QuestDisplayState::Completed;
}

// The flag tells whether the quest has a living parent event, so it can be true while the points
// are 0, as when there is no reward. The event is held weakly by the quest and may already be
// gone.
int QuestsDataView::GetLiveEventPoints(const QuestInstanceConfig& quest, bool& hasLiveEvent) const {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = quest.parentLiveEvent.lock();
    hasLiveEvent = liveEvent != nullptr;
    if (liveEvent == nullptr) {
        return 0;
    }
    const std::shared_ptr<const Reward> reward = Quests().GetReward(quest, 0);
    if (reward == nullptr) {
        return 0;
    }
    return reward->points.GetOr(liveEvent->GetFirstScorePointsId());
}

// The steps of a ladder share one progress record, so this quest's record is judged against the
// config of each step. If three steps have targets 10, 25 and 50 and the count is 28 with nothing
// claimed, two of them can be completed at once.
int QuestsDataView::GetNumClaimableInLadder(const QuestInstanceConfig& quest, bool& hasMoreToClaim) const {
    hasMoreToClaim = false;
    if (!quest.isPartOfLadder() || quest.config == nullptr || quest.config->sequence == nullptr) {
        return 0;
    }
    const QuestSequenceConfig& ladder = *quest.config->sequence;
    int claimable = 0;
    for (int index = 0; index < quest.ladder.count(); ++index) {
        // Slots beyond the configured steps, or without a config, have nothing to be judged by and
        // are skipped.
        if (index >= static_cast<int>(ladder.questConfigs.size()) || ladder.questConfigs[index] == nullptr) {
            continue;
        }
        const QuestInstancePtr instance = quest.ladder.GetQuest(index);
        const QuestState state = Quests().GetState(instance.get(), quest.progress.get(), *ladder.questConfigs[index]);
        if (state == QuestState::Completed) {
            claimable++;
        }
    }
    // True from two upwards: a single completed step is reported by the count alone.
    hasMoreToClaim = claimable > 1;
    return claimable;
}

}  // namespace grix
