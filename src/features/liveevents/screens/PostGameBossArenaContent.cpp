/*
 * Plays the boss arena's part of the post-game screen: header, boss health, score, best score and
 * the creatures that the battle exhausted. Show works out the result and sets the texts that do
 * not move, then starts PostGameSequence, which counts the numbers up step by step. Both read the
 * same GameEndData, whose BossArenaEncounter holds the best score and the exhaust states from
 * before the round. isSequenceRunning and the creature widget's own state together tell the
 * outside, through InSequence, whether something still plays. Init must come before Show, which
 * does nothing without a user progression.
 */
#include "features/liveevents/screens/PostGameBossArenaContent.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/postgame/screens/PostGameExhaustSequence.h"
#include "features/postgame/screens/PostGameLeaderboardWidget.h"
#include "features/units/screens/CollectionStatusWidget.h"
#include "presentation/effects/Effects.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/units/PostGameHelper.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {

namespace {

constexpr const char* kFireEffect = "SFX_Fire";
constexpr const char* kNewHighScoreEffect = "NewHighScore";
constexpr const char* kDefeatedTerm = "boss_arena/boss_defeated";
constexpr const char* kNewBestTerm = "events/event_festival_scoremode_postgame_highscore_new";
constexpr const char* kBestMissedTerm = "events/event_festival_scoremode_postgame_highscore_failed";
/// After the score, before the best score.
constexpr float kAfterScoreSeconds = 0.2f;
// Added to the best score's count, so the confetti has a moment before the exhaust strip starts.
constexpr float kAfterBestSeconds = 0.7f;
constexpr float kExhaustDelaySeconds = 1;

// Null when the round has no encounter or the encounter is not a boss arena one; Show relies on
// this to leave early.
const BossArenaEncounter* ArenaOf(const GameEndData& gameEndData) {
    const Encounter* encounter = gameEndData.gameRoundValues.encounter.get();
    return encounter != nullptr ? encounter->bossArenaEncounter.get() : nullptr;
}

// The score lives in the battle config's state, so an arena without a battle config counts as a
// score of 0.
int ScoreOf(const BossArenaEncounter& arena) {
    return arena.battleConfig != nullptr ? arena.battleConfig->state.currentScore : 0;
}

bool ScoreMode(const BossArenaEncounter& arena) {
    return arena.battleConfig != nullptr && arena.battleConfig->scoreMode;
}

}  // namespace

void PostGameBossArenaContent::DamageToLocalizedString::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minDamage, text);
}

void PostGameBossArenaContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, headerText, damageDealtText, subText, hpLeftProgressText, scoreText, highestScoreText,
                headerGlow, smallBossIconLocator, hpModeRoot, creatureWidgetLocator, gemLoot, currencyLoot, hpBar,
                effects, leaderboardWidget, countUpSoundEvent, countUpEndSoundEvent, headerStrings, subHeaderStrings);
}

void PostGameBossArenaContent::Init(UserProgression& newUserProgression, const MenuSetup& menuSetup,
                                    const GameConfig& newGameConfig, SoundPlayer* newSoundPlayer,
                                    MenuSystems& newMenuSystems) {
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    soundPlayer = newSoundPlayer;
    menuSystems = &newMenuSystems;
    // Created once: a second Init finds creatureWidget set and only passes it the new services.
    // Without a locator in the template there is no widget, and the later steps skip it.
    if (creatureWidgetLocator && !creatureWidget) {
        creatureWidget = RenderUtil::InstantiateBlueprint<CollectionStatusWidget>(
            menuSetup.bossArenaCreatureWidgetBlueprint.Get(), creatureWidgetLocator.Get());
    }
    if (creatureWidget) {
        creatureWidget->Init(newUserProgression, newGameConfig, newSoundPlayer);
    }
    if (leaderboardWidget) {
        leaderboardWidget->Init(&newUserProgression);
    }
}

std::pair<std::string, std::string> PostGameBossArenaContent::HeaderTerms(
    bool won, bool newBest, bool scoreMode, int damageDealt, const std::vector<DamageToLocalizedString>& headers,
    const std::vector<DamageToLocalizedString>& subHeaders) {
    // A win outranks a new best, so a victory with a record still gets the defeated header, though
    // its sub-header is empty. With neither, the header is empty and the sub-header says that the
    // best was missed.
    std::string header = won ? kDefeatedTerm : newBest ? kNewBestTerm : "";
    std::string subHeader = newBest ? "" : kBestMissedTerm;
    // Rows replace the terms above only in health mode, and they must be sorted by rising
    // minDamage, because the last match counts and not the largest. With rows at 0, 100 and 500, a
    // damage of 250 takes the row at 100. If no row is reached, the default term stays.
    if (!scoreMode) {
        // The last row whose damage is reached wins.
        for (const DamageToLocalizedString& row : headers) {
            if (row.minDamage <= damageDealt) {
                header = row.text;
            }
        }
        for (const DamageToLocalizedString& row : subHeaders) {
            if (row.minDamage <= damageDealt) {
                subHeader = row.text;
            }
        }
    }
    return {header, subHeader};
}

