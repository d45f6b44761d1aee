/*
 * Draws one boss card of the festival arena, with its bonus level cards and boosted creature, and
 * plays the steps that show what a battle changed. Setup compares the last played record with the
 * current boss: it may draw the older state first and leaves the differences as pending
 * transitions and an uncounted score. The Try methods then play these one by one. Two of them take
 * the view semaphore and release it when their animation ends, while TryUnlock reports through a
 * callback. Init must come before Setup, and Setup before any redraw or replay step, because the
 * helpers read the cached boss without checking it.
 */
#include "features/liveevents/screens/festival/FestivalBossArenaOverviewElement.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/levels/Level.h"
#include "content/catalogue/Universe.h"
#include "content/lineups/LineupRestriction.h"
#include "content/loot/Reward.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/liveevents/screens/festival/FestivalBossArenaPanelIcon.h"
#include "presentation/effects/Effects.h"
#include "progress/UserProgressionData.h"
#include "progress/events/FestivalBossArenaDataParser.h"
#include "progress/events/FestivalBossArenaPhaseViewData.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuStates.h"
#include "ui/widgets/TextBehaviours.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/rewards/RewardContainer.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

/// The stored record and the current one are parsed apart from each other, so a level is known by its rarity and
/// its encounter, never by its address.
bool IsSameLevel(const FestivalLevelViewData* stored, const FestivalLevelViewData* current) {
    // Two missing levels count as the same, but a level on one side only counts as a change. A
    // boss that gains or loses its active level is therefore seen as having moved on.
    if (stored == nullptr || current == nullptr) {
        return stored == current;
    }
    // A level without an hpEncounter gets an empty id, so two such levels of equal rarity still
    // match. The view points into the encounter's own string and must not outlive the level.
    const auto encounterId = [](const FestivalLevelViewData& level) {
        return level.hpEncounter != nullptr ? std::string_view(level.hpEncounter->encounterId) : std::string_view();
    };
    return stored->rarity == current->rarity && encounterId(*stored) == encounterId(*current);
}

constexpr const char* kCountUpSound = "SFX_CountUp";
constexpr std::string_view kFightTerm = "events/event_festival_fight";
constexpr std::string_view kPlayTerm = "events/event_festival_play";
constexpr const char* kCountUpEndSound = "SFX_CountUp_End";
constexpr float kBonusCountUpDelay = 1;
// The bonus count-up lasts 0.075 s per point until the two-second cap: 10 points take 0.75 s, 26
// points 1.95 s, and from 27 points on it stays at 2 s. The one-second delay is passed separately
// and is not part of this figure.
constexpr float kBonusCountUpSecondsPerPoint = 0.075F;
constexpr float kBonusCountUpMaxSeconds = 2;

std::string ScoreText(int score) {
    StringReplaceParameters parameters;
    parameters.AddParameter("score", std::to_string(score));
    return LocalizationUtil::GetString("events/event_festival_score", parameters);
}

// Calls the setter just when the state differs, so the update methods can be run repeatedly
// without touching a button that is already right.
void SetInteractable(engine::Button& button, bool interactable) {
    if (button.IsInteractable() != interactable) {
        button.SetInteractable(interactable);
    }
}

}  // namespace

// The boosted creature

void BoostedCreatureWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, content, childrenRoot);
}

void BoostedCreatureWidget::Init(const MenuSetup& setup, const Universe* catalogue) {
    menuSetup = &setup;
    universe = catalogue;
}

// Replaces whatever creature was shown before. Init has to supply menuSetup first, since the
// blueprint for the view comes from there.
void BoostedCreatureWidget::Setup(const UnitTypeConfig* boostedCreature, const std::string& assetBundleGroup) {
    content->SetActive(boostedCreature != nullptr);
    // Old children go before the early return, so passing null also clears the previous creature
    // instead of merely hiding it.
    RenderUtil::DestroyChildren(childrenRoot.Get());
    if (boostedCreature == nullptr || menuSetup == nullptr) {
        return;
    }
    if (auto* view = RenderUtil::InstantiateBlueprint<MenuUnitView>(menuSetup->boostedCreatureBlueprint.Get(),
                                                                    childrenRoot.Get())) {
        view->GetNode().SetActive(true);
        // The model comes after the stack sorted the screen, so it takes the sorting of the canvas it stands on;
        // it would be drawn behind the screen's panels otherwise.
        view->Init(universe != nullptr ? universe->GetUnit(boostedCreature->id) : nullptr, assetBundleGroup, false,
                   false, Bind(view, [view] { UIUtils::InheritSortingLayer(view->GetNode(), true); }));
    }
}

