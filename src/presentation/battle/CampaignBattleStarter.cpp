/*
 * Finds the first story battle that the player has not yet completed, gives it the campaign
 * line-up and asks for its start, then loads the level once the answer arrives. Control runs from
 * OnFrame through StartNextBattle to OnStarted, and a failure that shows a popup comes back
 * through TryAgain, which sets waiting for a later frame. Two flags steer the frames between:
 * starting runs the clock for an unanswered start, and toldUnreachable stops that clock while the
 * player is being told. The popup callbacks have to clear toldUnreachable, or a later wait would
 * go untimed.
 */
#include "presentation/battle/CampaignBattleStarter.h"

#include "app/Globals.h"
#include "app/Loader.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/ZTLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Time.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "presentation/battle/Main.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/experiments/ExperimentProgression.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/input/GlobalInput.h"

namespace grix {

void CampaignBattleStarter::Describe(Archive& archive) {
    // Only the scene's choice is described. The other fields are run-time state and begin at their
    // defaults, so a new component has waiting set and tries on the first frame that the loader
    // allows.
    GRIX_FIELDS(archive, fromIntro);
}

void CampaignBattleStarter::OnFrame() {
    if (starting && !toldUnreachable) {
        // Unscaled time keeps the clock running when the game's time scale is lowered or zero.
        startingSeconds += engine::Time::UnscaledDelta();
        if (startingSeconds >= GlobalInput::kEncounterStartingTimeout) {
            ZTLogger::LogWarning("The battle's start has had no answer from the server");
            // Also ends the counting, so the popup is shown once per timeout and not on each later
            // frame.
            toldUnreachable = true;
            if (MessagePopup* popup =
                    Globals::Get()->menuSystems ? Globals::Get()->menuSystems->GetMessagePopup() : nullptr) {
                popup->Show(LocalizationUtil::GetString("term:system/system_popup_server_unreachable"), false,
                            Bind(this, &CampaignBattleStarter::WaitOn), {}, true, "buttons/retry");
            }
        }
    }
    // Scenes change only through a running loader, and it refuses another scene while it loads.
    if (!waiting || !Loader::Started() || Loader::IsLoading()) {
        return;
    }
    // Cleared before the call, so that one request makes one attempt and a TryAgain that comes
    // during the call is not overwritten.
    waiting = false;
    StartNextBattle();
}

bool CampaignBattleStarter::StartNextBattle() {
    Globals* globals = Globals::Get();
    if (fromIntro && globals->userProgression) {
        // The intro's gifts are given once, however often the start is retried. While there is no
        // progression yet, the flag stays set and a later attempt gives them.
        fromIntro = false;
        UserProgression& progression = *globals->userProgression;
        for (const UnitTypeConfig* unit : progression.gameConfig.playerUnits) {
            progression.unitProgression->SummonUnitIfAvailable(unit);
        }
        progression.experimentsProgression->ForceIntoControlIfNotAcknowledgedYet(
            ExperimentProgression::kNewFtueExperimentId);
        globals->LoadGameConfigIfUpdated("intro");
    }
    // Read after the intro step, so that a config loaded there is the one searched below.
    const GameConfig* gameConfig = globals->gameConfig.get();
    UserProgressionData* player = globals->userProgressionData.get();
    std::string problem;
    std::shared_ptr<Encounter> encounter;
    if (gameConfig == nullptr || player == nullptr) {
        problem = "The game's content is not loaded yet.";
    } else {
        // The search keeps the configured order and takes the first gap. With five encounters in a
        // location and 0 to 2 completed, index 3 is created, and the remaining locations are
        // passed over because encounter is set. If creation yields null, the search goes on with
        // the next index.
        for (const LocationConfig* location : gameConfig->orderedLocations) {
            // Each world's story ends with its boss, whose win unlocks the next world.
            const bool story = location != nullptr &&
                               (location->IsNormalCampaignLocation() || location->type == LocationType::CampaignBoss);
            if (encounter || !story || location->dev) {
                continue;
            }
            const int count = static_cast<int>(location->GetEncountersInData().size());
            for (int index = 0; index < count && !encounter; ++index) {
                // The first battle freezes location states, so completion is asked of the encounter itself.
                if (!player->locations.HasCompletedEncounterOnce(location, index)) {
                    encounter = EncounterUtil::CreateCampaignEncounter(*location, index);
                }
            }
        }
        if (!encounter) {
            problem = "Every battle of the campaign is won.";
        } else if (encounter->level == nullptr) {
            problem = "The next battle has no level.";
            // Dropped so that it takes the failure path below; TakeCampaignLineup reads the level
            // without a check.
            encounter.reset();
        }
    }
    if (!encounter) {
        ZTLogger::LogWarning("No campaign battle to start: {}", problem);
        MessagePopup* popup = globals->menuSystems ? globals->menuSystems->GetMessagePopup() : nullptr;
        if (popup != nullptr) {
            popup->Show(problem, false, Bind(this, &CampaignBattleStarter::TryAgain));
        }
        return false;
    }

    UserProgression* progression = globals->userProgression.get();
    if (progression == nullptr) {
        return false;
    }
    // Such a start would wait in the queue until the game logs in, with energy spent and nothing to play.
    if (encounter->StartEncounterRequiresOnline(false) &&
        (globals->gameServices == nullptr || !globals->gameServices->IsConnected())) {
        ZTLogger::LogWarning("The next battle needs the server, and the game is not logged in");
        ShowServerUnreachable();
        return false;
    }
    // The line-up goes in before the request, since the encounter is handed over with it.
    TakeCampaignLineup(*encounter, *progression);
    // Set before the request: if the answer came within the call, setting it afterwards would undo
    // OnStarted's reset and time a start that is already over.
    starting = true;
    startingSeconds = 0;
    // The callback captures the shared pointer by value, so the encounter lives until the answer,
    // after this method has returned.
    progression->encounterProgression->StartEncounter(
        encounter,
        Bind(this, [this, encounter](std::optional<StartEncounterResponse> response,
                                     MaybeError error) { OnStarted(encounter, response, error); }),
        nullptr, false, false, false);
    return true;
}

void CampaignBattleStarter::TakeCampaignLineup(Encounter& encounter, UserProgression& progression) {
    const std::vector<const UnitTypeConfig*> lineup =
        progression.unitProgression->GetUnitLineup(encounter.level->playerUnitColors, GameMode::Campaign);
    encounter.UpdatePlayerUnits(lineup, lineup, progression.userProgressionData, progression.gameConfig);
    const std::string lineupId = GameModeLineups::GetLineupId(GameMode::Campaign);
    std::vector<const ItemConfig*> spells;
    for (const SpellSlotType slot : {SpellSlotType::Sun, SpellSlotType::Moon}) {
        // Pushed without a check, so the list has two entries whatever the slots hold: Sun at
        // index 0 and Moon at index 1.
        spells.push_back(progression.unitProgression->GetSpellInLineup(slot, lineupId));
    }
    encounter.UpdatePlayerSpells(progression.userProgressionData, spells);
}

void CampaignBattleStarter::ShowServerUnreachable() {
    Globals* globals = Globals::Get();
    if (MessagePopup* popup = globals->menuSystems ? globals->menuSystems->GetMessagePopup() : nullptr) {
        // Set only when a popup is there to clear it again.
        toldUnreachable = true;
        popup->Show(LocalizationUtil::GetString("term:system/system_popup_server_unreachable"), false,
                    Bind(this,
                         [this] {
                             // Cleared before the retry, or OnFrame would not time the next start.
                             toldUnreachable = false;
                             TryAgain();
                         }),
                    {}, true, "buttons/retry");
    }
}

// Gives the pending request another full timeout. Without the zeroed clock the popup would return
// on the next frame. It leaves waiting alone, because setting it would send a second start beside
// the first.
void CampaignBattleStarter::WaitOn() {
    toldUnreachable = false;
    startingSeconds = 0;
}

void CampaignBattleStarter::OnStarted(const std::shared_ptr<Encounter>& encounter,
                                      const std::optional<StartEncounterResponse>& response, const MaybeError& error) {
    // Stops the clock for success and failure alike, before a popup or a scene change follows.
    starting = false;
    // The late answer makes the waiting popup pointless. It is closed before an error is shown,
    // since closing afterwards could take away the new message.
    if (toldUnreachable) {
        toldUnreachable = false;
        Globals* globals = Globals::Get();
        if (MessagePopup* popup = globals->menuSystems ? globals->menuSystems->GetMessagePopup(false) : nullptr) {
            popup->Close();
        }
    }
    // An answer without a response counts as a failure even when it carries no error, so the
    // dereference at the end has a value.
    if (error || !response) {
        const std::string problem =
            error ? "The battle could not start: " + error->Message() : "The battle could not start.";
        ZTLogger::LogWarning("{}", problem);
        Globals* globals = Globals::Get();
        if (MessagePopup* popup = globals->menuSystems ? globals->menuSystems->GetMessagePopup() : nullptr) {
            popup->Show(problem, false, Bind(this, &CampaignBattleStarter::TryAgain));
        }
        return;
    }
    Main::LoadLevel2(std::make_shared<StartEncounterContext>(*response), encounter);
}

}  // namespace grix
