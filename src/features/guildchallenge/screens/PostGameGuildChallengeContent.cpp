/*
 * Plays the result of a guild challenge battle as one coroutine that counts health, both
 * fortifications and score in turn, then hands over to the creature widget. Init stores the
 * services and must come before Show, which sets the header and starts the coroutine. Each count
 * helper starts its animation and returns its length, and the coroutine waits that long before the
 * next step. Standings from before the battle come from the encounter, tallies from the battle's
 * state, and names of units and score tables from the player's progression. The inSequence flag
 * spans the run, and OnClose ends it early.
 */
#include "features/guildchallenge/screens/PostGameGuildChallengeContent.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Rounding.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/guildchallenge/screens/GuildChallengeClaimChestPopup.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationElement.h"
#include "features/postgame/screens/PostGameExhaustSequence.h"
#include "features/units/screens/CollectionStatusWidget.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {

namespace {

// Each count runs at a fixed time per point until its cap: health reaches 0.6 s at 18 points,
// fortifications reach 1.2 s and the score 0.6 s at about 60 points. Larger results just count
// faster.
constexpr float kMaxHpDuration = 0.6f;
constexpr float kHpSecondsPerPoint = 0.035f;
constexpr float kMaxFortificationDuration = 1.2f;
constexpr float kFortificationSecondsPerPoint = 0.02f;
constexpr float kMaxScoreDuration = 0.6f;
constexpr float kScoreSecondsPerPoint = 0.01f;

// The pointer belongs to the encounter inside the game end data, so it is valid only as long as
// that data lives. Null means that there is no encounter or that it is not a guild challenge.
const GuildChallengeEncounter* ChallengeOf(const GameEndData& gameEndData) {
    const Encounter* encounter = gameEndData.gameRoundValues.encounter.get();
    return encounter != nullptr ? encounter->guildChallenge.get() : nullptr;
}

const GuildChallengeEncounterState* StateOf(const GameEndData& gameEndData) {
    const BattleConfig* battle = gameEndData.gameRoundValues.battleConfig.get();
    return battle != nullptr && battle->guildChallenge != nullptr ? &battle->guildChallenge->state : nullptr;
}

/// The loss of the player's own fortification in the battle, or of the opponent's defensive one, as the back end takes
/// it; without the encounter's figure from before the battle, the battle's tally as it stands.
int FortificationLossOf(const GameEndData& gameEndData, bool offensive) {
    const GuildChallengeEncounterState* state = StateOf(gameEndData);
    const GuildChallengeEncounter* challenge = ChallengeOf(gameEndData);
    if (state == nullptr) {
        return 0;
    }
    // The flag picks tally and standing as a pair: true takes the offensive figures, which are the
    // player's own side, and false the defensive ones, which are the opponent's.
    const int tally = offensive ? state->offensiveFortificationDamage : state->defensiveFortificationDamage;
    if (challenge == nullptr) {
        return tally;
    }
    return PostGameGuildChallengeContent::FortificationLoss(
        tally, offensive ? challenge->offensiveFortification : challenge->defensiveFortification);
}

}  // namespace

void PostGameGuildChallengeContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, headerText, subHeaderText, damageDealtText, scoreText, yourOffensiveText, yourOffensiveWidget,
                opponentDefensiveText, opponentDefensiveWidget, progressBarAvatarLocator, hpBar, hpLeftProgressText,
                creatureWidget, crest, countUpSoundEvent, countUpEndSoundEvent);
}

// The sound player may be null and is tested at each use. The progression is dereferenced without
// a test later on, so Show relies on this having run.
void PostGameGuildChallengeContent::Init(UserProgression& progression, const GameConfig& gameConfig,
                                         SoundPlayer* newSoundPlayer, MenuSystems& menus, const Universe& universe,
                                         SwipeToClose* parent) {
    userProgression = &progression;
    soundPlayer = newSoundPlayer;
    menuSystems = &menus;
    closingParent = parent;
    if (creatureWidget) {
        creatureWidget->Init(progression, gameConfig, newSoundPlayer);
    }
    yourOffensiveWidget->Init(gameConfig, universe);
    opponentDefensiveWidget->Init(gameConfig, universe);
}

