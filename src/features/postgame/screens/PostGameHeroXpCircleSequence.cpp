/*
 * Runs the experience count as a coroutine: MainSequence fades the overlay in, awaits CountUp,
 * holds the result for a moment and fades out. Init must come before Show, because Show uses the
 * fast-forward controller and the menu systems stored there. Show resets the state and starts the
 * routine, and IsDone tells callers when it has ended. CountUp works through the gain one level at
 * a time, with CalculateXp setting up each level. Meanwhile OnFrame keeps the group over the
 * followed node until the first level-up and handles the skip input.
 */
#include "features/postgame/screens/PostGameHeroXpCircleSequence.h"

#include <algorithm>
#include <memory>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/input/Input.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/units/screens/UnitProgressBar.h"
#include "presentation/effects/Effects.h"
#include "presentation/sound/SoundPlayer.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/animation/FastForwardController.h"
#include "ui/widgets/utils/WaitInstructions.h"

namespace grix {

namespace {

using engine::Wait;

/// Of the alpha, each second of the fades.
constexpr float kFadeSpeed = 2.2f;
// How long the finished count stays fully visible before it fades.
constexpr float kFadeoutDelaySeconds = 1;
constexpr float kStartDelaySeconds = 0.2f;
// The time for one stretch of counting within a level, however much experience it covers, so large
// gains count faster.
constexpr float kLevelCountSeconds = 1;
constexpr float kLevelUpPauseSeconds = 1;

}  // namespace

// Both are defined here, where FastForwardController is a complete type; the header only declares
// it, and the unique_ptr member needs the full type to destroy it.
PostGameHeroXpCircleSequence::PostGameHeroXpCircleSequence() = default;
PostGameHeroXpCircleSequence::~PostGameHeroXpCircleSequence() = default;

void PostGameHeroXpCircleSequence::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, canvasGroup, skipButton, effects, xpProgressImage, xpLevelText, xpText, xpGroup, progressBar,
                maxLevelGroup);
    GRIX_METHODS(archive, OnSkip);
}

void PostGameHeroXpCircleSequence::Init(MenuSystems& registry, const GameConfig& config, Settings* newSettings,
                                        std::string newSuffixTerm) {
    fastForwardController = std::make_unique<FastForwardController>([] {}, [] {});
    menuSystems = &registry;
    gameConfig = &config;
    settings = newSettings;
    suffixTerm = std::move(newSuffixTerm);
    if (skipButton) {
        skipButton->SetActive(false);
    }
    progressBar->Init(LocalizationUtil::GetString(suffixTerm));
    // The count is written once, under the ring.
    if (progressBar->progressText) {
        progressBar->progressText->GetNode().SetActive(false);
    }
}

// The last level is one less than the number of table entries: with 10 entries, level 9 is the
// maximum and level 8 is not. Before the first Show there is no table and the answer is false.
bool PostGameHeroXpCircleSequence::IsMaxLevel(int level) const {
    return levelXpTable != nullptr && static_cast<int>(levelXpTable->levelXp.size()) == level + 1;
}

void PostGameHeroXpCircleSequence::Show(int xpBefore, int gained, int levelBefore, const LevelXpTable& table,
                                        const Node* follow, const engine::Camera* camera, BoolFunction levelUp,
                                        Vector3 offset, bool levelUpWhenDoneIfNoLevelUp) {
    // The table is kept as a pointer and read again at each level-up, so it must outlive the
    // count. It is set first because IsMaxLevel below reads it.
    levelXpTable = &table;
    onLevelUpWhenDoneIfNoLevelUp = levelUpWhenDoneIfNoLevelUp;
    uiCamera = camera;
    followTransform = follow;
    xpGained = gained;
    fixedOffset = offset;
    onLevelUp = std::move(levelUp);
    // At the last level there is nothing to count: the sequence is done at once, no routine starts
    // and onLevelUp is not called.
    if (IsMaxLevel(levelBefore)) {
        GetNode().SetActive(false);
        isDone = true;
        return;
    }
    GetNode().SetActive(true);
    menuSystems->modalManager.Add(*this, std::string(kTrackingId), 0, false, ModalGroup::SlideUps);
    isDone = false;
    fadeoutDelay = kFadeoutDelaySeconds;
    // Must be set before CalculateXp, which looks up the level's length by it.
    visibleLevel = levelBefore;
    maxLevelGroup->SetActive(false);
    // Clears a skip left over from an earlier run, which would otherwise rush this one.
    fastForwardController->StopFastForwarding();
    CalculateXp(xpBefore, xpGained);
    fadeAlpha = 0;
    canvasGroup->SetAlpha(fadeAlpha);
    // Places the group over the followed node right away, rather than leaving it at its old place
    // until the next frame.
    OnFrame();
    StartRoutine(MainSequence());
}