// A bonus level

void FestivalBossArenaBonusLevel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, scoreText, nameText, goButton, lockedGroup, boostedCreatureWidget, animation);
    GRIX_METHODS(archive, OnGoButtonPressed);
}

void FestivalBossArenaBonusLevel::Setup(const FestivalBonusLevelViewData& data, const MenuSetup& menuSetup,
                                        const Universe* universe, const UserProgressionData& userProgressionData,
                                        OnPlay play, const std::string& assetBundleGroup) {
    // The card keeps its own copy of the data: OnGoButtonPressed later reads the encounter from
    // it, and IncreaseScore raises the score in it without changing the boss's record.
    bonusLevelData = data;
    onPlay = std::move(play);
    if (auto* caption = goButton->GetNode().GetComponentInChildren<engine::Label>(true)) {
        Localize::Of(*caption).SetTerm(kPlayTerm);
    }
    scoreText->SetText(ScoreText(data.score));
    nameText->SetText(data.name);
    // Reset on each Setup, so a level without an encounter ends up not meeting the restrictions.
    // The result has to be settled before the IsPlayable() calls below, which set the lock overlay
    // and the button.
    meetsRestrictions = false;
    if (data.encounter != nullptr) {
        const LineupRestriction restriction =
            LineupRestriction::Create(data.encounter->lineupRestrictionsCache, "FestivalBossArenaBonusLevel.Setup");
        meetsRestrictions = LineupRestrictionExtension::MeetsUnitRequirements(restriction, userProgressionData.units);
    }
    lockedGroup->SetActive(!IsPlayable());
    goButton->SetInteractable(IsPlayable());
    if (boostedCreatureWidget) {
        boostedCreatureWidget->Init(menuSetup, universe);
        // Of several boosted creatures just the first is displayed; an empty list passes null,
        // which hides the widget's content.
        boostedCreatureWidget->Setup(data.boostedCreatures.empty() ? nullptr : data.boostedCreatures.front(),
                                     assetBundleGroup);
    }
}

void FestivalBossArenaBonusLevel::OnGoButtonPressed() {
    if (onPlay && bonusLevelData.encounter != nullptr) {
        onPlay(bonusLevelData.encounter);
    }
}

void FestivalBossArenaBonusLevel::UpdateButtonInteractablility(const ViewSemaphore& viewSemaphore) {
    // A locked semaphore means that a replay step is running, so even a playable level cannot be
    // started until the step is over.
    SetInteractable(*goButton, !viewSemaphore.IsLocked() && IsPlayable());
}

// Waits for the given duration, not for the end of the clip. A card without an animation therefore
// takes the same time, and the cards after it keep their rhythm.
engine::Routine FestivalBossArenaBonusLevel::SlideIn(float duration) {
    if (animation) {
        animation->Play();
    }
    co_await engine::Wait::Seconds(duration);
}

void FestivalBossArenaBonusLevel::IncreaseScore(int addScore) {
    // The old score is kept before the addition as the start of the count. With a score of 40 and
    // 10 added, the stored score is 50 at once while the text runs from 40 to 50.
    const int from = bonusLevelData.score;
    bonusLevelData.score += addScore;
    const float duration =
        std::min(kBonusCountUpMaxSeconds, static_cast<float>(addScore) * kBonusCountUpSecondsPerPoint);
    UIUtils::CountUpText(*scoreText, from, bonusLevelData.score, duration, kBonusCountUpDelay);
}

// The bonus levels of a boss

void FestivalBossArenaBonusLevelContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, levelRoot, bonusLevelTemplate, teaser, header, slideDuration);
}

void FestivalBossArenaBonusLevelContent::Init(const MenuSetup& setup, const Universe* catalogue,
                                              const UserProgressionData& player, const Settings* newSettings,
                                              FestivalBossArenaBonusLevel::OnPlay play, const std::string& group) {
    menuSetup = &setup;
    universe = catalogue;
    userProgressionData = &player;
    settings = newSettings;
    onPlay = std::move(play);
    assetBundleGroup = group;
    // The template stays in the scene as the source for the cards; SetupBonusLevels switches each
    // copy on by itself.
    bonusLevelTemplate->SetActive(false);
}