float PostGameGuildChallengeContent::HpDuration(int damageDealt) {
    return std::min(kMaxHpDuration, static_cast<float>(damageDealt) * kHpSecondsPerPoint);
}

float PostGameGuildChallengeContent::FortificationDuration(int damage) {
    return std::min(kMaxFortificationDuration, static_cast<float>(damage) * kFortificationSecondsPerPoint);
}

float PostGameGuildChallengeContent::ScoreDuration(int gained) {
    return std::min(kMaxScoreDuration, static_cast<float>(gained) * kScoreSecondsPerPoint);
}

int PostGameGuildChallengeContent::FortificationLoss(int tally, int standing) {
    // The inner max keeps the upper bound from dropping below the lower one, for which std::clamp
    // is undefined. A tally of 30 against a standing of 20 gives 20; against a standing of 0 or
    // less it gives 0.
    return std::clamp(tally, 0, std::max(0, standing));
}

// Null data leaves the panel as it is, including a sequence that is already running.
void PostGameGuildChallengeContent::Show(std::shared_ptr<const GameEndData> gameEndData) {
    if (gameEndData == nullptr) {
        return;
    }
    if (creatureWidget) {
        creatureWidget->WillStartExhaustSequence(true);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnGuildChallengePostGameScreen(gameEndData->IsVictory());
    }
    SetHeader(*gameEndData);
    // The flag is raised before the routine starts, so InSequence answers true from here on. An
    // earlier run is stopped first, or two runs would write to the same labels and gauges.
    inSequence = true;
    sequence.Stop();
    sequence = StartRoutine(Sequence(std::move(gameEndData)), "GuildChallengePostGame");
}

void PostGameGuildChallengeContent::ReShow() {
    if (creatureWidget) {
        creatureWidget->ContinueExcludeSequence();
    }
}

// Closing can fall in the middle of the score count, so the counting sound is stopped here too. A
// stopped routine does not reach its last line, which would lower the flag, so that is done here
// as well.
void PostGameGuildChallengeContent::OnClose() {
    if (soundPlayer != nullptr && countUpSoundEvent != nullptr) {
        soundPlayer->StopSoundEvent(countUpSoundEvent);
    }
    StopAllRoutines();
    inSequence = false;
}

bool PostGameGuildChallengeContent::InSequence() const {
    // The coroutine lowers its own flag right after it has started the creature widget's part, so
    // the widget is asked too; without that the wait would end while the creatures still play.
    return inSequence || (creatureWidget && creatureWidget->IsInExhaustSequence());
}

void PostGameGuildChallengeContent::SetHeader(const GameEndData& gameEndData) {
    const GuildChallengeEncounter* challenge = ChallengeOf(gameEndData);
    if (challenge != nullptr && challenge->match != nullptr) {
        UIUtils::SetAvatar(*progressBarAvatarLocator, challenge->match->opponentAvatarEntry);
    }
    const GuildChallengeEncounterState* state = StateOf(gameEndData);
    // The forfeit is tested before the victory, so a battle lost to the timeout shows the
    // try-again header whatever IsVictory says. The sub-header is emptied to clear the text of an
    // earlier show.
    if (state != nullptr && state->timeoutForfeit) {
        headerText->SetText(LocalizationUtil::GetString("term:ui/sub_header_try_again"));
        subHeaderText->SetText("");
    } else if (gameEndData.IsVictory()) {
        headerText->SetText(LocalizationUtil::GetString("term:guild_challenge/guild_challenge_post_game_won_header"));
        subHeaderText->SetText(
            LocalizationUtil::GetString("term:guild_challenge/guild_challenge_post_game_won_subheader"));
    } else {
        headerText->SetText(LocalizationUtil::GetString("term:guild_challenge/guild_challenge_post_game_ended_header"));
        subHeaderText->SetText(
            LocalizationUtil::GetString("term:guild_challenge/guild_challenge_post_game_ended_subheader"));
    }
}

