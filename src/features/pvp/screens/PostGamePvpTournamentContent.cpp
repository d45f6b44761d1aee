/*
 * Fills the post-game menu after a tournament duel and plays the result as a timed routine. Init
 * stores the services and makes the creature strip, and has to come before Show. Show hides the
 * content when the ended game has no hero challenge duel, and otherwise starts PostGameSequence,
 * which writes the texts and points, waits while a streak bonus is added, and then hands the
 * exhausted creatures to PostGameHelper. The leaderboard runs beside that routine and gets the
 * server's answer through OnEncounterCompletedWithResponse.
 */
#include "features/pvp/screens/PostGamePvpTournamentContent.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/modes/GameEndData.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/postgame/screens/PostGameExhaustSequence.h"
#include "features/postgame/screens/PostGameLeaderboardWidget.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "features/units/screens/CollectionStatusWidget.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/units/ExhaustedCreatureCount.h"
#include "progress/units/PostGameHelper.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/animation/MenuReward.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {

namespace {

constexpr const char* kDuelWonHeader = "term:tournament/tournament_post_game_duel_won_subheader";
constexpr const char* kDuelLostHeader = "term:tournament/tournament_post_game_duel_lost_subheader";
constexpr const char* kDuelWonMessage = "term:tournament/tournament_post_game_duel_won_message";
constexpr const char* kDuelLostMessage = "term:tournament/tournament_post_game_duel_lost_message";

// Points into the encounter held by gameEndData, so the result must not outlive that data. Null
// stands both for a round without an encounter and for an encounter without a hero challenge.
const HeroChallengeEncounter* DuelOf(const GameEndData& gameEndData) {
    const Encounter* encounter = gameEndData.gameRoundValues.encounter.get();
    return encounter != nullptr ? encounter->heroChallenge.get() : nullptr;
}

}  // namespace

void PostGamePvpTournamentContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, opponentName, opponentTitle, headerText, descriptionText, pointsGainedText, currentStreakText,
                creatureWidgetLocator, boutWinEffectParent, boutContent, boutWinEffect, streakReward,
                leaderboardWidget);
}

void PostGamePvpTournamentContent::Init(UserProgression& newUserProgression, const MenuSetup& menuSetup,
                                        const GameConfig& newGameConfig, SoundPlayer* newSoundPlayer,
                                        MenuSystems& newMenuSystems) {
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    soundPlayer = newSoundPlayer;
    menuSystems = &newMenuSystems;
    // A repeated Init keeps the strip that the first one made, so the locator does not collect a
    // second one, but the strip still gets the new services below.
    if (creatureWidgetLocator && !creatureWidget) {
        creatureWidget = RenderUtil::InstantiateBlueprint<CollectionStatusWidget>(
            menuSetup.pvpCreatureWidgetBlueprint.Get(), creatureWidgetLocator.Get());
    }
    if (creatureWidget) {
        creatureWidget->Init(newUserProgression, newGameConfig, newSoundPlayer);
    }
    if (leaderboardWidget) {
        leaderboardWidget->Init(&newUserProgression);
    }
}

void PostGamePvpTournamentContent::Show(std::shared_ptr<const GameEndData> gameEndData) {
    const HeroChallengeEncounter* duel = gameEndData != nullptr ? DuelOf(*gameEndData) : nullptr;
    // PostGameSequence dereferences the encounter, its hero challenge and userProgression without
    // testing them, so this check has to stay ahead of the routine's start.
    if (duel == nullptr || userProgression == nullptr) {
        GetNode().SetActive(false);
        return;
    }
    GetNode().SetActive(true);
    const PvpMatch* match = duel->match.get();
    if (opponentName) {
        opponentName->SetTextAsTyped(match != nullptr ? match->opponentName : std::string());
    }
    if (opponentTitle) {
        opponentTitle->SetText(match != nullptr ? match->opponentTitle : std::string());
    }
    // Its first part runs at once, up to its first wait.
    StartRoutine(PostGameSequence(gameEndData));
    if (leaderboardWidget) {
        leaderboardWidget->Show(*gameEndData);
    }
    if (creatureWidget) {
        creatureWidget->WillStartExhaustSequence(true);
    }
}