// Rebuilds the bonus cards and decides whether they show at once, stay behind the teaser, or wait
// behind it for SlideBonusLevels. The decision rests on the boss seen in the previous call, so the
// order of calls matters.
void FestivalBossArenaBonusLevelContent::SetupBonusLevels(const std::shared_ptr<const FestivalBossViewData>& boss) {
    // A boss is recognised by its name. For another boss the remembered state is dropped, as its
    // locked levels would otherwise make the new boss's open ones look freshly unlocked.
    if (cachedFestivalBossViewData != nullptr && boss != nullptr && cachedFestivalBossViewData->name != boss->name) {
        cachedFestivalBossViewData = nullptr;
    }
    RenderUtil::DestroyChildren(levelRoot.Get());
    bonusLevels.clear();
    const bool hasBonusLevels = boss != nullptr && boss->HasBonusLevels();
    GetNode().SetActive(hasBonusLevels);
    if (!hasBonusLevels || menuSetup == nullptr || userProgressionData == nullptr) {
        return;
    }
    for (const FestivalBonusLevelViewData& level : boss->bonusLevels) {
        auto* card =
            RenderUtil::InstantiateBlueprint<FestivalBossArenaBonusLevel>(bonusLevelTemplate.Get(), levelRoot.Get());
        if (card == nullptr) {
            continue;
        }
        card->GetNode().SetActive(true);
        card->Setup(level, *menuSetup, universe, *userProgressionData, onPlay, assetBundleGroup);
        bonusLevels.push_back(card);
    }
    if (cachedFestivalBossViewData != nullptr && cachedFestivalBossViewData->HasLockedBonusLevels()) {
        // The same boss as before, whose bonus levels were locked: they slide in once the page asks for it.
        transitionToUnlockedBonusLevels = !boss->HasLockedBonusLevels();
        // The teaser stays up even if the levels are now unlocked, because SlideBonusLevels is
        // what takes it away. If they are still locked, the flag above is false and the teaser
        // simply remains.
        ShowBonusLevels(false, true);
    } else {
        transitionToUnlockedBonusLevels = false;
        const bool noneLocked = !boss->HasLockedBonusLevels();
        ShowBonusLevels(noneLocked, !noneLocked);
    }
    // Remembered last, after the comparison above. Once an unlocked boss is stored, a further call
    // takes the other branch, clears the pending slide and shows the cards directly.
    cachedFestivalBossViewData = boss;
}

void FestivalBossArenaBonusLevelContent::ShowBonusLevels(bool showBonusLevels, bool showTeaser) {
    levelRoot->SetActive(showBonusLevels);
    header->SetActive(showBonusLevels);
    teaser->SetActive(showTeaser);
}

// Reveals the header, the level root and then each card in turn. Three steps of kStepSeconds come
// first, then slideDuration per card, so four cards add four slideDurations. onDone runs on both
// paths, which matters because TryUnlockNextBoss hands in the release of its semaphore.
engine::Routine FestivalBossArenaBonusLevelContent::SlideBonusLevels(std::function<void()> onDone, bool force) {
    // With nothing pending the routine finishes without waiting. force skips this test, so the
    // reveal can be played again for levels that are already open.
    if (!force && !transitionToUnlockedBonusLevels) {
        if (onDone) {
            onDone();
        }
        co_return;
    }
    teaser->SetActive(false);
    co_await engine::Wait::Seconds(kStepSeconds);
    header->SetActive(true);
    co_await engine::Wait::Seconds(kStepSeconds);
    levelRoot->SetActive(true);
    co_await engine::Wait::Seconds(kStepSeconds);
    // The loop runs over a copy because it is suspended during each slide, and SetupBonusLevels
    // may clear or refill bonusLevels in the meantime, which would invalidate iterators into the
    // member.
    for (FestivalBossArenaBonusLevel* card : std::vector(bonusLevels)) {
        co_await card->SlideIn(slideDuration);
    }
    transitionToUnlockedBonusLevels = false;
    if (onDone) {
        onDone();
    }
}