// The shared pointer is taken by value so that the coroutine's frame keeps the data alive across
// the waits; the reference and the raw pointers below all point into it.
engine::Routine PostGameGuildChallengeContent::Sequence(std::shared_ptr<const GameEndData> gameEndData) {
    const GameEndData& data = *gameEndData;
    const Encounter* encounter = data.gameRoundValues.encounter.get();
    const GuildChallengeEncounter* challenge = ChallengeOf(data);
    const int enemyMaxHp =
        data.gameRoundValues.battleConfig != nullptr ? data.gameRoundValues.battleConfig->enemyMaxHp : 0;

    // 1. The state before the battle.
    const int damageDealt = data.damageDealtToEnemy;
    const int enemyHpLeft = std::max(0, data.enemyHpLeft);
    // The bar shows health lost, not health left. With 100 at most, 30 left and 50 dealt, it
    // starts at 100 - 30 - 50 = 20, the loss from before this battle.
    hpBar->SetProgress(static_cast<float>(enemyMaxHp - enemyHpLeft - damageDealt), enemyMaxHp, false, false);
    CreatureExhaustStates after;
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        encounter != nullptr
            ? userProgression->userProgressionData.liveEvents.GetLiveEvent(encounter->liveEventId, false)
            : nullptr;
    if (liveEvent != nullptr && encounter != nullptr) {
        after = PostGameHelper::GetCreatureExhaustStates(encounter->playerUnitTypes, liveEvent.get(),
                                                         userProgression->userProgressionData);
    }
    // Without the live event the states stay empty, and the creature widget is still set up with
    // what there is.
    SetupExhausted(data, after);
    // The counts start from zero, and a score count that has nothing to add leaves its label
    // untouched, so this is also what it then shows.
    for (engine::Label* text :
         {damageDealtText.Get(), scoreText.Get(), yourOffensiveText.Get(), opponentDefensiveText.Get()}) {
        text->SetText("0");
    }
    const bool showsGauges = liveEvent != nullptr && liveEvent->guildChallenge != nullptr && challenge != nullptr;
    if (showsGauges) {
        const GuildChallengeProgressionData& record = *liveEvent->guildChallenge;
        GuildChallengeFortificationData offence;
        offence.fortificationConfig =
            record.ownTeam.offensiveFortificationConfig ? &*record.ownTeam.offensiveFortificationConfig : nullptr;
        // The standing comes from the encounter, which holds the figure from before the battle;
        // the tier configuration comes from the live event's record. The loss is taken off later,
        // once its animation has had its time.
        offence.current = challenge->offensiveFortification;
        offence.isOffensive = true;
        offence.isOwnTeam = true;
        yourOffensiveWidget->Show(offence, closingParent, false);
        GuildChallengeFortificationData defence;
        defence.fortificationConfig = record.opponentTeam.defensiveFortificationConfig
                                          ? &*record.opponentTeam.defensiveFortificationConfig
                                          : nullptr;
        defence.current = challenge->defensiveFortification;
        opponentDefensiveWidget->Show(defence, closingParent, false);
    } else {
        // A missing record is logged but does not end the sequence: the remaining steps still run,
        // and the gauges are not redrawn after their counts.
        GrixLogger::LogError("liveEvent not found on guild challenge postgame: {}",
                             encounter != nullptr ? encounter->liveEventId : std::string());
    }
    co_await engine::Wait::Seconds(kStartDelay);

    // 2. The defender's health.
    float duration = HpDuration(damageDealt);
    CountDownHp(data, enemyHpLeft, damageDealt, duration);
    damageDealtText->SetText(std::to_string(damageDealt));
    // The wait covers the count just started plus a pause. A battle without damage has a duration
    // of 0, so only the 0.2 s pause remains.
    co_await engine::Wait::Seconds(duration + kStepPause);

    // 3. The player's own fortification, then 4. the opponent's.
    duration = CountUpOffensive(data);
    co_await engine::Wait::Seconds(duration + kStepPause);
    // The redraw has to follow the wait, since it sets the gauge to its final standing while
    // VisualizeChange is given the same duration to play the change.
    if (showsGauges) {
        ShowFortificationAfter(*yourOffensiveWidget, FortificationLossOf(data, true));
    }
    duration = CountUpDefensive(data);
    co_await engine::Wait::Seconds(duration + kStepPause);
    if (showsGauges) {
        ShowFortificationAfter(*opponentDefensiveWidget, FortificationLossOf(data, false));
    }

    // 5. The score.
    duration = CountUpScore(data, enemyHpLeft);
    co_await engine::Wait::Seconds(duration + kStepPause);

    // 6. The creatures that rest now.
    if (creatureWidget && encounter != nullptr && challenge != nullptr) {
        std::vector<std::string> creatures;
        for (const UnitTypeConfig* unit : encounter->playerUnitTypes) {
            if (unit != nullptr) {
                creatures.push_back(unit->id);
            }
        }
        // The full line-up goes in along with the exhaust states from before and after the battle.
        // The callback lets the widget's sequence move the header's count on from the number
        // before the round.
        PostGameHelper::PlayCreatureExhaustSequence(
            *creatureWidget, gameEndData, creatures, challenge->exhaustedPlayerUnitsBeforeMatch, after,
            challenge->numExhaustedBeforeRound, *menuSystems,
            [this](int numExhausted, const std::vector<Rarity>& rarities) { SetNumExhausted(numExhausted, rarities); },
            0);
    }
    inSequence = false;
}