// Sets up one level. The target is measured from the start of visibleLevel and may lie beyond its
// end: 80 experience plus a gain of 150 gives a target of 230 even if the level takes 100. CountUp
// splits that up.
void PostGameHeroXpCircleSequence::CalculateXp(int preXp, int addedXp) {
    currentXp = static_cast<float>(preXp);
    startXp = preXp;
    targetXp = preXp + addedXp;
    levelXp = levelXpTable->GetXpFromStartToEndOfLevel(visibleLevel);
    // A level of zero length shows a full ring, which avoids dividing by zero.
    xpProgressImage->SetFillAmount(levelXp > 0 ? static_cast<float>(startXp) / static_cast<float>(levelXp) : 1.0f);
    xpLevelText->SetText(std::to_string(visibleLevel));
    progressBar->SetProgress(static_cast<float>(startXp), levelXp, true);
    ShowXpText(startXp, levelXp);
}

void PostGameHeroXpCircleSequence::ShowXpText(int current, int end) {
    xpText->SetText(LocalizationUtil::GetString2("term:ui/progress")
                        .Replace("current_value", current)
                        .Replace("end_value", end)
                        .Replace("item_name", LocalizationUtil::GetString(suffixTerm))
                        .ToString());
}

bool PostGameHeroXpCircleSequence::FastForwarding() {
    return fastForwardController && fastForwardController->IsFastForwarding();
}

void PostGameHeroXpCircleSequence::OnSkip() {
    fastForwardController->FastForward();
}

// The effects are optional; without them the count runs just the same.
void PostGameHeroXpCircleSequence::PlayEffect(std::string_view name, bool loop) {
    if (!effects) {
        return;
    }
    if (loop) {
        effects->PlayEffectSingleton(name);
    } else {
        effects->PlayEffect(name);
    }
}

void PostGameHeroXpCircleSequence::StopEffect(std::string_view name) {
    if (effects) {
        effects->StopEffect(name);
    }
}

engine::Routine PostGameHeroXpCircleSequence::MainSequence() {
    while (fadeAlpha < 1) {
        // Fast-forwarding jumps straight to the end value, and the wait below is then passed over,
        // so a skipped fade costs no frame. The delay and the fade-out work the same way.
        fadeAlpha = FastForwarding() ? 1 : std::clamp(fadeAlpha + kFadeSpeed * engine::Time::Delta(), 0.0f, 1.0f);
        canvasGroup->SetAlpha(fadeAlpha);
        if (fadeAlpha < 1) {
            co_await Wait::NextFrame();
        }
    }
    co_await CountUp();
    co_await Wait::NextFrame();
    // A skip during the count ends with the count, so the result still stays up for its delay
    // unless the player skips again.
    fastForwardController->StopFastForwarding();
    while (fadeoutDelay > 0) {
        fadeoutDelay = FastForwarding() ? 0 : fadeoutDelay - engine::Time::Delta();
        if (fadeoutDelay > 0) {
            co_await Wait::NextFrame();
        }
    }
    while (fadeAlpha > 0) {
        fadeAlpha = FastForwarding() ? 0 : std::clamp(fadeAlpha - kFadeSpeed * engine::Time::Delta(), 0.0f, 1.0f);
        canvasGroup->SetAlpha(fadeAlpha);
        if (fadeAlpha > 0) {
            co_await Wait::NextFrame();
        }
    }
    // Set before the node is switched off, so the end is already recorded whatever deactivation
    // does to this routine.
    isDone = true;
    GetNode().SetActive(false);
}

