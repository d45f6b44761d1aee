/*
 * Drives the pieces that the raid screen is built from: an encounter, a set, a tier header and a
 * leaderboard row. Each one switches parts of its scene nodes on or off from the values it is
 * given and passes presses on to a callback, doing nothing if none is set. Only the encounter and
 * the set work on their own between calls: the encounter refreshes its fight display at intervals,
 * and the set checks cheat mode on each frame.
 */
#include "features/guildboss/screens/GuildBossRaidElements.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/catalogue/Universe.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/store/screens/BoosterOverviewButton.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "settings/Settings.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {

// One encounter

void GuildBossEncounterElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, sliderValueText, slider, hpBar, visibleDividerBlueprint, invisibleDividerBlueprint,
                dividerContainer, crystalRoot, crystalBlueprint, buffIcon, activeGroup, unusedGroup, completedGroup,
                playButton, openButton, openButtonSpinner, openButtonNoConnection, activeFightGroup, avatarLocator,
                avatarBlueprint, activeFightEffectLocator, activeFightEffectBlueprint);
    GRIX_METHODS(archive, OnPlayButton, OnOpenButton, OnTouchRelease);
}

// The avatar and effect templates are hidden so that only their copies show. The fight group
// starts hidden too, and OnFrame shows it while a fight is running.
void GuildBossEncounterElement::Init(const Universe* newUniverse, const Settings* newSettings) {
    universe = newUniverse;
    settings = newSettings;
    SceneNodeExtensions::SetActiveNullSafe(avatarBlueprint.Get(), false);
    SceneNodeExtensions::SetActiveNullSafe(activeFightEffectBlueprint.Get(), false);
    SceneNodeExtensions::SetActiveNullSafe(activeFightGroup.Get(), false);
}

// Replaces the whole fight display: the end time, the avatars and the effect. Without a start time
// the end is cleared, and the next refresh in OnFrame hides the fight group.
void GuildBossEncounterElement::SetActiveFightStartTime(
    std::optional<DateTime> startedOn, const std::vector<std::pair<std::string, DateTime>>& contributorAvatarIds) {
    activeFightEndsOn.reset();
    if (startedOn) {
        // Only the start is given, so the end is taken as the latest moment at which a battle
        // begun then can still run.
        activeFightEndsOn = *startedOn + GuildBossBattleContribution::maxDurationOfBattle;
    }
    SetActiveFightAvatars(contributorAvatarIds);
    ActiveFightEffects();
}

void GuildBossEncounterElement::SetActiveFightAvatars(
    const std::vector<std::pair<std::string, DateTime>>& contributorAvatarIds) {
    // Emptied before the early return and before the nodes are destroyed, so the list that OnFrame
    // walks holds no avatars from the previous call.
    avatars.clear();
    if (!avatarLocator || !avatarBlueprint) {
        return;
    }
    RenderUtil::DestroyChildren(avatarLocator.Get(), true);
    for (const auto& [avatarId, startedOn] : contributorAvatarIds) {
        Node* avatar = RenderUtil::InstantiateBlueprint(avatarBlueprint.Get(), avatarLocator.Get(), -1, true);
        if (avatar == nullptr) {
            continue;
        }
        avatar->SetActive(true);
        // An avatar that the catalogue has no picture of keeps the template's.
        const engine::Sprite* sprite = universe != nullptr ? universe->GetAvatar(avatarId, false) : nullptr;
        if (auto* image = avatar->GetComponent<engine::UiImage>(); image != nullptr && sprite != nullptr) {
            image->SetSprite(sprite);
        }
        // The start time is kept with the node because OnFrame works out the fading from it.
        avatars.emplace_back(Ref<Node>(*avatar), startedOn);
    }
}

// The old effect is destroyed and a new copy made on every call, so repeated calls do not pile up
// effects.
void GuildBossEncounterElement::ActiveFightEffects() {
    if (!activeFightEffectLocator || !activeFightEffectBlueprint) {
        return;
    }
    RenderUtil::DestroyChildren(activeFightEffectLocator.Get(), true);
    if (Node* effect = RenderUtil::InstantiateBlueprint(activeFightEffectBlueprint.Get(),
                                                        activeFightEffectLocator.Get(), -1, true)) {
        effect->SetActive(true);
    }
}

