// Where a quest leads the player: the go button of its objectives, their encounters and the world map.

#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/world/DeepLink.h"
#include "content/world/LocationConfig.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/quests/QuestEncounter.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitUtils.h"

namespace grix {

// Turns a quest into a destination. A default objective is picked first, then its link, its game
// mode and its completion decide whether the go button works. For objectives played in a live
// event, the encounter is built from the event ids stored in the objective's progress. The
// missing-encounter test and the lineup lock both go through GetQuestEncounter, so a change in
// when that returns null changes both. The predicates at the end match quests to a place on the
// world map by comparing location pointers.
const AQuestObjectiveConfig* QuestsProgressionData::GetDefaultObjectiveForGoTo(const QuestInstancePtr& quest) const {
    if (quest == nullptr || quest->config == nullptr || quest->config->objectives.empty()) {
        return nullptr;
    }
    const auto& objectives = quest->config->objectives;
    // A single objective is returned even when it is finished or has no link, so callers still
    // have to test both.
    if (objectives.size() == 1) {
        return objectives.front().get();
    }
    // With several objectives, config order decides. If the first is finished and the second has
    // no link, the third is returned. The link test comes first because it also rejects a null
    // entry, which the completion test would dereference.
    for (const std::shared_ptr<const AQuestObjectiveConfig>& objective : objectives) {
        if (HasGoToLink(objective.get()) && !IsQuestObjectiveCompleted(*quest, *objective)) {
            return objective.get();
        }
    }
    return nullptr;
}

bool QuestsProgressionData::HasGoToLink(const AQuestObjectiveConfig* objective) {
    return objective != nullptr && objective->GetValidGoLink() != nullptr;
}

// With one objective this stays true after completion. With several it turns false once each
// linked one is finished, because the default objective is then null.
bool QuestsProgressionData::HasGoToLink(const QuestInstancePtr& quest) const {
    return HasGoToLink(GetDefaultObjectiveForGoTo(quest));
}

bool QuestsProgressionData::CanGoToQuest(const QuestInstancePtr& quest, bool cheat) const {
    return CanGoToQuestObjective(quest, GetDefaultObjectiveForGoTo(quest), cheat);
}

bool QuestsProgressionData::CanGoToQuestObjective(const QuestInstancePtr& quest, const AQuestObjectiveConfig* objective,
                                                  bool cheat) const {
    // HasGoToLink also rejects a null objective, and the dereferences below rely on that.
    if (quest == nullptr || !HasGoToLink(objective)) {
        return false;
    }
    // Cheating waives the InProgress requirement, but not for live event encounters, whose event
    // ids are read from the quest's progress. A cheat on a NotStarted quest thus passes here for
    // an ordinary objective and fails for a live event one.
    if ((!cheat || objective->IsLiveEventEncounterObjective()) && GetState(*quest) != QuestState::InProgress) {
        return false;
    }
    std::optional<GameMode> gameMode;
    // Cheating waives none of these three conditions. The game mode is only an output that the
    // call demands and is dropped here.
    return !IsEncounterObjectiveMissingEncounter(quest, objective) &&
           IsQuestObjectiveDeepLinkGameModeUnlocked(*objective, gameMode) &&
           !IsQuestObjectiveCompleted(*quest, *objective);
}

bool QuestsProgressionData::IsEncounterObjectiveMissingEncounter(const QuestInstancePtr& quest,
                                                                 const AQuestObjectiveConfig* objective) const {
    // The encounter lookup stands last because it builds a whole encounter. One earlier completion
    // is enough to make this false, even if the live event has since gone. The last argument keeps
    // a vanished event out of the log.
    return quest != nullptr && objective != nullptr && GetState(*quest) == QuestState::InProgress &&
           GetTimesQuestObjectiveCompleted(*quest, *objective) == 0 && objective->IsLiveEventEncounterObjective() &&
           GetQuestEncounter(quest, *objective, false, false) == nullptr;
}

bool QuestsProgressionData::IsQuestObjectiveDeepLinkGameModeUnlocked(const AQuestObjectiveConfig& objective,
                                                                     std::optional<GameMode>& gameMode) const {
    // The output is overwritten on each call, also with nothing. A link that leads to no game mode
    // counts as unlocked.
    gameMode = DeepLinkUtils::GetGameMode(objective.GetValidGoLink());
    return !gameMode || LockProgression::IsGameModeUnlocked(Root(), *gameMode, Content());
}

bool QuestsProgressionData::AreQuestDeepLinkGameModesUnlocked(const QuestInstanceConfig& quest) const {
    if (quest.config == nullptr) {
        return true;
    }
    // One locked mode is enough for false, while null entries and an empty objective list count as
    // unlocked.
    return std::ranges::all_of(quest.config->objectives, [this](const std::shared_ptr<const AQuestObjectiveConfig>& o) {
        std::optional<GameMode> gameMode;
        return o == nullptr || IsQuestObjectiveDeepLinkGameModeUnlocked(*o, gameMode);
    });
}

std::shared_ptr<Encounter> QuestsProgressionData::GetQuestEncounter(const QuestInstancePtr& quest,
                                                                    const AQuestObjectiveConfig& objective, bool cheat,
                                                                    bool required) const {
    if (quest == nullptr) {
        return nullptr;
    }
    // Campaign objectives return from here without looking at the quest's progress, `cheat` or
    // `required`. Only the first location counts; if it is not a campaign one, the live event path
    // below is tried.
    if (const auto* play = objective.As<PlayQuestObjectiveConfig>()) {
        const LocationConfig* location = play->locations.empty() ? nullptr : play->locations.front();
        if (location != nullptr && location->GetGameMode() == GameMode::Campaign) {
            // Listed indices take precedence over the player's progress, and the first one is
            // used: 4 and 7 give encounter 4.
            return play->encounterIndices.empty()
                       ? EncounterUtil::CreateCampaignEncounterFromProgress(*location, Root())
                       : EncounterUtil::CreateCampaignEncounter(*location, play->encounterIndices.front());
        }
    }
    QuestProgressionData* progress = quest->progress.get();
    const QuestObjectiveProgress* entry =
        progress != nullptr ? progress->GetObjectiveProgress(objective.objectiveIndex) : nullptr;
    if (entry == nullptr || !entry->liveEventIds || entry->liveEventIds->empty()) {
        return nullptr;
    }
    // Cheating reopens an objective that is completed, but never one whose quest is claimed. A
    // non-null entry implies a non-null progress, so the dereference holds.
    if ((!cheat && IsQuestStartedAndObjectivesCompleted(*quest)) || progress->claimed) {
        return nullptr;
    }
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        Root().liveEvents.GetLiveEvent(entry->liveEventIds->front(), required);
    if (liveEvent == nullptr || !liveEvent->HasVanillaEncounter()) {
        return nullptr;
    }
    std::shared_ptr<Encounter> encounter = Root().liveEvents.CreateEncounter(liveEvent.get(), 0);
    if (encounter == nullptr) {
        return nullptr;
    }
    encounter->hasAutoPick = true;
    encounter->questEncounter = std::make_shared<QuestEncounter>();
    // The quest texts are copied from the finished encounter, so this must follow its creation. An
    // encounter without a level gets an empty level text.
    encounter->questEncounter->levelText = encounter->level != nullptr ? encounter->level->name : std::string();
    encounter->questEncounter->missionText = encounter->encounterName;
    return encounter;
}

bool QuestsProgressionData::IsQuestObjectiveLockedByLineupRestrictions(const QuestInstanceConfig& quest,
                                                                       const AQuestObjectiveConfig& objective) const {
    if (!objective.IsLiveEventEncounterObjective()) {
        return false;
    }
    // GetQuestEncounter takes the shared pointer, so the instance is looked up again by id.
    // Without an instance or an encounter the objective counts as not locked.
    const QuestInstancePtr instance = GetQuestInstance(quest.questId);
    const std::shared_ptr<Encounter> encounter =
        instance != nullptr ? GetQuestEncounter(instance, objective, false, false) : nullptr;
    if (encounter == nullptr) {
        return false;
    }
    const LineupRestriction restriction =
        LineupRestriction::Create(encounter->lineupRestriction, "IsQuestObjectiveLockedByLineupRestrictions");
    const UnitProgressionData& units = Root().units;
    // Failing the unit requirements locks at once. Meeting them is not enough, since an eligible
    // lineup must exist too.
    if (!LineupRestrictionExtension::MeetsUnitRequirements(
            restriction, [&units](const UnitTypeConfig& unit) { return units.HasCollectedUnit(&unit); })) {
        return true;
    }
    return !LineupUtil::HasEligibleLineup(encounter->lineupRestriction, Content(), Root(),
                                          "IsQuestObjectiveLockedByLineupRestrictions");
}

bool QuestsProgressionData::IsQuestLockedByLineupRestrictions(const QuestInstanceConfig& quest) const {
    if (quest.config == nullptr) {
        return false;
    }
    return std::ranges::any_of(quest.config->objectives, [&](const std::shared_ptr<const AQuestObjectiveConfig>& o) {
        return o != nullptr && IsQuestObjectiveLockedByLineupRestrictions(quest, *o);
    });
}

bool QuestsProgressionData::IsCampaignQuestCompleted(const QuestInstanceConfig& quest) {
    // Completed means claimed here: finished objectives with a waiting reward still give false.
    return quest.config != nullptr && quest.config->IsCampaignQuest() && quest.progress != nullptr &&
           quest.progress->claimed;
}

bool QuestsProgressionData::CanStartAtLocation(const QuestInstanceConfig& quest, const LocationConfig* location) {
    // The null test on the location matters, because a quest without a start location would
    // otherwise match a null one. Only the started flag is read, not the computed state.
    return quest.config != nullptr && location != nullptr && quest.config->startLocation == location &&
           (quest.progress == nullptr || !quest.progress->started);
}

bool QuestsProgressionData::IsNewQuestAtLocation(const QuestInstanceConfig& quest,
                                                 const LocationConfig* location) const {
    // Unlike CanStartAtLocation, this asks GetState, so it depends on the present server time as
    // well.
    return quest.config != nullptr && location != nullptr && quest.config->startLocation == location &&
           GetState(quest) == QuestState::NotStarted;
}

bool QuestsProgressionData::CanClaimAtLocation(const QuestInstanceConfig& quest, const LocationConfig* location) const {
    // The claim location is compared, not the start location, so a quest may begin at one place
    // and be claimed at another.
    return quest.config != nullptr && location != nullptr && quest.config->GetClaimLocation() == location &&
           IsQuestStartedAndObjectivesCompleted(quest);
}

}  // namespace grix
