/*
 * Runs the level-up screen from the XP count to the closing tap. Show works out the level reached,
 * lets Setup fill the stat values and open the modal, and starts the XP circle; the first level
 * the circle reports starts LevelUpSequence, which waits for the circle and hands over to
 * StatsSequence. OnDismiss then opens the unlock panel through UnlockSequence or calls Close,
 * depending on the flags showNewUnlockOnContinue and canHide that these routines set. Init has to
 * run before Show, since it supplies the services and notes the resting place of the stats panel.
 * Close undoes what the screen moved, hid or opened.
 */
#include "features/postgame/screens/LevelUpMenu.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/PlayerLevelUnlockDataTable.h"
#include "content/catalogue/Universe.h"
#include "content/heroes/HeroStatsTable.h"
#include "content/schedules/EnergyConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/postgame/screens/PostGameHeroXpCircleSequence.h"
#include "platform/tracking/FtueTrackingService.h"
#include "presentation/hero/avatar/HeroAvatarView.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progression/UserProgression.h"
#include "services/FtueTracking.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/topbar/EnergyBar.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

namespace {

constexpr float kGroupsDelay = 1;
// A stat popup lives twice as long as the gap between two of them, so the previous one is still
// there when the next appears.
constexpr float kStatPopupSpacing = 1.1f;
constexpr float kStatPopupLifetime = 2.2f;
constexpr float kEnergyCountupSeconds = 2;
constexpr float kNoUnlockDelay = 0.5f;
// Slightly longer than the step that follows it: the text is still up for the 0.2 seconds in which
// the unlock panel slides in.
constexpr float kUnlockTextLifetime = 1.2f;
constexpr float kUnlockStepSeconds = 1;
constexpr float kPanelSlideSeconds = 0.2f;
constexpr float kPanelSlideDistance = 20;
/// The circle stands below the header and rises into place as the screen opens.
constexpr float kXpGroupY = -80;
constexpr float kXpGroupRise = 100;
constexpr float kEntranceSeconds = 0.5f;

// Puts the signed amount in place of the term's "increase" parameter, so 5 becomes "+5". The plus
// sign is fixed, which is why callers pass amounts above zero.
std::string Increase(std::string_view term, int amount) {
    return LocalizationUtil::GetString2(term).Replace("increase", fmt::format("+{}", amount)).ToString();
}

}  // namespace

void LevelUpUnlock::Describe(Archive& archive) {
    GRIX_FIELDS(archive, mainHeader, header, description, spellDescription, icon, iconContainer, chestGroup,
                chestContainer);
}

// The two descriptions exclude each other. A panel without a spell description shows neither when
// `isSpell` is true.
void LevelUpUnlock::Setup(bool isSpell) {
    description->GetNode().SetActive(!isSpell);
    if (spellDescription) {
        spellDescription->GetNode().SetActive(isSpell);
    }
}

void LevelUpMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, text, newHeroLevelText, healthValue, manaValue, spellPowerValue, wallPowerValue,
                colorBombPowerValue, maxEnergyValue, potencyValue, wallPowerSceneNode, colorbombPowerSceneNode,
                potencySceneNode, firstGroup, secondGroup, tapToContinue, statIncreaseGroup, unlocksLocator,
                unlockTextLocator, heroLocator, unlockTextBlueprint, statIncreaseBlueprint, levelUnlockBlueprint,
                tapToContinueTextColor, tapToContinueTextColorTutorial, congratulationTextDelay);
    GRIX_METHODS(archive, OnDismiss);
}

void LevelUpMenu::Init(const MenuReference& menuReference, GameServices* newGameServices) {
    menuSystems = menuReference.menuSystems;
    userProgression = menuReference.userProgression;
    gameConfig = menuReference.gameConfig;
    universe = menuReference.universe;
    soundPlayer = menuReference.soundPlayer;
    gameServices = newGameServices;
    // Noted before any slide has moved the group; Close puts it back here for the next showing.
    secondGroupStartPosition = secondGroup->Position();
    // ShowStatValue writes colour markup into these labels, which would appear as plain characters
    // without rich text.
    for (engine::Label* value : {healthValue.Get(), manaValue.Get(), spellPowerValue.Get(), wallPowerValue.Get(),
                                 colorBombPowerValue.Get(), maxEnergyValue.Get(), potencyValue.Get()}) {
        value->SetRichText(true);
    }
}

