/*
 * Shows two guilds' scores as labels and a bar, either at once or as a count from the values the
 * player last saw. Each Show fills in names, icons and scores, then works out the bar's target and
 * compares it with the last-seen values. Those values live in the menus' shared state rather than
 * in the widget, and the running count writes its steps back there. Init and Init2 have to come
 * before Show, because the icons, the shared state and the measure of the lead are read during it.
 */
#include "features/guildchallenge/screens/GuildChallengeProgressWidget.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Rounding.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/guild/screens/GuildInfoSlideUp.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progression/HeadlessGlobals.h"
#include "progression/Loader.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {

namespace {

// Stands in for the ratio when the average is 0: scores of 300 and 200 give a lead of 500, 200 and
// 300 give -500, and equal scores give 0.
constexpr float kLeadWithoutAverage = 500;
constexpr float kCountDuration = 0.8f;
constexpr float kCountDelay = 0.6f;
constexpr float kDelayAfterLoading = 0.5f;
constexpr int kCheatScoreStep = 100;

}  // namespace

void GuildChallengeProgressWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, ownScoreText, enemyScoreText, ownNameText, enemyNameText, ownGuildIconContainer,
                enemyGuildIconContainer, ownWinIcon, opponentWinIcon, progressInterpolationCurve, progressBar,
                cheatButtons);
    GRIX_METHODS(archive, OnOpponentGuildInfoButtonClicked, Cheat_HandleOnLeftProgressIncrease,
                 Cheat_HandleOnRightProgressIncrease);
}

void GuildChallengeProgressWidget::Init(const MenuSetup& setup, MenuSystems& menus, bool animate) {
    menuSetup = &setup;
    menuSystems = &menus;
    animateScore = animate;
    if (cheatButtons) {
        // The globals may not exist here, and asking must not create them; without them or their
        // settings the buttons are hidden.
        const HeadlessGlobals* root = HeadlessGlobals::GetHeadlessDontCreate();
        cheatButtons->SetActive(root != nullptr && root->settings != nullptr && root->settings->IsCheatMode());
    }
}

// Only stores the value. A bar already shown keeps its fill until the next Show calculates it
// again.
void GuildChallengeProgressWidget::Init2(int average) {
    averageScoreToGetFromAnyBattle = average;
}

void GuildChallengeProgressWidget::Show(const GuildChallengeProgressionData& record) {
    // Kept for the info button. The overload taking separate values leaves this id as it was.
    opponentGuildId = record.opponentTeam.guildId;
    const bool isOwnTeamWinning = record.winningTeam.has_value() && *record.winningTeam == record.myTeamString;
    Show(record.ownTeam.displayName, record.ownTeam.icon, record.ownTeam.score, record.opponentTeam.displayName,
         record.opponentTeam.icon, record.opponentTeam.score, isOwnTeamWinning);
}

void GuildChallengeProgressWidget::Show(const std::string& ownDisplayName, const std::string& ownGuildIconId,
                                        int ownScore, const std::string& opponentDisplayName,
                                        const std::string& opponentGuildIconId, int opponentScore,
                                        bool isOwnTeamWinning) {
    RefreshPlayer(ownDisplayName, ownGuildIconId, ownScore, *ownScoreText, *ownGuildIconContainer, *ownNameText);
    RefreshPlayer(opponentDisplayName, opponentGuildIconId, opponentScore, *enemyScoreText, *enemyGuildIconContainer,
                  *enemyNameText);
    // Has to follow both RefreshPlayer calls: they write the present scores into the labels, and
    // an animated refresh then sets these back to the last-seen ones as the start of the count.
    RefreshScore(ownScore, opponentScore, isOwnTeamWinning);
}