void FestivalBossArenaBonusLevelContent::UpdateButtonInteractability(const ViewSemaphore& viewSemaphore) {
    for (FestivalBossArenaBonusLevel* card : bonusLevels) {
        card->UpdateButtonInteractablility(viewSemaphore);
    }
}

void FestivalBossArenaBonusLevelContent::OnFrame() {
    // In cheat mode the levels are forced visible on each frame, which overrides the teaser and
    // any reveal in progress. The boss's own lock state is left as it is.
    if (settings != nullptr && settings->IsCheatMode() && !bonusLevels.empty()) {
        ShowBonusLevels(true, false);
    }
}

// The boss card

void FestivalBossArenaOverviewElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, bigBossGroup, bigBossNameText, bigBossModelRoot, iconRoot, iconTemplate, locationNameText,
                lutImages, unlockedGroup, currentScoreText, lockedGroup, scoreAttentionAnimation,
                unlockAttentionAnimation, goButton, replayGroup, undefeatedGroup, hpBar, rewardRoot, effectPlayer,
                bonusLevelContent, activeElementGroup, arrowAttentionAnimation, arrowToTop, campaignLockGroup,
                campaignLockText, campaignLockWorldText, debugGroup, lockRequirementText);
    GRIX_METHODS(archive, OnPlayButtonPressed, Unlock, Lock, UnlockNextBoss, OnUnlockBonusLevels);
}

void FestivalBossArenaOverviewElement::Init(const MenuReference& reference, OnPlay play, FocusOn focus,
                                            const std::string& group) {
    menuReference = reference;
    onPlay = std::move(play);
    focusOn = std::move(focus);
    assetBundleGroup = group;
    iconTemplate->SetActive(false);
    if (auto* caption = goButton->GetNode().GetComponentInChildren<engine::Label>(true)) {
        Localize::Of(*caption).SetTerm(kFightTerm);
    }
    if (menuReference.menuSetup != nullptr && menuReference.userProgression != nullptr) {
        bonusLevelContent->Init(*menuReference.menuSetup, menuReference.universe,
                                menuReference.userProgression->userProgressionData, menuReference.settings,
                                Bind(this,
                                     [this](const std::shared_ptr<LiveEventEncounterProgressionData>& encounter) {
                                         if (onPlay) {
                                             onPlay(index, encounter);
                                         }
                                     }),
                                assetBundleGroup);
    }
}

// Fills the card from the current boss and, after a battle, from the record stored before it. A
// null boss leaves the card untouched.
void FestivalBossArenaOverviewElement::Setup(std::shared_ptr<const FestivalBossViewData> boss,
                                             const FestivalEventLastPlayedBossInfo* lastPlayed, int viewIndex,
                                             bool isBeingUnlocked) {
    if (boss == nullptr) {
        return;
    }
    index = viewIndex;
    // Has to be set before the helpers below, which take the name, the unlock state, the score and
    // the campaign lock from it.
    cachedFestivalBossViewData = boss;

    bigBossGroup->SetActive(boss->HasBigBoss());
    if (boss->HasBigBoss()) {
        if (bigBossModelRoot) {
            RenderUtil::DestroyChildren(bigBossModelRoot.Get());
            RenderUtil::InstantiateBlueprint(boss->bigBossViewData.preGameMenuBossBlueprint, assetBundleGroup,
                                             bigBossModelRoot.Get());
        }
        if (bigBossNameText) {
            bigBossNameText->SetText(boss->bigBossViewData.name);
        }
    }

    // Coming back from a battle that moved the boss on, the card first shows it as it was.
    transitionToNextBoss = lastPlayed != nullptr && lastPlayed->festivalBossViewData != nullptr &&
                           !IsSameLevel(lastPlayed->festivalBossViewData->activeLevel.get(), boss->activeLevel.get());
    const FestivalBossViewData& shown = transitionToNextBoss ? *lastPlayed->festivalBossViewData : *boss;
    // Icons and HP are drawn from the shown boss, which may be the stored one, while the other
    // helpers use the current boss. Redraw later brings the icons and HP up to date.
    SetupSharedInfo(shown);
    SetupUnlockedContent(lastPlayed, isBeingUnlocked);
    SetupUndefeatedContent(shown);
    // The current boss is passed even during a transition, because the bonus content holds back
    // newly unlocked levels by its own comparison.
    bonusLevelContent->SetupBonusLevels(boss);
    SetupCampaignLock();
    SetupActiveElementContent(false, false);
    SetupDebugContent(menuReference.settings != nullptr && menuReference.settings->IsCheatMode());
}