void PostGameGuildChallengeContent::SetupExhausted(const GameEndData& gameEndData, const CreatureExhaustStates& after) {
    if (!creatureWidget) {
        return;
    }
    const Encounter* encounter = gameEndData.gameRoundValues.encounter.get();
    const GuildChallengeEncounter* challenge = ChallengeOf(gameEndData);
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        encounter != nullptr
            ? userProgression->userProgressionData.liveEvents.GetLiveEvent(encounter->liveEventId, false)
            : nullptr;
    std::vector<std::string> exhausted;
    if (liveEvent != nullptr) {
        exhausted = liveEvent->GetExhaustedUnitsNow().value_or(std::vector<std::string>{});
    }
    // The header begins at the number from before the round, while the list passed to Refresh is
    // the one that holds now. Without a challenge the number is 0 and no unit counts as newly
    // exhausted.
    SetNumExhausted(challenge != nullptr ? challenge->numExhaustedBeforeRound : 0, {});
    const std::vector<std::string> recentlyExhausted =
        challenge != nullptr
            ? PostGameHelper::GetUnitsThatBecameExhausted(challenge->exhaustedPlayerUnitsBeforeMatch, after)
            : std::vector<std::string>{};
    creatureWidget->Refresh(exhausted, recentlyExhausted, {}, nullptr);
}

// The rarities are unused; the parameter is there to match what the exhaust sequence's callback
// passes. The total is the number of units in the player's progression.
void PostGameGuildChallengeContent::SetNumExhausted(int numExhausted, const std::vector<Rarity>&) {
    if (creatureWidget) {
        creatureWidget->SetNumExhaustedHeader(
            numExhausted, static_cast<int>(userProgression->userProgressionData.units.units.size()));
    }
}

void PostGameGuildChallengeContent::CountDownHp(const GameEndData& gameEndData, int enemyHpLeft, int damageDealt,
                                                float duration) {
    const int total =
        gameEndData.gameRoundValues.battleConfig != nullptr ? gameEndData.gameRoundValues.battleConfig->enemyMaxHp : 0;
    // The bar runs from the old loss to the new one: with 100 in all, 30 left and 50 dealt, from
    // 20 to 70.
    const int lost = total - enemyHpLeft - damageDealt;
    hpBar->SetProgress(static_cast<float>(lost), total, false, false);
    hpBar->CountUp(lost, lost + damageDealt, total, {}, {}, false, false, duration, 0);
    // The health left runs down from what the line-up had before the battle to what it has now.
    Ref<engine::Label> text = hpLeftProgressText;
    UIUtils::CountUp(*this, enemyHpLeft, enemyHpLeft + damageDealt, duration, 0, {},
                     [text, enemyHpLeft, damageDealt, total](float value) {
                         if (text) {
                             // The counter itself runs upwards, so its value is mirrored to make
                             // the text fall. With 30 left and 50 dealt it goes from 30 to 80, and
                             // 50 + 2 * 30 - value goes from 80 down to 30.
                             const int shown = TruncateToInt(static_cast<float>(damageDealt + 2 * enemyHpLeft) - value);
                             text->SetText(std::to_string(shown) + "/" + std::to_string(total));
                         }
                     },
                     {});
}