// The shared pointer is taken by value because this is a coroutine: its frame then keeps a
// reference to the game data across the waits, and encounter and duel, which point into that data,
// can still be read after them.
engine::Routine PostGamePvpTournamentContent::PostGameSequence(std::shared_ptr<const GameEndData> gameEndData) {
    const Encounter& encounter = *gameEndData->gameRoundValues.encounter;
    const HeroChallengeEncounter& duel = *encounter.heroChallenge;
    const bool won = gameEndData->IsVictory();
    const bool boutWon = (won && duel.winBoutOnVictory) || duel.winBoutOnLoss;
    if (menuSystems != nullptr) {
        menuSystems->states.tournament.showBoutWonEffect = boutWon;
    }

    if (headerText) {
        headerText->SetText(LocalizationUtil::GetString(won ? kDuelWonHeader : kDuelLostHeader));
    }
    if (descriptionText) {
        descriptionText->SetText(LocalizationUtil::GetString(won ? kDuelWonMessage : kDuelLostMessage));
    }
    GetNode().SetActive(true);
    if (PostGameMenu* menu = menuSystems != nullptr ? menuSystems->GetPostGameMenu(false) : nullptr) {
        menu->SharedContent().WinningGroup().SetActive(false);
    }
    if (boutContent) {
        boutContent->SetActive(boutWon || won);
    }

    UserProgressionData& player = userProgression->userProgressionData;
    // The live event may be missing. The strip then starts with an empty list of exhausted units.
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        player.liveEvents.GetLiveEvent(encounter.liveEventId, false);
    const CreatureExhaustStates after =
        PostGameHelper::GetCreatureExhaustStates(encounter.playerUnitTypes, liveEvent.get(), player);
    const int numExhausted = duel.numExhaustedBeforeRound;
    // The header starts at the count from before the round. The sequence at the end reports new
    // counts through the callback, which comes back to SetNumExhausted.
    SetNumExhausted(numExhausted, {});
    if (creatureWidget) {
        creatureWidget->Refresh(
            liveEvent != nullptr ? liveEvent->GetExhaustedUnitsNow().value_or(std::vector<std::string>{})
                                 : std::vector<std::string>{},
            PostGameHelper::GetUnitsThatBecameExhausted(duel.exhaustedPlayerUnitsBeforeMatch, after), {}, nullptr);
    }

    // With 30 points and 45 including the bonus, the label reads 30 at first; after two waits of
    // kStreakStepSeconds it changes from 30 to 45 over kPointsChangeSeconds.
    const int points = won ? duel.pointsAfterWin : duel.pointsAfterLoss;
    const int pointsWithStreak =
        won ? duel.pointsAfterWinIncludingStreakBonus : duel.pointsAfterLossIncludingStreakBonus;
    if (boutWon || won) {
        if (soundPlayer != nullptr) {
            soundPlayer->OnTournamentDuelWon();
        }
        if (currentStreakText) {
            // Two decimals are kept, so a streak of 1.5 reads x1.50.
            currentStreakText->SetText(fmt::format("x{:.2f}", duel.streakBeforeBoutWon));
        }
        if (pointsGainedText) {
            pointsGainedText->SetText(std::to_string(points));
        }
        // Equal totals mean that the streak added nothing. The routine then has no wait at all and
        // reaches the creatures within the same run.
        if (points != pointsWithStreak) {
            co_await engine::Wait::Seconds(kStreakStepSeconds);
            if (streakReward && currentStreakText) {
                streakReward->ShowReward(currentStreakText->GetNode().Position(), "", 1, 0);
            }
            co_await engine::Wait::Seconds(kStreakStepSeconds);
            if (pointsGainedText) {
                UIUtils::ChangeText(*pointsGainedText, points, pointsWithStreak, kPointsChangeSeconds, 0);
            }
        }
    }

    if (creatureWidget && menuSystems != nullptr) {
        std::vector<std::string> creatures;
        for (const UnitTypeConfig* unit : encounter.playerUnitTypes) {
            // Null unit types are left out, so this list can be shorter than the encounter's.
            if (unit != nullptr) {
                creatures.push_back(unit->id);
            }
        }
        // Comes after the streak waits, so that the points start to change before the creatures
        // do. It gets the states from before and after the duel, and the old count that the header
        // already shows.
        PostGameHelper::PlayCreatureExhaustSequence(
            *creatureWidget, gameEndData, creatures, duel.exhaustedPlayerUnitsBeforeMatch, after, numExhausted,
            *menuSystems,
            Bind(this, [this](int count, const std::vector<Rarity>& rarities) { SetNumExhausted(count, rarities); }),
            kExhaustDelaySeconds);
    }
}

void PostGamePvpTournamentContent::OnEncounterCompletedWithResponse(
    const Encounter& encounter, const EncounterEndData& encounterEndData,
    const std::optional<CompleteEncounterResponse>& response) {
    if (leaderboardWidget) {
        leaderboardWidget->OnEncounterCompletedWithResponse(encounter, encounterEndData, response);
    }
}

void PostGamePvpTournamentContent::ReShow() {
    if (creatureWidget) {
        creatureWidget->ContinueExcludeSequence();
    }
}

// The rarities are part of the callback's signature but play no role here. The total is counted
// again from the progression data at each call instead of being stored.
void PostGamePvpTournamentContent::SetNumExhausted(int numExhausted, const std::vector<Rarity>&) {
    if (!creatureWidget || gameConfig == nullptr || userProgression == nullptr) {
        return;
    }
    // Out of the same total that the bout's screen counts.
    const ExhaustedCreatureCount count =
        PostGameHelper::CountExhaustedCreatures(nullptr, userProgression->userProgressionData);
    creatureWidget->SetNumExhaustedHeader(numExhausted, count.total);
}

}  // namespace grix