void FestivalBossArenaOverviewElement::SetupSharedInfo(const FestivalBossViewData& shownBoss) {
    locationNameText->SetText(cachedFestivalBossViewData->name);
    // Icons are reused while their number equals the number of levels, so a redraw updates them in
    // place. They are keyed by rarity, which lets icons built from the stored record serve the
    // current one too.
    if (bossIcons.size() != shownBoss.levelsList.size()) {
        RenderUtil::DestroyChildren(iconRoot.Get());
        bossIcons.clear();
        for (const std::shared_ptr<FestivalLevelViewData>& level : shownBoss.levelsList) {
            auto* icon =
                RenderUtil::InstantiateBlueprint<FestivalBossArenaPanelIcon>(iconTemplate.Get(), iconRoot.Get());
            if (icon == nullptr || level == nullptr) {
                continue;
            }
            icon->GetNode().SetActive(true);
            if (menuReference.menuSetup != nullptr && menuReference.userProgression != nullptr) {
                icon->Init(*menuReference.menuSetup, menuReference.userProgression->userProgressionData);
            }
            bossIcons[level->rarity] = icon;
        }
    }
    std::string requirement;
    for (const std::shared_ptr<FestivalLevelViewData>& level : shownBoss.levelsList) {
        if (level == nullptr) {
            continue;
        }
        if (auto found = bossIcons.find(level->rarity); found != bossIcons.end()) {
            found->second->Setup(*level, true);
            // The first level in list order that has a requirement supplies the text; later ones
            // are ignored. If none has one, the text is hidden.
            if (requirement.empty()) {
                requirement = found->second->LockRequirement();
            }
        }
    }
    if (lockRequirementText) {
        lockRequirementText->SetText(requirement);
        lockRequirementText->GetNode().SetActive(!requirement.empty());
    }
    if (menuReference.menuSetup != nullptr && shownBoss.activeLevel != nullptr) {
        UIUtils::RarityLUT(lutImages, shownBoss.activeLevel->rarity, *menuReference.menuSetup, false);
    }
}

void FestivalBossArenaOverviewElement::SetupUnlockedContent(const FestivalEventLastPlayedBossInfo* lastPlayed,
                                                            bool isBeingUnlocked) {
    transitionToUnlocked = isBeingUnlocked;
    // A card about to be unlocked is drawn as locked although the record already says unlocked.
    // UnlockRoutine calls this method again with isBeingUnlocked false to show the real state.
    const bool shownUnlocked = !isBeingUnlocked && cachedFestivalBossViewData->isUnlocked;
    unlockedGroup->SetActive(shownUnlocked);
    lockedGroup->SetActive(!shownUnlocked);
    if (!shownUnlocked) {
        return;
    }
    newScore = cachedFestivalBossViewData->levelScore;
    // The text starts at the score from before the battle. With 300 stored and 450 now, it reads
    // 300 and TryCountUpScore later runs it to 450. Without a stored record both values are equal
    // and nothing is left to count.
    lastScoreCountedUpTo = lastPlayed != nullptr && lastPlayed->festivalBossViewData != nullptr
                               ? lastPlayed->festivalBossViewData->levelScore
                               : newScore;
    currentScoreText->SetText(ScoreText(lastScoreCountedUpTo));
}