float PostGameGuildChallengeContent::CountUpOffensive(const GameEndData& gameEndData) {
    const int damage = FortificationLossOf(gameEndData, true);
    const float duration = FortificationDuration(damage);
    // The loss is counted as a negative number: a loss of 12 runs from 0 to -12 in 0.24 s, and the
    // gauge gets the same change and duration so that both move together.
    UIUtils::CountText(*yourOffensiveText, 0, -damage, duration, 0);
    yourOffensiveWidget->VisualizeChange(-damage, duration);
    return duration;
}

float PostGameGuildChallengeContent::CountUpDefensive(const GameEndData& gameEndData) {
    const int damage = FortificationLossOf(gameEndData, false);
    const float duration = FortificationDuration(damage);
    UIUtils::CountText(*opponentDefensiveText, 0, -damage, duration, 0);
    opponentDefensiveWidget->VisualizeChange(-damage, duration);
    return duration;
}

void PostGameGuildChallengeContent::ShowFortificationAfter(GuildChallengeFortificationElement& gauge, int loss) {
    // Without a loss the gauge already shows the right standing.
    if (loss <= 0) {
        return;
    }
    // The loss is taken off what the gauge reports as shown, which has to be the standing from
    // before the battle: 50 less 12 gives 38. A second call for the same battle would take it off
    // twice.
    GuildChallengeFortificationData after = gauge.ShownData();
    after.current -= loss;
    gauge.Show(after, closingParent, false);
}

float PostGameGuildChallengeContent::CountUpScore(const GameEndData& gameEndData, int enemyHpLeft) {
    const Encounter* encounter = gameEndData.gameRoundValues.encounter.get();
    const GuildChallengeEncounter* challenge = ChallengeOf(gameEndData);
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        encounter != nullptr
            ? userProgression->userProgressionData.liveEvents.GetLiveEvent(encounter->liveEventId, false)
            : nullptr;
    const GuildChallengeBoutData* bout =
        liveEvent != nullptr && liveEvent->guildChallenge != nullptr && challenge != nullptr
            ? liveEvent->guildChallenge->GetBoutDataForEncounterSetId(challenge->encounterSetId)
            : nullptr;
    // A bout is found only when there is a challenge, and a challenge comes from the encounter, so
    // the encounter is not null where it is dereferenced here.
    const GuildChallengeEncounterData* encounterData =
        bout != nullptr ? bout->GetEncounter(encounter->encounterIndex) : nullptr;
    if (encounterData == nullptr) {
        return 0;
    }
    // The gain is the score left before the match less the score still left at the enemy's present
    // health: 40 before and 25 now give 15, counted in 0.15 s. When nothing was gained, neither
    // count nor sound starts.
    const int gained = challenge->scoreLeftBeforeMatch - encounterData->GetTotalEncounterScoreLeftForHp(enemyHpLeft);
    if (gained <= 0) {
        return 0;
    }
    const float duration = ScoreDuration(gained);
    if (soundPlayer != nullptr && countUpSoundEvent != nullptr) {
        soundPlayer->PlaySoundEvent(countUpSoundEvent, nullptr, &GetNode(), false, false);
    }
    UIUtils::CountUp(
        *this, 0, gained, duration, 0, {},
        [text = scoreText](float value) {
            if (text) {
                text->SetText(std::to_string(TruncateToInt(value)));
            }
        },
        Bind(this, [this] {
            if (soundPlayer != nullptr) {
                if (countUpSoundEvent != nullptr) {
                    soundPlayer->StopSoundEvent(countUpSoundEvent);
                }
                if (countUpEndSoundEvent != nullptr) {
                    soundPlayer->PlaySoundEvent(countUpEndSoundEvent, false);
                }
            }
        }));
    return duration;
}

}  // namespace grix
