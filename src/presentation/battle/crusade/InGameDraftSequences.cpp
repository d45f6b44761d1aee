/*
 * Runs two kinds of draft, both started by battle events that OnLevelStarted subscribes to. For a
 * sacrifice, a routine waits, then either applies the picks of a replay or pauses the battle and
 * raises a ToLineup request. For a creature box, the trigger is stored, CreatureBoxSequence1 waits
 * and pauses, and the next FixedUpdate opens the box with a ToCollection request. The callback of
 * each request hands on the picks and lifts the pause. A null gameLogic means that there is no
 * battle, and the routines and callbacks test for it because the battle can end while they wait.
 */
#include "presentation/battle/crusade/InGameDraftSequences.h"

#include <algorithm>

#include "base/Bind.h"
#include "battle/definitions/TweakValues.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/CrusadeGameChanger.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/BattleProgressionData.h"
#include "battle/replay/ReplayData.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/IRoutineStarter.h"
#include "core/engine/Util.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Time.h"
#include "presentation/battle/crusade/CrusadeDraftRequests.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "settings/GlobalGameData.h"

namespace grix {

InGameDraftSequences::InGameDraftSequences(const GameConfig& gameConfig, UserProgressionData& userProgressionData,
                                           const TweakValues& tweakValues, IRoutineStarter& routineStarter)
    : gameConfig(gameConfig),
      userProgressionData(userProgressionData),
      tweakValues(tweakValues),
      routineStarter(&routineStarter) {
    static_cast<void>(this->gameConfig);
}

// The subscriptions end with this object.
InGameDraftSequences::~InGameDraftSequences() = default;

void InGameDraftSequences::OnLevelStarted(GameLogic& logic, std::shared_ptr<ReplayData> recording) {
    // Must come before gameLogic is overwritten: the old pointer is needed to unsubscribe from the
    // previous battle, and a box still pending from it must not open in this one.
    ForgetBattle();
    gameLogic = &logic;
    replayData = std::move(recording);
    gameLogic->gameEvents.onNeedsReplaceUnits.Subscribe(this, &InGameDraftSequences::OnNeedsReplaceUnits);
    gameLogic->gameEvents.onCreatureBoxTriggered.Subscribe(this, &InGameDraftSequences::OnCreatureBoxTriggered);
}

void InGameDraftSequences::FixedUpdate() {
    if (!triggeredCreatureBox || !creatureBoxReadyToOpen) {
        return;
    }
    // The box is copied and both members are cleared before it opens, so that later ticks do not
    // open the same box again while the picker is still up.
    const CreatureBoxTriggered box = *triggeredCreatureBox;
    triggeredCreatureBox.reset();
    creatureBoxReadyToOpen = false;
    CreatureBoxSequence2(box.element, box.numUnits, box.canReplace);
}

void InGameDraftSequences::Release() {
    ForgetBattle();
    // With no starter, a late event starts no routine.
    routineStarter = nullptr;
    replayData.reset();
}

void InGameDraftSequences::ForgetBattle() {
    // Unsubscribing goes through the battle's own events, so this has to run while the battle
    // still exists. A second call finds a null gameLogic and only clears the box state.
    if (gameLogic != nullptr) {
        gameLogic->gameEvents.onNeedsReplaceUnits.Unsubscribe(this, &InGameDraftSequences::OnNeedsReplaceUnits);
        gameLogic->gameEvents.onCreatureBoxTriggered.Unsubscribe(this, &InGameDraftSequences::OnCreatureBoxTriggered);
        gameLogic = nullptr;
    }
    triggeredCreatureBox.reset();
    creatureBoxReadyToOpen = false;
}

// Needs a battle, since gameLogic is read without a test. A battle without a crusade config gives
// null; otherwise the record is looked up in the player's progress by the config's id.
std::shared_ptr<CrusadeProgressionData> InGameDraftSequences::Crusade() const {
    const std::shared_ptr<CrusadeBattleConfig>& crusade = gameLogic->battleConfig->crusade;
    return crusade != nullptr ? userProgressionData.crusades.GetCrusade(crusade->crusadeProgressId, true) : nullptr;
}

// False when the battle is gone or runs on other rules. CreatureBoxSequence1 relies on this: its
// wait then ends, and the routine can notice the null gameLogic and stop.
bool InGameDraftSequences::RulesInDraft() const {
    const auto* rules =
        gameLogic != nullptr ? dynamic_cast<const CrusadeGameChanger*>(gameLogic->GetGameChanger()) : nullptr;
    return rules != nullptr && rules->IsInDraft();
}

// The line-up replacement

void InGameDraftSequences::OnNeedsReplaceUnits(const std::vector<UnitElement>& replace,
                                               const std::vector<std::string>& sacrificed) {
    if (routineStarter != nullptr) {
        routineStarter->StartChildRoutine(ReplaceUnitsSequence(replace, sacrificed), "CrusadeReplaceUnits");
    }
}

// Takes both lists by value because the routine goes on after its caller has returned; references
// to the event's arguments could dangle after the first wait.
engine::Routine InGameDraftSequences::ReplaceUnitsSequence(std::vector<UnitElement> elements,
                                                           std::vector<std::string> sacrificed) {
    co_await engine::Wait::Seconds(kReplaceDelaySeconds);
    // The battle may have been forgotten during the wait.
    if (gameLogic == nullptr) {
        co_return;
    }
    if (GlobalGameData::activeReplay) {
        // A replay repeats the recorded picks, unseen and without a pause.
        std::optional<std::vector<UnitConfig>> picks = GlobalGameData::activeReplay->GetNextDraft();
        if (!picks) {
            // The rules cannot go on without the picks, so the replay ends here.
            GrixLogger::LogWarning("The replay ends on turn {}: it holds no picks for the crusade's draft",
                                   gameLogic->GetTurn());
            gameLogic->QuitLevel();
            co_return;
        }
        ReplaceUnits(*picks);
        co_return;
    }

    std::shared_ptr<CrusadeProgressionData> crusade = Crusade();
    const std::shared_ptr<CrusadeBattleConfig>& config = gameLogic->battleConfig->crusade;
    if (crusade == nullptr || config == nullptr) {
        // Without the record there is no one to draft from: the battle ends rather than wait for ever.
        gameLogic->QuitLevel();
        co_return;
    }
    // The pause lasts until the callback below lifts it, however long the player takes to choose.
    gameLogic->SetPaused(true, true);
    CrusadeDraftRequests::ToLineup request{
        .elements = std::move(elements),
        .maxChoices = 2,
        .onDraftCompleted = Bind(this,
                                 [this](const std::vector<UnitConfig>& picks) {
                                     // Tested when the picks arrive, not when the request is made:
                                     // the battle may have ended with the picker open.
                                     if (gameLogic == nullptr) {
                                         return;
                                     }
                                     gameLogic->SetPaused(false, false);
                                     ReplaceUnits(picks);
                                     if (replayData != nullptr) {
                                         // The recording gets the same picks as the rules, so that
                                         // a replay can apply them without opening the picker.
                                         replayData->AddDraft(picks);
                                     }
                                 }),
        .lineup = gameLogic->battleConfig->playerUnits(),
        .sacrificed = config->sacrificedUnits,
        .crusade = std::move(crusade),
        .recentlySacrificed = std::move(sacrificed),
        .fixedUnitProgression = config->unlockedUnits(),
    };
    CrusadeDraftRequests::onDraftToLineup(request);
}

void InGameDraftSequences::ReplaceUnits(const std::vector<UnitConfig>& draftedToLineup) {
    if (gameLogic != nullptr) {
        gameLogic->gameEvents.UnitsReplaced(draftedToLineup);
    }
}

// Creature boxes

void InGameDraftSequences::OnCreatureBoxTriggered(UnitElement element, int numUnits, bool canReplace) {
    if (gameLogic == nullptr) {
        return;
    }
    // Stays forced until OnCreatureBoxesOpened switches it off, which covers the whole time from
    // the trigger to the picks.
    gameLogic->SetForceUnstable(true);
    if (!triggeredCreatureBox) {
        triggeredCreatureBox = CreatureBoxTriggered{.element = element, .numUnits = numUnits, .canReplace = canReplace};
        // A flag left set by an earlier routine would open this new box before its own delays had
        // passed.
        creatureBoxReadyToOpen = false;
    } else {
        // A second box before the first opened: one draft of both, from any element.
        triggeredCreatureBox->element = UnitElement::ALL;
        // A RED box for 1 creature followed by a GREEN box for 2 becomes one draft of 3 from ALL.
        // The first box's canReplace stands.
        triggeredCreatureBox->numUnits += numUnits;
    }
    if (routineStarter != nullptr) {
        routineStarter->StartChildRoutine(CreatureBoxSequence1(), "CrusadeCreatureBox");
    }
}

// Waits for a draft of the rules to end before it counts its delays, so the two drafts do not
// overlap. It does not open the box itself but sets a flag for FixedUpdate.
engine::Routine InGameDraftSequences::CreatureBoxSequence1() {
    co_await engine::Wait::Until([this] { return !RulesInDraft(); });
    co_await engine::Wait::Seconds(tweakValues.delayBetweenCreatureBoxAndPause);
    if (gameLogic == nullptr) {
        co_return;
    }
    gameLogic->SetPaused(true, true);
    // Both delays count from the same moment. With 0.5 seconds to the pause and 2 to the draft,
    // the battle pauses after 0.5 and the box is ready 1.5 later.
    co_await engine::Wait::Seconds(tweakValues.delayBetweenCreatureBoxAndDraftSequence -
                                   tweakValues.delayBetweenCreatureBoxAndPause);
    creatureBoxReadyToOpen = true;
}

void InGameDraftSequences::CreatureBoxSequence2(UnitElement element, int numUnits, bool canReplace) {
    // The picker runs at normal speed. The old scale travels through the callback to
    // OnCreatureBoxesOpened, which restores it: a battle at scale 2 goes to 1 for the draft and
    // then back to 2.
    const float savedTimeScale = engine::Time::Scale();
    Util::SetTimeScale(1, false);
    std::shared_ptr<CrusadeProgressionData> crusade = Crusade();
    const std::shared_ptr<CrusadeBattleConfig>& config = gameLogic->battleConfig->crusade;
    if (crusade == nullptr || config == nullptr) {
        // No record to revive from: the box opens empty and the battle goes on.
        OnCreatureBoxesOpened({}, false, savedTimeScale);
        return;
    }
    CrusadeDraftRequests::ToCollection request{
        .numUnits = numUnits,
        .maxChoices = 2,
        .onDraftCompleted = Bind(this,
                                 [this, canReplace, savedTimeScale](const std::vector<UnitConfig>& picks) {
                                     OnCreatureBoxesOpened(picks, canReplace, savedTimeScale);
                                 }),
        .lineup = gameLogic->battleConfig->playerUnits(),
        .sacrificed = config->sacrificedUnits,
        .crusade = std::move(crusade),
        .fromElements = element,
        .resetBackdropColors = true,
        .canReplace = canReplace,
    };
    CrusadeDraftRequests::onDraftToCollection(request);
}

// Undoes what the trigger and the two sequences set up: the forced instability, the pause and the
// time scale. Empty picks take the same path, so a box that yields nothing still releases the
// battle; an event without units is recorded for it.
void InGameDraftSequences::OnCreatureBoxesOpened(const std::vector<UnitConfig>& picks, bool canReplace,
                                                 float savedTimeScale) {
    if (gameLogic == nullptr) {
        return;
    }
    std::vector<std::string> ids;
    for (const UnitConfig& pick : picks) {
        if (pick.unit != nullptr) {
            ids.push_back(pick.unit->id);
        }
    }
    AddCrusadeGameRoundEvent(ids);

    BattleConfig& battle = *gameLogic->battleConfig;
    if (battle.crusade != nullptr) {
        for (const std::string& id : ids) {
            // A revived creature is no longer imprisoned. The crusade HUD takes its count from the
            // size of this list.
            std::erase(battle.crusade->sacrificedUnits, id);
        }
    }
    if (canReplace) {
        std::vector<UnitConfig> joining;
        for (const UnitConfig& pick : picks) {
            // Only picks whose element is absent from the line-up join it. With RED and GREEN
            // held, picks of YELLOW and RED add just the YELLOW one. A pick without a unit counts
            // as held and is left out.
            const bool elementHeld = pick.unit == nullptr ||
                                     std::ranges::any_of(battle.playerUnitTypes, [&pick](const UnitTypeConfig* unit) {
                                         return unit != nullptr && unit->element == pick.unit->element;
                                     });
            if (!elementHeld) {
                joining.push_back(pick);
            }
        }
        if (!joining.empty()) {
            gameLogic->gameEvents.UnitsReplaced(joining);
        }
    }
    triggeredCreatureBox.reset();
    gameLogic->SetForceUnstable(false);
    gameLogic->SetPaused(false, false);
    Util::SetTimeScale(savedTimeScale, false);
    // The rules hear of the opened box last, once the battle is running again. Rules of another
    // kind give null and are not told.
    if (auto* rules = dynamic_cast<CrusadeGameChanger*>(gameLogic->GetGameChanger())) {
        rules->OnCreatureBoxOpened();
    }
}

// Writes the event to two places, each only if it exists: the battle's progression data, saved at
// once, and the crusade state in the battle config, which is changed in memory only. The caller
// has to make sure that gameLogic is set.
void InGameDraftSequences::AddCrusadeGameRoundEvent(const std::vector<std::string>& units) {
    const CrusadeGameRoundEvent event{.type = CrusadeGameRoundEventType::ClaimBox, .units = units};
    if (gameLogic->battleProgressionData != nullptr) {
        gameLogic->battleProgressionData->crusade.events.push_back(event);
        gameLogic->battleProgressionData->Save();
    }
    if (gameLogic->battleConfig->crusade != nullptr) {
        gameLogic->battleConfig->crusade->state.events.push_back(event);
    }
}

}  // namespace grix