// Each pass of the loop fills the current level up to its end or to the target, whichever comes
// first. Take 80 of 100 with a gain of 150 and a next level of 200. The first pass runs from 80 to
// 100 and levels up, and 230 - 100 leaves 130. The second runs from 0 to 130 of 200 and ends the
// loop.
engine::Routine PostGameHeroXpCircleSequence::CountUp() {
    co_await WaitForSecondsSkippable(kStartDelaySeconds, *fastForwardController);
    PlayEffect(kTickEffect, true);
    int segmentTarget = targetXp;
    // With a gain of zero the loop below never runs, so a caller that asked for it gets its
    // onLevelUp call here.
    if (currentXp >= static_cast<float>(targetXp) && onLevelUpWhenDoneIfNoLevelUp && onLevelUp) {
        onLevelUp(FastForwarding());
    }
    while (currentXp < static_cast<float>(targetXp)) {
        // Reaching the end exactly counts as a level-up: 80 plus 20 of 100 levels up, and the next
        // level then starts and stays at 0.
        const bool levelUp = segmentTarget >= levelXp;
        const int segmentEnd = std::min(segmentTarget, levelXp);
        // The bar may call back after this routine has gone with the node.
        const auto counted = std::make_shared<bool>(false);
        progressBar->IncreaseShardCount(static_cast<int>(currentXp), segmentEnd, levelXp, kLevelCountSeconds, 0,
                                        fastForwardController.get(), {}, [counted] { *counted = true; });
        const float from = currentXp;
        float elapsed = 0;
        while (!*counted) {
            // The ring and the number follow the bar.
            elapsed += engine::Time::Delta();
            // The shown value moves evenly from the start of the stretch: halfway from 80 to 100
            // it is 90. When skipped it jumps to the end, but the loop still waits for the bar to
            // report back.
            const float share = FastForwarding() ? 1 : std::clamp(elapsed / kLevelCountSeconds, 0.0f, 1.0f);
            const float shown = from + share * (static_cast<float>(segmentEnd) - from);
            xpProgressImage->SetFillAmount(levelXp > 0 ? shown / static_cast<float>(levelXp) : 1.0f);
            ShowXpText(static_cast<int>(shown), levelXp);
            co_await Wait::NextFrame();
        }
        // The bar decides when the stretch is over, perhaps before the ring's own clock has
        // reached 1, so the exact end value is written here.
        currentXp = static_cast<float>(segmentEnd);
        xpProgressImage->SetFillAmount(levelXp > 0 ? currentXp / static_cast<float>(levelXp) : 1.0f);
        ShowXpText(segmentEnd, levelXp);
        if (!levelUp) {
            // Without a level-up the stretch ended at the target, so the loop condition now fails
            // and the count is over.
            continue;
        }
        // Called before the pause, while visibleLevel and the number in the circle still show the
        // old level.
        if (onLevelUp) {
            onLevelUp(FastForwarding());
        }
        followTransform = nullptr;  // the group stays where it is
        StopEffect(kTickEffect);
        PlayEffect(kTickEndEffect, false);
        co_await WaitForSecondsSkippable(kLevelUpPauseSeconds, *fastForwardController);
        // A skip reaches only to the end of this pause; the next level counts at normal speed
        // until the player skips again.
        fastForwardController->StopFastForwarding();
        ++visibleLevel;
        xpLevelText->SetText(std::to_string(visibleLevel));
        PlayEffect(kLevelUpEffect, false);
        if (menuSystems->services.soundPlayer != nullptr) {
            menuSystems->services.soundPlayer->OnHeroLevelUp();
        }
        // At the last level any experience left over is dropped. The ring stays full, the text
        // reads 0 of 0, and the loop ends before CalculateXp could set up another level.
        if (IsMaxLevel(visibleLevel)) {
            currentXp = 0;
            targetXp = 0;
            xpProgressImage->SetFillAmount(1);
            ShowXpText(0, 0);
            maxLevelGroup->SetActive(true);
            break;
        }
        PlayEffect(kTickEffect, true);
        // What is left of the gain once the level just finished is paid for, each further level alike.
        const int remainder = targetXp - levelXp;
        CalculateXp(0, remainder);
        segmentTarget = targetXp;
    }
    StopEffect(kTickEffect);
    PlayEffect(kTickEndEffect, false);
}

void PostGameHeroXpCircleSequence::OnFrame() {
    if (uiCamera != nullptr && followTransform != nullptr) {
        if (const engine::Camera* gameCamera = RenderUtil::GetGameCamera(true)) {
            // The node is in the game world and the group in the interface, each with its own
            // camera, so the position goes through screen space from one to the other.
            const Vector3 screen = gameCamera->WorldToScreenPoint(followTransform->Position());
            Vector3 world = uiCamera->ScreenToWorldPoint(screen);
            // The group keeps its own depth, since the one that comes out of the conversion
            // belongs to the game camera's view.
            world.z = xpGroup->Position().z;
            xpGroup->SetPosition(world);
            // The position is set afresh just above in each frame, so the offset does not add up
            // over time.
            xpGroup->SetLocalPosition(xpGroup->LocalPosition() + fixedOffset);
        }
    }
    // The skip button and the Escape key work only in cheat mode; without settings it counts as
    // off.
    const bool cheats = settings != nullptr && settings->IsCheatMode();
    if (skipButton) {
        skipButton->SetActive(cheats);
    }
    if (cheats && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        OnSkip();
    }
}

}  // namespace grix