void FestivalBossArenaOverviewElement::SetupUndefeatedContent(const FestivalBossViewData& shownBoss) {
    const std::shared_ptr<FestivalLevelViewData>& level = shownBoss.activeLevel;
    // A missing, locked or completed level shows the replay group instead, and its HP and reward
    // are not filled in.
    const bool undefeated = level != nullptr && level->isUnlocked && !level->isCompleted;
    undefeatedGroup->SetActive(undefeated);
    replayGroup->SetActive(!undefeated);
    if (!undefeated) {
        return;
    }
    hpBar->SetProgress(static_cast<float>(level->currentHp), level->maxHp, false, false);
    StringReplaceParameters parameters;
    parameters.AddParameter("current_hp", std::to_string(level->currentHp));
    parameters.AddParameter("start_hp", std::to_string(level->maxHp));
    if (hpBar->progressText) {
        hpBar->progressText->SetText(LocalizationUtil::GetString("events/event_festival_hp_left", parameters));
    }
    std::shared_ptr<const Reward> reward = level->hpEncounter != nullptr ? level->hpEncounter->reward : nullptr;
    // The encounter's own reward comes first. If it is missing or has no items, the cached reward
    // for completing the encounter takes its place; with neither, the container is set up with
    // null.
    if ((reward == nullptr || reward->GetItems().empty()) && level->hpEncounter != nullptr &&
        level->hpEncounter->completeEncounterReward) {
        reward = level->hpEncounter->completeEncounterReward->cachedReward;
    }
    // The container is created once per card and kept, so later calls just give it a new reward.
    if (rewardContainer == nullptr && menuReference.menuSetup != nullptr) {
        rewardContainer = RenderUtil::InstantiateBlueprint<RewardContainer>(
            menuReference.menuSetup->rewardContainer.Get(), rewardRoot.Get());
        if (rewardContainer != nullptr) {
            rewardContainer->GetNode().SetActive(true);
            rewardContainer->Init(*menuReference.menuSetup, 1);
        }
    }
    if (rewardContainer != nullptr) {
        rewardContainer->Init(reward.get(), assetBundleGroup);
    }
}

void FestivalBossArenaOverviewElement::SetupCampaignLock() {
    const LocationConfig* location = cachedFestivalBossViewData->lockedByCampaignProgress;
    campaignLockGroup->SetActive(location != nullptr);
    if (location == nullptr) {
        return;
    }
    // The name in the lock text comes from the location's first encounter. With no encounters, or
    // no level on the first one, the text is still set, with an empty world name.
    const std::vector<std::shared_ptr<const EncounterConfig>>& encounters = location->GetEncountersInData();
    const Level* firstLevel =
        !encounters.empty() && encounters.front() != nullptr ? encounters.front()->asset : nullptr;
    if (campaignLockText) {
        StringReplaceParameters parameters;
        parameters.AddParameter("world", firstLevel != nullptr ? firstLevel->GetDisplayName() : std::string());
        campaignLockText->SetText(
            LocalizationUtil::GetString("term:events/event_festival_phase_campaign_restricted", parameters));
    }
    if (campaignLockWorldText) {
        const Universe::World* world =
            menuReference.universe != nullptr ? menuReference.universe->GetWorld(location->world) : nullptr;
        campaignLockWorldText->SetText(world != nullptr ? world->GetDisplayName() : std::string());
    }
}

void FestivalBossArenaOverviewElement::SetupActiveElementContent(bool isActive, bool animate) {
    const FestivalBossViewData* boss = cachedFestivalBossViewData.get();
    // The marker is allowed if the boss's current level is Epic or while the card waits to move to
    // its next level. Otherwise a request to mark the card is turned down, so callers should read
    // IsActiveMarked for the outcome.
    if (boss == nullptr ||
        (!transitionToNextBoss && (boss->activeLevel == nullptr || boss->activeLevel->rarity != Rarity::Epic))) {
        isActive = false;
    }
    activeElementGroup->SetActive(isActive);
    // The arrow points on to a card above, so a card with a big boss, the top of the ladder, does
    // without it.
    const bool noBigBoss = boss != nullptr && !boss->HasBigBoss();
    if (arrowToTop) {
        arrowToTop->SetActive(isActive && noBigBoss);
    }
    if (animate && noBigBoss && arrowAttentionAnimation) {
        arrowAttentionAnimation->Play();
    }
}

bool FestivalBossArenaOverviewElement::IsActiveMarked() const {
    return activeElementGroup->IsActive();
}

bool FestivalBossArenaOverviewElement::ShowsUnlockedContent() const {
    return unlockedGroup->IsActive();
}

// Draws the current boss in place of the stored one that Setup may have shown. The score text and
// the bonus levels are not touched, as they have steps of their own.
void FestivalBossArenaOverviewElement::Redraw() {
    SetupSharedInfo(*cachedFestivalBossViewData);
    SetupUndefeatedContent(*cachedFestivalBossViewData);
}