// `before` is the level and XP ahead of the gain, and `amount` is the XP gained. `closeCallback`
// is kept for Close, while `onShow` goes to the backdrop, so it is not used when there is no
// backdrop.
void LevelUpMenu::Show(LevelXpTable::LevelAndXp before, int amount, std::function<void()> closeCallback,
                       std::function<void()> onShow) {
    Settings::SetAllowSleep(false);
    const LevelXpTable& table = *gameConfig->playerLevelXpTable;
    // A record already past its level's requirement is counted from one point below it.
    const int surplus = table.GetSurplusXpOnLevel(before.level, before.xp);
    int startXp = before.xp;
    // Start and amount shift by the same number, so their sum holds. With a surplus of 3, an XP of
    // 103 and a gain of 20 become 99 and 24, both adding up to 123.
    if (surplus >= 1) {
        startXp -= surplus + 1;
        amount += surplus + 1;
    }
    const LevelXpTable::LevelAndXp after = table.GetLevelAndXpAfter(before.level, startXp, amount);
    levelAfter = after.level;
    statsDelta = gameConfig->heroStatsTable->GetAbsoluteStatsChangeAtLevel(levelAfter);
    // Null when the universe or its table is missing; StatsSequence then goes to the continue text
    // without offering an unlock panel.
    playerLevelUnlockData =
        universe != nullptr && universe->playerLevelUnlockTable != nullptr
            ? universe->playerLevelUnlockTable->GetPlayerLevelUnlockDataAtLevel(levelAfter, *gameConfig)
            : nullptr;

    // Has to come before LevelUpSequence can start: Setup hides the groups and resets the flags
    // that the sequences then switch on.
    Setup(statsDelta, levelAfter, std::move(onShow));
    hero = HeroAvatarView::ShowCheering(*heroLocator, std::string(kAssetBundleGroup));

    if (FtueTrackingService* tracking = FtueTrackingOf(gameServices)) {
        tracking->TrackLevelUpShow(levelAfter);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnEnterHeroLevelUp();
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->Close();
    }
    // Tells Close to show the top bar again, which was closed just above.
    fromWorldMap = true;
    onClose = std::move(closeCallback);

    levelUpSequenceStarted = false;
    PostGameHeroXpCircleSequence* circle = menuSystems->GetPostGameHeroXpCircleSequence();
    // Without a circle nothing would report a level reached, so the sequence is started directly.
    if (circle == nullptr) {
        StartRoutine(LevelUpSequence());
        return;
    }
    circle->Show(startXp, amount, before.level, table, nullptr, nullptr,
                 Bind(this,
                      [this](bool) {
                          // Only the first level reached starts the sequence; it shows the stats of the last.
                          if (!levelUpSequenceStarted) {
                              levelUpSequenceStarted = true;
                              StartRoutine(LevelUpSequence());
                          }
                      }),
                 Vector3(0), false);
    Node& group = circle->XpGroup();
    // The circle's group is not part of this menu, so its own place is kept and given back in
    // Close.
    savedXpProgressPosition = group.LocalPosition();
    group.SetLocalPosition(Vector3(savedXpProgressPosition->x, kXpGroupY, savedXpProgressPosition->z));
    // The order matters: the group is first put in its final local place, its world position is
    // read there, and then it is lowered by 100 and moved back up to the position read.
    const Vector3 noted = group.Position();
    group.SetPosition(noted - Vector3(0, kXpGroupRise, 0));
    engine::Tweens::Position(group, noted, kEntranceSeconds);
}