// Grows with the amount up to a cap, so a huge score does not hold the screen for long; an amount
// of 0 takes no time.
float PostGameBossArenaContent::CountSeconds(int amount) {
    return std::min(kMaxCountSeconds, static_cast<float>(amount) * kSecondsPerPoint);
}

void PostGameBossArenaContent::Show(std::shared_ptr<const GameEndData> gameEndData) {
    // Past this check the encounter and its arena are known to exist, so the code below and the
    // routine dereference them without asking again.
    const BossArenaEncounter* arena = gameEndData != nullptr ? ArenaOf(*gameEndData) : nullptr;
    if (arena == nullptr || userProgression == nullptr) {
        return;
    }
    isSequenceRunning = false;
    if (leaderboardWidget) {
        leaderboardWidget->Show(*gameEndData);
    }
    const bool scoreMode = ScoreMode(*arena);
    if (hpModeRoot) {
        hpModeRoot->SetActive(!scoreMode);
    }
    const int score = ScoreOf(*arena);
    // Equalling the best is not a new best: 80 against 80 counts as missed, 81 as new.
    // highestScore must therefore still be the value from before this round.
    const bool newBest = score > arena->highestScore;
    const bool won = gameEndData->IsVictory();
    const auto [header, subHeader] =
        HeaderTerms(won, newBest, scoreMode, gameEndData->damageDealtToEnemy, headerStrings, subHeaderStrings);
    if (headerText) {
        headerText->GetNode().SetActive(!header.empty());
        headerText->SetText(header.empty() ? std::string() : LocalizationUtil::GetString(header));
    }
    if (headerGlow) {
        headerGlow->SetEnabled(!header.empty());
    }
    if (subText) {
        subText->GetNode().SetActive(!subHeader.empty());
        subText->SetText(subHeader.empty() ? std::string() : LocalizationUtil::GetString(subHeader));
    }
    // Started as stoppable because it burns on until OnClose stops it by the same name.
    if (effects) {
        effects->PlayEffectStoppable(kFireEffect);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnBossArenaPostGameScreen(won, newBest, arena->highestScore);
    }
    const Encounter& encounter = *gameEndData->gameRoundValues.encounter;
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgression->userProgressionData.liveEvents.GetLiveEvent(encounter.liveEventId, false);
    // The strip is shown only for an event that exhausts units; otherwise it is switched off, as
    // an earlier Show may have left it on.
    if (creatureWidget) {
        creatureWidget->GetNode().SetActive(liveEvent != nullptr && liveEvent->GetUnitExhaustionConfig() != nullptr);
    }
    // Set before the routine starts, so InSequence is already true when Show returns and nobody
    // moves on during the first frame's wait.
    isSequenceRunning = true;
    StartRoutine(PostGameSequence(std::move(gameEndData)));
}