void FestivalBossArenaOverviewElement::TryCountUpScore(ViewSemaphore& viewSemaphore) {
    // The scores are compared first, so a card with nothing to count never takes the semaphore. If
    // the lock is refused, the difference stays and a later call can try again.
    if (lastScoreCountedUpTo == newScore || !viewSemaphore.Lock()) {
        return;
    }
    if (focusOn) {
        focusOn(GetNode());
    }
    // The semaphore stays locked until the count is done, which keeps other steps and the buttons
    // waiting. CountUp also calls this when it skips the animation.
    CountUp(Bind(this, [semaphore = &viewSemaphore] { semaphore->Release(kReleaseAfterCountUp); }));
}

void FestivalBossArenaOverviewElement::CountUp(std::function<void()> onDone) {
    // A hidden text is not animated: the score counts as shown and onDone runs at once. Otherwise
    // the caller's semaphore would wait on a count that nobody can see.
    if (!currentScoreText->GetNode().IsActiveInHierarchy()) {
        lastScoreCountedUpTo = newScore;
        if (onDone) {
            onDone();
        }
        return;
    }
    // Both ends are fixed here. If newScore changes during the count, the text still stops at the
    // old target, and TryCountUpScore finds the remaining difference afterwards.
    const int from = lastScoreCountedUpTo;
    const int to = newScore;
    const float duration =
        std::min(static_cast<float>(std::abs(to - from)) * kCountUpSecondsPerPoint, kCountUpMaxSeconds);
    UIUtils::CountUp(
        *this, from, to, duration, kCountUpDelay,
        [this] {
            if (scoreAttentionAnimation) {
                scoreAttentionAnimation->Play();
            }
            if (effectPlayer) {
                effectPlayer->PlayEffectSingleton(kCountUpSound);
            }
        },
        [this](float value) { currentScoreText->SetText(ScoreText(static_cast<int>(value))); },
        [this, to, done = std::move(onDone)] {
            if (effectPlayer) {
                effectPlayer->StopEffect(kCountUpSound);
                effectPlayer->PlayEffect(kCountUpEndSound);
            }
            lastScoreCountedUpTo = to;
            if (done) {
                done();
            }
        });
}

void FestivalBossArenaOverviewElement::TryUnlockNextBoss(ViewSemaphore& viewSemaphore) {
    if (!transitionToNextBoss || !viewSemaphore.Lock()) {
        return;
    }
    // Cleared as soon as the lock is held, so the step runs once per Setup. Redraw then replaces
    // the stored level with the current one.
    transitionToNextBoss = false;
    Redraw();
    auto release = Bind(this, [semaphore = &viewSemaphore] { semaphore->Release(kReleaseAfterNextBoss); });
    if (cachedFestivalBossViewData->HasBonusLevels()) {
        // The semaphore is released after the slide, or straight away if SlideBonusLevels finds no
        // levels waiting to be revealed.
        bonusLevelContent->StartRoutine(bonusLevelContent->SlideBonusLevels(release, false));
    } else {
        release();
    }
}

// Takes no semaphore itself; a caller that holds one releases it in onDone, which is also called
// when there is nothing to unlock.
void FestivalBossArenaOverviewElement::TryUnlock(std::function<void()> onDone) {
    if (!transitionToUnlocked) {
        if (onDone) {
            onDone();
        }
        return;
    }
    if (focusOn) {
        focusOn(GetNode());
    }
    StartRoutine(UnlockRoutine(std::move(onDone)));
}

engine::Routine FestivalBossArenaOverviewElement::UnlockRoutine(std::function<void()> onDone) {
    co_await engine::Wait::Seconds(kUnlockStepSeconds);
    transitionToUnlocked = false;
    if (unlockAttentionAnimation) {
        unlockAttentionAnimation->Play();
    }
    // Null instead of a stored record makes the shown score equal to the current one, so unlocking
    // leaves no count-up behind.
    SetupUnlockedContent(nullptr, false);
    co_await engine::Wait::Seconds(kUnlockStepSeconds);
    Redraw();
    co_await engine::Wait::Seconds(kUnlockStepSeconds);
    if (onDone) {
        onDone();
    }
}

void FestivalBossArenaOverviewElement::UpdateButtonInteractability(const ViewSemaphore& viewSemaphore) {
    SetInteractable(*goButton, !viewSemaphore.IsLocked());
    bonusLevelContent->UpdateButtonInteractability(viewSemaphore);
}