void LevelUpMenu::Setup(const HeroStatsData& delta, int newLevel, std::function<void()> onShow) {
    // With both flags off, a tap neither opens the unlock panel nor closes the menu until
    // StatsSequence has finished.
    canHide = false;
    showNewUnlockOnContinue = false;
    text->SetText("");
    newHeroLevelText->SetText("");

    const UserProgressionData& player = userProgression->userProgressionData;
    // The base is the level just below the new one, and the increase is written next to it. After
    // a jump from level 3 to 5, the labels show the values of level 4 with the change that level 5
    // brings.
    const HeroStatsData base = player.hero.GetHeroStatsIncludingEquipment(newLevel - 1).stats;
    ShowStatValue(*healthValue, base.health, delta.health);
    ShowStatValue(*manaValue, base.maxMana, delta.maxMana);
    ShowStatValue(*spellPowerValue, base.spellPower, delta.spellPower);
    ShowStatValue(*wallPowerValue, base.wallPower, delta.wallPower);
    ShowStatValue(*colorBombPowerValue, base.colorBombPower, delta.colorBombPower);
    ShowStatValue(*potencyValue, base.potency, delta.potency);
    // The player's maximum is taken as already including the bump, so the bump is subtracted to
    // get the base: a maximum of 32 with a bump of 2 shows 30 and an increase of 2.
    const int bump = gameConfig->energy->GetExtraMaxEnergyBump(newLevel);
    ShowStatValue(*maxEnergyValue, player.energy.GetMaxEnergy() - bump, bump);

    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop()) {
        backdrop->ShowModal(false, std::move(onShow), std::nullopt, true, ModalGroup::SlideUps, kBackdropDepth);
    }
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::SlideUps);
    // Runs beside the other sequences: the two texts emptied above stay blank until its delay is
    // over.
    StartRoutine(CongratulationSequence(newLevel));

    firstGroup->SetActive(false);
    secondGroup->SetActive(false);
    tapToContinue->GetNode().SetActive(false);
    const FtueProgression& ftue = *userProgression->ftueProgression;
    const bool walls = ftue.HasUnlockedWalls();
    const bool colorBomb = ftue.HasUnlockedColorBomb();
    wallPowerSceneNode->SetActive(walls);
    colorbombPowerSceneNode->SetActive(colorBomb);
    // The potency row needs both features, while the two rows above depend on one each.
    potencySceneNode->SetActive(walls && colorBomb);
}

// The format closes a colour tag after the increase, so kIncreaseMarkup has to open one. An
// increase of zero or less leaves the plain base number.
void LevelUpMenu::ShowStatValue(engine::Label& label, int base, int increase) const {
    label.SetText(increase > 0 ? fmt::format("{}{}{}</color>", base, kIncreaseMarkup, increase) : std::to_string(base));
}

engine::Routine LevelUpMenu::CongratulationSequence(int newLevel) {
    co_await engine::Wait::Seconds(congratulationTextDelay);
    text->SetText(LocalizationUtil::GetString("term:ui/header_congratulations"));
    newHeroLevelText->SetText(
        LocalizationUtil::GetString2("term:ui/level_up_congratulations").Replace("hero_level", newLevel).ToString());
}

engine::Routine LevelUpMenu::LevelUpSequence() {
    firstGroup->SetActive(true);
    secondGroup->SetActive(false);
    tapToContinue->GetNode().SetActive(false);
    // A minimum time for the first group, even if the circle is already done.
    co_await engine::Wait::Seconds(kGroupsDelay);
    // The stats follow once the circle has counted every level in.
    co_await engine::Wait::Until([this] {
        const PostGameHeroXpCircleSequence* circle = menuSystems->GetPostGameHeroXpCircleSequence(false);
        return circle == nullptr || circle->IsDone();
    });
    ShowStats();
}

void LevelUpMenu::ShowStats() {
    firstGroup->SetActive(true);
    secondGroup->SetActive(true);
    tapToContinue->GetNode().SetActive(false);
    StartRoutine(StatsSequence());
}

// Each popup is removed by its own timer, so the sequence does not have to keep track of it. A
// blueprint without a label still appears, just without text.
void LevelUpMenu::PopUpStat(std::string_view term, int amount) {
    Node* popup = RenderUtil::InstantiateBlueprint(statIncreaseBlueprint.Get(), statIncreaseGroup.Get());
    if (popup == nullptr) {
        return;
    }
    popup->SetActive(true);
    if (engine::Label* label = popup->GetComponentInChildren<engine::Label>()) {
        label->SetText(Increase(term, amount));
    }
    popup->Destroy(kStatPopupLifetime);
}