void GuildBossEncounterElement::OnFrame() {
    // Skips the work until the scheduler is due, so a change to the fight's end time can take up
    // to one interval to show.
    if (!updateTimeScheduler.IsScheduled(engine::Time::Delta())) {
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    // The end is exclusive: at the exact end time the group is already hidden. The first test also
    // keeps an empty end time from being read.
    SceneNodeExtensions::SetActiveNullSafe(activeFightGroup.Get(), activeFightEndsOn && now < *activeFightEndsOn);
    // A fighter who started a quarter of an hour ago or more is shown as gone quiet.
    constexpr TimeSpan kInactiveAfter = TimeSpan::FromMinutes(15);
    for (auto& [avatar, startedOn] : avatars) {
        if (!avatar) {
            continue;
        }
        if (auto* image = avatar->GetComponent<engine::UiImage>()) {
            Color color = image->GetColor();
            // Only the alpha is changed and the image's colour is kept. A fighter who started at
            // 12:00 is opaque at 12:14 and half transparent from 12:15 on.
            color.a = now - startedOn >= kInactiveAfter ? 0.5F : 1.0F;
            image->SetColor(color);
        }
    }
}

void GuildBossEncounterElement::OnSliderChanged(float value) {
    // Stored even when nobody listens, because OnTouchRelease gets no value of its own and reports
    // this one.
    sliderValue = value;
    if (onSliderChanged) {
        onSliderChanged(value);
    }
}

// Reports the last value that OnSliderChanged stored, so a listener can wait for the end of a drag
// instead of following each step.
void GuildBossEncounterElement::OnTouchRelease() {
    if (onSliderReleased) {
        onSliderReleased(sliderValue);
    }
}

void GuildBossEncounterElement::OnPlayButton() {
    if (onPlayButton) {
        onPlayButton();
    }
}

void GuildBossEncounterElement::OnOpenButton() {
    if (onOpenButton) {
        onOpenButton();
    }
}

// One set

void GuildBossSetElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, notReachedGroup, activeGroup, completedGroup, headerTexts, cheatButton, tutorialHighlight,
                chestContainer, notReachedBossAvatarLocator, lockedText, completedBossAvatarLocator, crystalSlots,
                bossElement, activeChestContainer, activeBossAvatarLocator, recentActivityList, notUnlockedRoot,
                notUnlockedText, crystalElementBeams, redBeam, blueBeam, yellowBeam, greenBeam, purpleBeam,
                playerBuffsRoot, guildBuffRoot, buffCardBlueprint, boosterOverviewButton, chestInfoButton,
                playerBuffsButton, guildBuffsButton);
    GRIX_METHODS(archive, OnCheatButton, OnChestButton, OnPlayerBuffButton, OnGuildBuffButton);
}

// Exactly one of the three groups is shown for each of these states, so all three are set every
// time and none is left over from the state before.
void GuildBossSetElement::SetState(State newState) {
    state = newState;
    notReachedGroup->SetActive(state == State::NotReached);
    activeGroup->SetActive(state == State::Active);
    completedGroup->SetActive(state == State::Completed);
}

void GuildBossSetElement::SetHeader(const std::string& text) {
    for (Ref<engine::Label>& header : headerTexts) {
        header->SetText(text);
    }
}

// Picks the beam colour for an encounter type. Purple stands for every type without a case of its
// own.
Color GuildBossSetElement::GetColor(GuildBossEncounterType type) const {
    switch (type) {
        case GuildBossEncounterType::Blue:
            return blueBeam;
        case GuildBossEncounterType::Green:
            return greenBeam;
        case GuildBossEncounterType::Red:
            return redBeam;
        case GuildBossEncounterType::Yellow:
            return yellowBeam;
        default:
            return purpleBeam;
    }
}