void FestivalBossArenaOverviewElement::OnPlayButtonPressed() {
    const FestivalBossViewData* boss = cachedFestivalBossViewData.get();
    if (boss == nullptr || boss->activeLevel == nullptr || !onPlay) {
        return;
    }
    const FestivalLevelViewData& level = *boss->activeLevel;
    // A beaten level is replayed for score. If it has no score encounter, the HP encounter is
    // used, as for a level still to be beaten; if that is missing too, the press does nothing.
    const std::shared_ptr<LiveEventEncounterProgressionData>& encounter =
        level.isCompleted && level.scoreEncounter != nullptr ? level.scoreEncounter : level.hpEncounter;
    if (encounter != nullptr) {
        onPlay(index, encounter);
    }
}

// Pending transitions do not survive hiding the card. They return only when Setup finds them again
// or a debug control sets them.
void FestivalBossArenaOverviewElement::OnDisable() {
    transitionToUnlocked = false;
    transitionToNextBoss = false;
}

void FestivalBossArenaOverviewElement::SetupDebugContent(bool isDebug) {
    if (debugGroup) {
        debugGroup->SetActive(isDebug);
    }
}

FestivalBossViewData& FestivalBossArenaOverviewElement::MutableBoss() const {
    // The developers' controls change the card's own view of the boss; the next rebuild from the records undoes it.
    return const_cast<FestivalBossViewData&>(*cachedFestivalBossViewData);
}

void FestivalBossArenaOverviewElement::Unlock() {
    if (cachedFestivalBossViewData == nullptr) {
        return;
    }
    MutableBoss().isUnlocked = true;
    transitionToUnlocked = true;
    TryUnlock({});
}

void FestivalBossArenaOverviewElement::Lock() {
    if (cachedFestivalBossViewData == nullptr) {
        return;
    }
    MutableBoss().isUnlocked = false;
    // The flag merely gets past the check in TryUnlock. The routine then reads isUnlocked, now
    // false, and shows the locked group, so locking runs through the same steps and animation as
    // unlocking.
    transitionToUnlocked = true;
    TryUnlock({});
}

void FestivalBossArenaOverviewElement::IncreaseScore(int addScore) {
    // Counts on from the last score that finished counting: with 100 shown and 50 added, the
    // target is 150. This goes straight to CountUp and does not involve the semaphore.
    newScore = lastScoreCountedUpTo + addScore;
    CountUp({});
}

void FestivalBossArenaOverviewElement::UnlockNextBoss() {
    if (cachedFestivalBossViewData == nullptr || cachedFestivalBossViewData->activeLevel == nullptr) {
        return;
    }
    FestivalBossViewData& boss = MutableBoss();
    boss.activeLevel->currentHp = 0;
    // The next level is the one whose rarity is one step higher. If the list has none, the active
    // level stays in place with its HP at 0.
    const Rarity next = static_cast<Rarity>(static_cast<int>(boss.activeLevel->rarity) + 1);
    for (const std::shared_ptr<FestivalLevelViewData>& level : boss.levelsList) {
        if (level != nullptr && level->rarity == next) {
            level->isRarityUnlocked = true;
            level->isUnlocked = true;
            boss.activeLevel = level;
            break;
        }
    }
    Redraw();
}

void FestivalBossArenaOverviewElement::OnUnlockBonusLevels() {
    // Forced, so the reveal plays even when no unlock is pending.
    bonusLevelContent->StartRoutine(bonusLevelContent->SlideBonusLevels({}, true));
}

void FestivalBossArenaOverviewElement::TryCountUpScoreWithDebugOverwrite(ViewSemaphore& viewSemaphore,
                                                                         int overridenScore) {
    // A negative value means no override and does nothing, whereas 0 is a valid target. The count
    // goes through TryCountUpScore, so it needs the semaphore and is skipped if the score is
    // already shown.
    if (overridenScore >= 0) {
        newScore = overridenScore;
        TryCountUpScore(viewSemaphore);
    }
}

void FestivalBossArenaOverviewWorldElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, headerText);
}

void FestivalBossArenaOverviewWorldElement::Show(const FestivalBossArenaPhaseViewData&, int worldIndex) {
    // The index is printed as given, with no offset added, so the caller decides whether worlds
    // count from 0 or 1.
    headerText->SetText(std::to_string(worldIndex));
}

}  // namespace grix