engine::Routine LevelUpMenu::StatsSequence() {
    const std::pair<std::string_view, int> increases[] = {
        {"term:ui/level_up_hp_increased", statsDelta.health},
        {"term:ui/level_up_mana_increased", statsDelta.maxMana},
        {"term:ui/level_up_spell_power_increased", statsDelta.spellPower},
        {"term:ui/level_up_wall_power_increased", statsDelta.wallPower},
        {"term:ui/level_up_sun_burst_power_increased", statsDelta.colorBombPower},
        {"term:ui/level_up_max_energy_increased", gameConfig->energy->GetExtraMaxEnergyBump(levelAfter)},
    };
    // Stats without an increase take no time. If health and wall power alone rise, their popups
    // come 1.1 seconds apart and the loop ends after 2.2 seconds.
    for (const auto& [term, amount] : increases) {
        if (amount > 0) {
            PopUpStat(term, amount);
            co_await engine::Wait::Seconds(kStatPopupSpacing);
        }
    }

    // The hero record refills this much energy on each level gained.
    const int refill = gameConfig->energy->GetBonusEnergyBump(levelAfter) + 1;
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    // Show closed the top bar, so it is brought in for the energy count alone. Its input stays off
    // until it has slid out again, and the count waits for the slide in to end so that it can be
    // seen from the start.
    if (refill >= 1 && topBar != nullptr) {
        topBar->SlideIn();
        topBar->SetInputEnabled(false);
        co_await engine::Wait::Until([topBar] { return !topBar->IsTransitioning(); });
        PopUpStat("term:ui/level_up_energy_increased", refill);
        topBar->GetEnergyBar().ManualEnergyCountup(refill);
        co_await engine::Wait::Seconds(kEnergyCountupSeconds);
        topBar->SlideOut(0);
        co_await engine::Wait::Until([topBar] { return !topBar->IsTransitioning(); });
        topBar->SetInputEnabled(true);
    }

    // Makes the next tap open the unlock panel. OnDismiss tests this flag before canHide, so it
    // wins although both are set from here on.
    if (playerLevelUnlockData != nullptr) {
        showNewUnlockOnContinue = true;
    } else {
        co_await engine::Wait::Seconds(kNoUnlockDelay);
    }

    tapToContinue->GetNode().SetActive(true);
    const bool tutorial = userProgression->ftueProgression->LevelUpTutorial();
    tapToContinue->SetColor(tutorial ? tapToContinueTextColorTutorial : tapToContinueTextColor);
    // Set last, so the menu cannot be closed while stats or energy are still being shown.
    canHide = true;
}

// A level with an unlock takes two taps: the first opens the panel, the second closes the menu.
// Without an unlock the first tap closes it. Taps during a running sequence do neither.
void LevelUpMenu::OnDismiss() {
    const int heroLevel = userProgression->userProgressionData.hero.level;
    if (showNewUnlockOnContinue) {
        if (FtueTrackingService* tracking = FtueTrackingOf(gameServices)) {
            tracking->TrackLevelUpShowUnlockPanel(heroLevel);
        }
        StartRoutine(UnlockSequence());
        // Moves the stats panel 20 to the side as the unlock begins. The tween is kept so that
        // Close can stop it.
        heroStatsMoveTween = engine::Tweens::Position(
            *secondGroup, secondGroup->Position() - Vector3(kPanelSlideDistance, 0, 0), kPanelSlideSeconds);
    } else if (canHide) {
        if (FtueTrackingService* tracking = FtueTrackingOf(gameServices)) {
            tracking->TrackLevelUpClose(heroLevel);
        }
        Close();
    }
    Settings::SetAllowSleep(true);
}