void GuildChallengeProgressWidget::RefreshPlayer(const std::string& displayName, const std::string& guildIconId,
                                                 int score, engine::Label& scoreText, Node& guildIconContainer,
                                                 engine::Label& nameText) {
    // A guild's name is the players' own text: shown as it stands, never read as markup.
    if (displayName.empty()) {
        nameText.SetText(LocalizationUtil::GetString("ui/unknown"));
    } else {
        nameText.SetTextAsTyped(displayName);
    }
    scoreText.SetText(std::to_string(score));
    // Before Init there is no icon source, so the containers keep what they show.
    if (menuSetup != nullptr) {
        const AvatarEntry& icon = menuSetup->GetGuildIcon(guildIconId);
        UIUtils::SetAvatar(guildIconContainer, &icon);
    }
}

int GuildChallengeProgressWidget::CalculateRoundedProgress(int ownScore, int opponentScore) const {
    // Without line-ups to measure it by, a lead is taken as far as it goes, toward the guild ahead: a guild behind
    // keeps its sliver and a tie stands in the middle.
    const int difference = ownScore - opponentScore;
    // The casts keep the fraction: with an average of 200, scores of 500 and 200 give 300 / 200 =
    // 1.5, where integer division would give 1. The zero check also prevents a division by zero.
    const float lead = averageScoreToGetFromAnyBattle != 0
                           ? static_cast<float>(difference) / static_cast<float>(averageScoreToGetFromAnyBattle)
                           : static_cast<float>((difference > 0) - (difference < 0)) * kLeadWithoutAverage;
    // The curve turns the lead into a share of the bar, so a result of 0.75 becomes 7500 of 10000.
    const float progress = progressInterpolationCurve.Evaluate(lead) * static_cast<float>(maximumProgress);
    return TruncateToInt(RoundHalfEven(progress));
}

// Null until Init has run; callers check for that.
GuildChallengeMenuState* GuildChallengeProgressWidget::MenuState() const {
    return menuSystems != nullptr ? &menuSystems->states.guildChallenge : nullptr;
}

void GuildChallengeProgressWidget::RefreshScore(int ownScore, int opponentScore, bool isOwnTeamWinning) {
    // Stored before any return, since the delayed animation and the cheat steps read the target
    // from here.
    scoreProgress = {ownScore, opponentScore, CalculateRoundedProgress(ownScore, opponentScore), isOwnTeamWinning};
    GuildChallengeMenuState* state = MenuState();
    if (!animateScore || state == nullptr) {
        SetScoreToScoreProgress(scoreProgress);
        return;
    }
    // The first sight of a challenge animates nothing.
    if (!state->animateScore) {
        // This flag belongs to the shared state, unlike the widget's own member of the same name,
        // and marks that a starting score has been recorded.
        state->lastSeenScoreProgress = scoreProgress;
        state->animateScore = true;
    }
    // Older counts must end before the rewind, or they would go on writing to the labels and the
    // last-seen values. With 100 seen and 300 reached, the label returns to 100 and counts up from
    // there.
    StopCounterRoutines();
    SetScoreToScoreProgress(state->lastSeenScoreProgress);
    // On an inactive node nothing starts and the last-seen values stay, so a later Show can still
    // animate the difference.
    if (state->lastSeenScoreProgress.HasDifferentValues(scoreProgress) && GetNode().IsActiveInHierarchy()) {
        StartRoutine(AnimateAfterLoading(), "AnimateScore");
    }
}

engine::Routine GuildChallengeProgressWidget::AnimateAfterLoading() {
    // A count running behind the loading screen would be missed. StopCounterRoutines also cancels
    // this wait.
    co_await engine::Wait::Until([] { return !Loader::IsLoading(); });
    co_await engine::Wait::Seconds(kDelayAfterLoading);
    AnimateScore();
}

void GuildChallengeProgressWidget::SetScoreToScoreProgress(const ScoreProgress& progress) {
    progressBar->SetProgress(static_cast<float>(progress.roundedProgress), maximumProgress, false, false);
    ownScoreText->SetText(std::to_string(progress.ownScore));
    enemyScoreText->SetText(std::to_string(progress.opponentScore));
    SetWinIcons(progress);
}