void GuildBossSetElement::OnFrame() {
    // Checked on each frame, so the button follows a change of cheat mode without a call from
    // outside. Without settings it stays hidden.
    SceneNodeExtensions::SetActiveNullSafe(cheatButton.Get(), settings != nullptr && settings->IsCheatMode());
}

void GuildBossSetElement::OnCheatButton() {
    if (onCheatButton) {
        onCheatButton();
    }
}

void GuildBossSetElement::OnChestButton() {
    if (onChestButton) {
        onChestButton();
    }
}

void GuildBossSetElement::OnPlayerBuffButton() {
    if (onPlayerBuffButton) {
        onPlayerBuffButton();
    }
}

void GuildBossSetElement::OnGuildBuffButton() {
    if (onGuildBuffButton) {
        onGuildBuffButton();
    }
}

// A tier's header

void GuildBossTierElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, nameText, stylesRoot, selectedGroup);
    GRIX_METHODS(archive, OnPressed);
}

// Shows one child of stylesRoot and hides the others. The number of styles comes from the scene,
// so adding a child there adds a style without a change here.
void GuildBossTierElement::SetStyle(int styleIndex) {
    const int count = stylesRoot->ChildCount();
    if (count == 0) {
        return;
    }
    // Tiers beyond the last style share it: with 4 styles, index 6 shows the child at index 3.
    const int shown = std::min(styleIndex, count - 1);
    for (int index = 0; index < count; ++index) {
        stylesRoot->GetChild(index).SetActive(index == shown);
    }
}

void GuildBossTierElement::SetName(const std::string& name) {
    nameText->SetText(name);
}

void GuildBossTierElement::SetSelected(bool selected) {
    // The highlight may be absent from the layout, and the call then does nothing.
    SceneNodeExtensions::SetActiveNullSafe(selectedGroup.Get(), selected);
}

void GuildBossTierElement::OnPressed() {
    if (onPressed) {
        onPressed();
    }
}

// A guild on the season's board

void GuildBossLeaderboardElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, positionText, guildNameText, bossScoreText, crystalScoreText, guildProgressText,
                guildIconLocator, youHighlight, dungeonRoots, runIndicators, positionRoots);
    GRIX_METHODS(archive, OnClicked);
}

void GuildBossLeaderboardElement::OnClicked() {
    if (onClicked) {
        onClicked();
    }
}

void GuildBossLeaderboardElement::SetIsYou(bool isYou) {
    SceneNodeExtensions::SetActiveNullSafe(youHighlight.Get(), isYou);
}

// Turns a running dungeon index into the dungeon shown and the number of full rounds through the
// list. A negative index or an empty list leaves the row as it was, so a reused row would keep its
// earlier picture.
void GuildBossLeaderboardElement::SetDungeon(int dungeonIndex) {
    const int count = static_cast<int>(dungeonRoots.size());
    if (count == 0 || dungeonIndex < 0) {
        return;
    }
    // With 5 dungeons, index 12 gives 12 / 5 = 2 finished rounds, which lights the first two
    // indicators, and 12 % 5 = 2, which shows the third dungeon. Rounds beyond the number of
    // indicators light them all.
    const int runs = dungeonIndex / count;
    for (int index = 0; index < static_cast<int>(runIndicators.size()); ++index) {
        runIndicators[static_cast<size_t>(index)]->SetActive(index < runs);
    }
    const int shown = std::min(count - 1, dungeonIndex % count);
    for (int index = 0; index < count; ++index) {
        dungeonRoots[static_cast<size_t>(index)]->SetActive(index == shown);
    }
}

// Picks the decoration for a position counted from 0; a negative position changes nothing.
void GuildBossLeaderboardElement::SetPosition(int position) {
    if (positionRoots.empty() || position < 0) {
        return;
    }
    // The last root serves all lower places: with 4 roots, positions 0 to 2 have their own, and
    // position 3 and everything after it share the fourth.
    const int shown = std::min(static_cast<int>(positionRoots.size()) - 1, position);
    for (int index = 0; index < static_cast<int>(positionRoots.size()); ++index) {
        positionRoots[static_cast<size_t>(index)]->SetActive(index == shown);
    }
}

}  // namespace grix