// The pointer is taken by value, so the coroutine owns a share of the data and the references into
// it stay valid across the waits.
engine::Routine PostGameBossArenaContent::PostGameSequence(std::shared_ptr<const GameEndData> gameEndData) {
    co_await engine::Wait::NextFrame();
    const Encounter& encounter = *gameEndData->gameRoundValues.encounter;
    const BossArenaEncounter& arena = *encounter.bossArenaEncounter;
    UserProgressionData& player = userProgression->userProgressionData;
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        player.liveEvents.GetLiveEvent(encounter.liveEventId, false);
    const bool exhausts = liveEvent != nullptr && liveEvent->GetUnitExhaustionConfig() != nullptr;

    // The creatures that the battle exhausted, before the strip plays them.
    CreatureExhaustStates after;
    const int numExhausted = arena.numExhaustedBeforeRound;
    if (liveEvent != nullptr) {
        after = PostGameHelper::GetCreatureExhaustStates(encounter.playerUnitTypes, liveEvent.get(), player);
        const std::vector<Rarity> rarities = encounter.HasLineupRestrictions()
                                                 ? encounter.simpleLineupRestriction.eligibleUnitRarities
                                                 : std::vector<Rarity>{};
        // Begins with the count from before the round. The exhaust sequence at the end raises it
        // through the callback that it is given.
        SetNumExhausted(numExhausted, rarities);
        if (creatureWidget) {
            // Gets the units that are exhausted now and, apart from them, those that became so in
            // this battle, found by comparing the states before and after.
            creatureWidget->Refresh(
                liveEvent->GetExhaustedUnitsNow().value_or(std::vector<std::string>{}),
                PostGameHelper::GetUnitsThatBecameExhausted(arena.playerUnitsExhaustStateBeforeMatch, after), {},
                nullptr);
        }
    }

    if (damageDealtText) {
        damageDealtText->SetText("0");
    }
    scoreText->SetText("0");
    // Shows the old best first; it is counted up later if the score beats it.
    highestScoreText->SetText(std::to_string(arena.highestScore));
    const int hpLeft = std::max(0, gameEndData->enemyHpLeft);
    const int damage = gameEndData->damageDealtToEnemy;
    const BattleConfig* battleConfig = gameEndData->gameRoundValues.battleConfig.get();
    const int total = battleConfig != nullptr ? battleConfig->enemyMaxHp : 0;
    // The damage that the boss had taken before this battle. With 1000 health in all, 300 left and
    // 200 dealt now, it is 1000 - 300 - 200 = 500.
    const int startDamage = total - hpLeft - damage;
    const bool scoreMode = ScoreMode(arena);
    if (!scoreMode) {
        // Bar and text start from the state before the battle: in the example above, the bar at
        // 500 and the text at 500/1000.
        if (hpBar) {
            hpBar->SetProgress(static_cast<float>(startDamage), total, false, false);
        }
        if (hpLeftProgressText) {
            hpLeftProgressText->SetText(std::to_string(hpLeft + damage) + "/" + std::to_string(total));
        }
        if (damageDealtText) {
            damageDealtText->SetText(std::to_string(damage));
        }
        if (smallBossIconLocator && encounter.level != nullptr) {
            // Show can run again on the same content, so the icon from the last time is removed
            // before a new one is added.
            RenderUtil::DestroyChildren(smallBossIconLocator.Get(), true);
            RenderUtil::InstantiateBlueprint(encounter.level->festivalBossIconBlueprintReference,
                                             GrixAssets::GroupFor(false), smallBossIconLocator.Get());
        }
    }
    co_await engine::Wait::Seconds(kStepPause);

    if (!scoreMode) {
        // The health shown falls from what the boss had before the battle to what it has left.
        const float duration = CountSeconds(damage);
        if (hpBar) {
            hpBar->CountUp(startDamage, startDamage + damage, total, {}, {}, false, false, duration, 0);
        }
        if (hpLeftProgressText) {
            // The counter runs upwards, from hpLeft to hpLeft + damage, while the text has to
            // fall, so the callback mirrors the value. With 300 left and 200 dealt, the value 300
            // shows 200 + 600 - 300 = 500, and the value 500 shows 300.
            UIUtils::CountUp(
                *this, hpLeft, hpLeft + damage, duration, 0, [] {},
                [text = hpLeftProgressText, damage, hpLeft, total](float value) {
                    if (text) {
                        const int shown = static_cast<int>(static_cast<float>(damage + 2 * hpLeft) - value);
                        text->SetText(std::to_string(shown) + "/" + std::to_string(total));
                    }
                },
                [] {});
        }
        // Waits a fixed pause and not the count's duration, so the score step does not depend on
        // the health count having ended.
        co_await engine::Wait::Seconds(kStepPause);
    }

    const int score = ScoreOf(arena);
    const float scoreSeconds = CountSeconds(score);
    CountUpText(*scoreText, 0, score, scoreSeconds);
    // Outlasts the score's count, so that its sound is stopped before the best score starts the
    // same sound again.
    co_await engine::Wait::Seconds(scoreSeconds + kAfterScoreSeconds);

    if (arena.highestScore < score) {
        // A first score is celebrated only if it killed the boss in health mode. Going from 0 to
        // 40 with the boss alive counts up quietly, while 40 to 55 gets the effect and confetti.
        const bool celebrate = arena.highestScore > 0 || (!scoreMode && hpLeft == 0);
        PlayCountUpSound();
        // Counts from the old best and not from zero, so the player sees by how much it rose.
        UIUtils::CountUp(
            *this, arena.highestScore, score, kBestScoreSeconds, 0, [] {},
            [text = highestScoreText](float value) {
                if (text) {
                    text->SetText(std::to_string(static_cast<int>(value)));
                }
            },
            Bind(this, [this, celebrate] {
                StopCountUpSound();
                if (celebrate) {
                    if (effects) {
                        effects->PlayEffect(kNewHighScoreEffect);
                    }
                    if (soundPlayer != nullptr) {
                        soundPlayer->OnBossArenaConfetti();
                    }
                }
            }));
        co_await engine::Wait::Seconds(kBestScoreSeconds + kAfterBestSeconds);
    }

    if (exhausts && creatureWidget && menuSystems != nullptr) {
        std::vector<std::string> creatures;
        // Null entries in the line-up are skipped, so this list can be shorter than
        // playerUnitTypes.
        for (const UnitTypeConfig* unit : encounter.playerUnitTypes) {
            if (unit != nullptr) {
                creatures.push_back(unit->id);
            }
        }
        PostGameHelper::PlayCreatureExhaustSequence(
            *creatureWidget, gameEndData, creatures, arena.playerUnitsExhaustStateBeforeMatch, after, numExhausted,
            *menuSystems,
            Bind(this, [this](int count, const std::vector<Rarity>& rarities) { SetNumExhausted(count, rarities); }),
            kExhaustDelaySeconds);
    }
    // The exhaust strip may still be playing in the widget at this point; InSequence covers that
    // by asking the widget too.
    isSequenceRunning = false;
}