void GuildChallengeProgressWidget::SetWinIcons(const ScoreProgress& progress) {
    // At 0 to 0 neither icon is shown, whatever the winning flag says.
    const bool anyScore = progress.ownScore > 0 || progress.opponentScore > 0;
    if (ownWinIcon) {
        ownWinIcon->SetActive(anyScore && progress.isOwnTeamWinning);
    }
    if (opponentWinIcon) {
        opponentWinIcon->SetActive(anyScore && !progress.isOwnTeamWinning);
    }
}

void GuildChallengeProgressWidget::AnimateScore() {
    GuildChallengeMenuState* state = MenuState();
    if (state == nullptr) {
        return;
    }
    // The last-seen values follow every step, so an interrupted count resumes where it stood.
    ScoreProgress& lastSeen = state->lastSeenScoreProgress;
    UIUtils::CountText(*ownScoreText, lastSeen.ownScore, scoreProgress.ownScore, kCountDuration, kCountDelay, {},
                       [state](int value) { state->lastSeenScoreProgress.ownScore = value; });
    UIUtils::CountText(*enemyScoreText, lastSeen.opponentScore, scoreProgress.opponentScore, kCountDuration,
                       kCountDelay, {}, [state](int value) { state->lastSeenScoreProgress.opponentScore = value; });
    // A copy, because the bar's end callback runs later, when another refresh may have replaced
    // the member.
    const ScoreProgress target = scoreProgress;
    progressBar->CountUp(lastSeen.roundedProgress, target.roundedProgress, maximumProgress, {},
                         Bind(this,
                              [this, state, target] {
                                  // The icons change only once the bar has arrived; until then
                                  // they show the last-seen leader.
                                  SetWinIcons(target);
                                  // Sets the exact target, as the steps below truncate: a fraction
                                  // of 0.43219 is stored as 4321.
                                  state->lastSeenScoreProgress.roundedProgress = target.roundedProgress;
                                  state->lastSeenScoreProgress.isOwnTeamWinning = target.isOwnTeamWinning;
                              }),
                         false, false, kCountDuration, kCountDelay, [state](float fraction) {
                             state->lastSeenScoreProgress.roundedProgress =
                                 TruncateToInt(fraction * static_cast<float>(maximumProgress));
                         });
}

void GuildChallengeProgressWidget::StopCounterRoutines() {
    // Ends the pending wait on the widget itself; the counts run on the bar and the labels, so
    // each of these is stopped separately.
    StopAllRoutines();
    progressBar->StopAllRoutines();
    ownScoreText->StopAllRoutines();
    enemyScoreText->StopAllRoutines();
}

void GuildChallengeProgressWidget::OnOpponentGuildInfoButtonClicked() {
    if (menuSystems == nullptr || opponentGuildId.empty()) {
        return;
    }
    if (GuildInfoSlideUp* slideUp = menuSystems->GetGuildInfoSlideUp()) {
        slideUp->Show(opponentGuildId, [] {});
    }
}

void GuildChallengeProgressWidget::Cheat_HandleOnLeftProgressIncrease() {
    // During a count the seen score lags behind the target, so the step builds on the larger one:
    // 140 seen on the way to 200 gives 300, not 240. Without animation the seen values don't move,
    // and the target carries the steps.
    const GuildChallengeMenuState* state = MenuState();
    const ScoreProgress seen = state != nullptr ? state->lastSeenScoreProgress : scoreProgress;
    const int own = std::max(seen.ownScore, scoreProgress.ownScore) + kCheatScoreStep;
    const int opponent = std::max(seen.opponentScore, scoreProgress.opponentScore);
    RefreshScore(own, opponent, own > opponent);
}

void GuildChallengeProgressWidget::Cheat_HandleOnRightProgressIncrease() {
    const GuildChallengeMenuState* state = MenuState();
    const ScoreProgress seen = state != nullptr ? state->lastSeenScoreProgress : scoreProgress;
    const int own = std::max(seen.ownScore, scoreProgress.ownScore);
    const int opponent = std::max(seen.opponentScore, scoreProgress.opponentScore) + kCheatScoreStep;
    // The comparison is strict, so a tie does not count as the own guild winning.
    RefreshScore(own, opponent, own > opponent);
}

}  // namespace grix