engine::Routine LevelUpMenu::UnlockSequence() {
    // Not null here, because StatsSequence raises the unlock flag just when there is data. The
    // reference is used across waits, so playerLevelUnlockData must not change while this routine
    // runs.
    const PlayerLevelUnlockData& unlock = *playerLevelUnlockData;
    // Both flags drop before the first wait, so another tap cannot start a second panel or close
    // the menu in the middle of the unlock.
    showNewUnlockOnContinue = false;
    canHide = false;
    tapToContinue->GetNode().SetActive(false);
    if (Node* popup = RenderUtil::InstantiateBlueprint(unlockTextBlueprint.Get(), unlockTextLocator.Get())) {
        popup->SetActive(true);
        if (engine::Label* label = popup->GetComponentInChildren<engine::Label>()) {
            label->SetText(unlock.GetPopupText());
        }
        popup->Destroy(kUnlockTextLifetime);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnHeroAbilityUnlocked();
    }
    co_await engine::Wait::Seconds(kUnlockStepSeconds);

    unlocksLocator->SetActive(true);
    // Kept in a member because the panel stays after this routine ends; Close destroys it.
    newUnlock = RenderUtil::InstantiateBlueprint(levelUnlockBlueprint.Get(), unlocksLocator.Get());
    if (newUnlock != nullptr) {
        newUnlock->SetActive(true);
        if (LevelUpUnlock* panel = newUnlock->GetComponent<LevelUpUnlock>()) {
            panel->mainHeader->SetText(unlock.GetMainHeader());
            panel->header->SetText(unlock.GetHeader());
            panel->description->SetText(unlock.GetDescription());
            const engine::Sprite* sprite = unlock.icon.Get();
            panel->icon->SetSprite(sprite);
            // An unlock without an icon hides the whole container, not just the image.
            panel->iconContainer->SetActive(sprite != nullptr);
            panel->chestGroup->SetActive(unlock.chest != nullptr);
            // The text was written to the plain description, so that is the one to show.
            panel->Setup(false);
            if (unlock.chest != nullptr) {
                // Empties the container first, so that nothing from the panel's blueprint stands
                // beside the chest.
                RenderUtil::DestroyChildren(panel->chestContainer.Get());
                if (Node* chest = unlock.chest->LoadBlueprint(std::string(kAssetBundleGroup))) {
                    RenderUtil::InstantiateBlueprint(chest, panel->chestContainer.Get());
                }
            }
        }
        // The final place is read before the panel is moved 20 aside, so the slide ends where the
        // blueprint put it.
        const Vector3 target = newUnlock->Position();
        newUnlock->SetPosition(target + Vector3(kPanelSlideDistance, 0, 0));
        engine::Tweens::Position(*newUnlock, target, kPanelSlideSeconds);
    }
    co_await engine::Wait::Seconds(kUnlockStepSeconds);
    tapToContinue->GetNode().SetActive(true);
    // The unlock flag stays off, so the next tap goes to Close.
    canHide = true;
}

// Puts everything back for the next showing: the sleep setting, the unlock panel, the stats panel,
// the top bar and the circle. The hero is hidden rather than destroyed.
void LevelUpMenu::Close() {
    Settings::SetAllowSleep(true);
    if (newUnlock != nullptr) {
        newUnlock->Destroy();
        newUnlock = nullptr;
    }
    unlocksLocator->SetActive(false);
    GetNode().SetActive(false);
    // Stopped before the position is reset; a tween still running would carry the group away
    // again.
    heroStatsMoveTween.Stop();
    secondGroup->SetPosition(secondGroupStartPosition);
    if (soundPlayer != nullptr) {
        soundPlayer->OnExitHeroLevelUp();
    }
    if (fromWorldMap) {
        if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
            topBar->Show();
        }
        fromWorldMap = false;
    }
    if (hero) {
        hero->GetNode().SetActive(false);
    }
    // The callback is taken out of the member before it is called, so it runs once even if it
    // leads back into Close, and it may open the menu with a new callback without that one being
    // lost.
    if (std::function<void()> callback = std::exchange(onClose, {})) {
        callback();
    }
    // The position is empty if Show never moved the circle, and then there is nothing to give
    // back.
    if (PostGameHeroXpCircleSequence* circle = menuSystems->GetPostGameHeroXpCircleSequence(false);
        circle != nullptr && savedXpProgressPosition) {
        circle->XpGroup().SetLocalPosition(*savedXpProgressPosition);
    }
    if (onPlayerLeveledUpDone) {
        onPlayerLeveledUpDone();
    }
    // Comes last, after the unlock panel has been removed and the hero hidden, since the hero and
    // the chest were requested under this group.
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

}  // namespace grix