// Starts the counting sound and stops it in the end callback, so callers must not let two counts
// overlap: both use the one sound event.
void PostGameBossArenaContent::CountUpText(engine::Label& text, int from, int to, float duration) {
    PlayCountUpSound();
    UIUtils::CountUp(
        *this, from, to, duration, 0, [] {},
        [label = Ref<engine::Label>(&text)](float value) {
            if (label) {
                label->SetText(std::to_string(static_cast<int>(value)));
            }
        },
        Bind(this, [this] { StopCountUpSound(); }));
}

void PostGameBossArenaContent::PlayCountUpSound() {
    if (soundPlayer != nullptr && countUpSoundEvent != nullptr) {
        soundPlayer->PlaySoundEvent(countUpSoundEvent, nullptr, &GetNode(), false, false);
    }
}

void PostGameBossArenaContent::StopCountUpSound() {
    if (soundPlayer == nullptr) {
        return;
    }
    // The two events are independent: a template may set a counting sound, an end sound, both or
    // neither.
    if (countUpSoundEvent != nullptr) {
        soundPlayer->StopSoundEvent(countUpSoundEvent);
    }
    if (countUpEndSoundEvent != nullptr) {
        soundPlayer->PlaySoundEvent(countUpEndSoundEvent, false);
    }
}

void PostGameBossArenaContent::OnEncounterCompletedWithResponse(
    const Encounter& encounter, const EncounterEndData& encounterEndData,
    const std::optional<CompleteEncounterResponse>& response) {
    if (leaderboardWidget) {
        leaderboardWidget->OnEncounterCompletedWithResponse(encounter, encounterEndData, response);
    }
}

bool PostGameBossArenaContent::InSequence() const {
    return isSequenceRunning || (creatureWidget && creatureWidget->IsInExhaustSequence());
}

// Lets the widget go on with its exhaust sequence; the score counts are not played again.
void PostGameBossArenaContent::ReShow() {
    if (creatureWidget) {
        creatureWidget->ContinueExcludeSequence();
    }
}

void PostGameBossArenaContent::OnClose() {
    if (effects) {
        effects->StopEffect(kFireEffect);
    }
    // Stops the loop directly and not through StopCountUpSound, which would also play the end
    // sound on a screen that is closing.
    if (soundPlayer != nullptr && countUpSoundEvent != nullptr) {
        soundPlayer->StopSoundEvent(countUpSoundEvent);
    }
    // The stopped sequence can no longer reach its own last line, so the flag is cleared here;
    // otherwise InSequence would stay true.
    StopAllRoutines();
    isSequenceRunning = false;
}

void PostGameBossArenaContent::OnDisable() {
    // A sequence stopped with its node cannot end by itself.
    isSequenceRunning = false;
}

// Writes the header as exhausted units against the unlocked units of the given rarities. The total
// is worked out anew on each call, so it follows the rarities that the caller passes.
void PostGameBossArenaContent::SetNumExhausted(int numExhausted, const std::vector<Rarity>& rarities) {
    if (!creatureWidget || gameConfig == nullptr || userProgression == nullptr) {
        return;
    }
    const int total = static_cast<int>(
        UnitUtils::GetUnlockedUnitsForRarities(rarities, *gameConfig, userProgression->userProgressionData).size());
    creatureWidget->SetNumExhaustedHeader(numExhausted, total);
}

}  // namespace grix
