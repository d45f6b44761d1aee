/*
 * Works out which spells and spell levels open at the attunement level reached, then leads the
 * player through them. Show collects the unlocks and starts the experience circle; when the circle
 * is done, LevelUpSequence runs and hands over to ShowUnlocks, which brings up the continue
 * prompt. From there OnContinue drives the screen: a tap starts UnlockSequence for the next entry
 * until none is left, and the tap after that goes to Back. The steps share the unlock list with
 * its index, two flags for what a tap may do, and the prompt's visibility, which decides whether a
 * tap counts. Init must come before Show, and Close undoes the moves made while the screen was up.
 */
#include "features/postgame/screens/DiskLevelUpMenu.h"

#include <string>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/postgame/screens/PostGameHeroXpCircleSequence.h"
#include "platform/tracking/FtueTrackingService.h"
#include "presentation/hero/avatar/HeroAvatarView.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progression/UserProgression.h"
#include "services/FtueTracking.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/GrixLocalizationUtil.h"

namespace grix {

namespace {

constexpr float kGroupsDelay = 1;
constexpr float kNoUnlockDelay = 0.5f;
constexpr float kUnlockTextLifetime = 1.2f;
constexpr float kUnlockStepSeconds = 1;
constexpr float kPanelSlideSeconds = 0.2f;
constexpr float kPanelSlideDistance = 20;
// The local height at which the circle's group comes to rest; Show starts it kXpGroupRise lower
// and lets it rise.
constexpr float kXpGroupY = -80;
constexpr float kXpGroupRise = 100;
constexpr float kEntranceSeconds = 0.5f;

std::string_view HeaderTerm(const DiskAttunementUnlockData& unlock) {
    return unlock.unlocked ? "term:ui/level_up_disk_new_spell_unlocked"
                           : "term:ui/level_up_disk_spell_upgrade_unlocked";
}

}  // namespace

void DiskLevelUpMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, text, newHeroLevelText, congratulationTextDelay, firstGroup, secondGroup, tapToContinue,
                unlocksLocator, unlockTextLocator, heroLocator, unlockTextBlueprint, levelUnlockBlueprint,
                tapToContinueTextColor, xpCircle);
    GRIX_METHODS(archive, OnContinue);
}

void DiskLevelUpMenu::Init(const MenuReference& menuReference, GameServices* newGameServices) {
    menuSystems = menuReference.menuSystems;
    userProgression = menuReference.userProgression;
    gameConfig = menuReference.gameConfig;
    soundPlayer = menuReference.soundPlayer;
    gameServices = newGameServices;
    GetNode().SetActive(false);
    // Noted before anything slides, because each unlock step shifts the group to the left and
    // Close has to put it back.
    secondGroupStartPosition = secondGroup->Position();
    xpCircle->Init(*menuSystems, *gameConfig, menuReference.settings, std::string(kSuffixTerm));
}

void DiskLevelUpMenu::Show(LevelXpTable::LevelAndXp before, int amount, std::function<void()> backCallback,
                           std::function<void()> onShow) {
    // A call while open returns before either callback is stored or passed on, so neither of them
    // will run for it.
    if (open) {
        return;
    }
    open = true;
    unlockIndex = 0;
    unlocks.clear();
    Settings::SetAllowSleep(false);

    const LevelXpTable& table = *gameConfig->playerAttunementXpTable;
    int startXp = before.xp;
    const int surplus = table.GetSurplusXpOnLevel(before.level, before.xp);
    if (surplus >= 1) {
        // Counted from one point below the level's requirement, so that the circle still crosses it.
        startXp = before.xp - (surplus + 1);
        // The start moves back and the amount grows by the same number, so the total stays the
        // same. With 105 experience, a surplus of 5 and an amount of 10, the circle starts at 99
        // and counts 16, and both ways end at 115.
        amount += surplus + 1;
    }
    levelAfter = table.GetLevelAndXpAfter(before.level, startXp, amount).level;

    // An entry is made only where the minimum attunement level equals levelAfter. For a spell
    // whose levels have the minimums 3, 5 and 5, reaching 3 gives one unlock entry, and reaching 5
    // gives two upgrade entries, for the levels 1 and 2. Index 0 stands for getting the spell
    // itself, which is why the upgrade loop starts at 1. Entries keep the order of the config, and
    // the panels follow it.
    for (const ItemConfig* spell : gameConfig->GetAllSpells()) {
        if (spell == nullptr || !spell->heroSpell || spell->heroSpell->levels.empty()) {
            continue;
        }
        const std::vector<SpellLevelConfig>& levels = spell->heroSpell->levels;
        if (levels[0].minAttunementLevel == levelAfter) {
            unlocks.push_back({.spellItem = spell, .unlocked = true});
        }
        for (size_t level = 1; level < levels.size(); ++level) {
            if (levels[level].minAttunementLevel == levelAfter) {
                unlocks.push_back({.spellItem = spell, .upgradeableToLevel = static_cast<int>(level)});
            }
        }
    }

    canHide = false;
    showNewUnlockOnContinue = false;
    text->SetText("");
    newHeroLevelText->SetText("");
    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop()) {
        backdrop->ShowModal(false, std::move(onShow), std::nullopt, true, ModalGroup::SlideUps, kBackdropDepth);
    }
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::SlideUps);
    StartRoutine(CongratulationSequence(levelAfter));
    firstGroup->SetActive(false);
    secondGroup->SetActive(false);
    tapToContinue->GetNode().SetActive(false);

    if (FtueTrackingService* tracking = FtueTrackingOf(gameServices)) {
        tracking->TrackLevelUpShow(levelAfter);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnEnterHeroLevelUp();
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->Close();
    }
    // Set on each showing. Close brings the top bar back only while this is set and then clears
    // it, so a second Close leaves the bar alone.
    fromWorldMap = true;
    onBack = std::move(backCallback);
    hero = HeroAvatarView::ShowCheering(*heroLocator, std::string(kAssetBundleGroup));

    // Cleared before the circle is shown, since its callback tests the flag. The comparison of the
    // amount with 0 in the call below sees the amount after the surplus was added, so a gain of 0
    // with a surplus still counts as something to show.
    levelUpSequenceStarted = false;
    // A screen opened only for the hero spells' unlock still runs its sequence once the circle is done.
    xpCircle->Show(startXp, amount, before.level, table, nullptr, nullptr,
                   Bind(this,
                        [this](bool) {
                            if (!levelUpSequenceStarted) {
                                levelUpSequenceStarted = true;
                                StartRoutine(LevelUpSequence());
                            }
                        }),
                   Vector3(0), amount == 0);
    // The circle may be done by the time its Show returns. The flag is shared with the callback,
    // so the sequence starts once, whichever of the two gets there first.
    if (xpCircle->IsDone() && !levelUpSequenceStarted) {
        levelUpSequenceStarted = true;  // the disk was at its last level already
        StartRoutine(LevelUpSequence());
    }
    Node& group = xpCircle->XpGroup();
    // Saved on the first showing only and kept from then on, so that a position already changed by
    // this screen is never taken for the original one.
    if (!savedXpProgressPosition) {
        savedXpProgressPosition = group.LocalPosition();
    }
    group.SetLocalPosition(Vector3(savedXpProgressPosition->x, kXpGroupY, savedXpProgressPosition->z));
    // The resting place is read after the local height is set, then the group is dropped and
    // tweened back up to it. A resting height of 300 means a start at 200 and a rise to 300 within
    // half a second.
    const Vector3 noted = group.Position();
    group.SetPosition(noted - Vector3(0, kXpGroupRise, 0));
    engine::Tweens::Position(group, noted, kEntranceSeconds);
}

// Runs beside the circle and the level-up sequence without waiting for either. Show has emptied
// both labels, so they stay blank until the delay is over.
engine::Routine DiskLevelUpMenu::CongratulationSequence(int newLevel) {
    co_await engine::Wait::Seconds(congratulationTextDelay);
    text->SetText(LocalizationUtil::GetString("term:ui/header_congratulations"));
    newHeroLevelText->SetText(LocalizationUtil::GetString2("term:ui/level_up_disk_congratulations")
                                  .Replace("disk_level", newLevel)
                                  .ToString());
}

engine::Routine DiskLevelUpMenu::LevelUpSequence() {
    firstGroup->SetActive(true);
    secondGroup->SetActive(false);
    tapToContinue->GetNode().SetActive(false);
    co_await engine::Wait::Seconds(kGroupsDelay);
    if (hero) {
        hero->SetTrigger("LevelUp");
    }
    // The sequence can be started by the circle's callback, so it checks the circle itself before
    // it goes on; if the circle is done already, the wait adds nothing that matters.
    co_await engine::Wait::Until([this] { return xpCircle->IsDone(); });
    co_await ShowUnlocks();
}

// With unlocks the prompt comes up right away and the first tap opens the first panel; without, it
// follows after half a second and the tap leaves the screen. canHide is set in both cases, but
// OnContinue looks at showNewUnlockOnContinue first, so the panels go before leaving.
engine::Routine DiskLevelUpMenu::ShowUnlocks() {
    firstGroup->SetActive(true);
    secondGroup->SetActive(true);
    tapToContinue->GetNode().SetActive(false);
    if (unlocks.empty()) {
        co_await engine::Wait::Seconds(kNoUnlockDelay);
    } else {
        showNewUnlockOnContinue = true;
    }
    tapToContinue->GetNode().SetActive(true);
    tapToContinue->SetColor(tapToContinueTextColor);
    canHide = true;
}

void DiskLevelUpMenu::OnContinue() {
    // The prompt doubles as the lock for taps: while it is hidden, during the opening and during
    // each unlock step, a tap does nothing.
    if (!tapToContinue->GetNode().IsActive()) {
        return;
    }
    const int heroLevel = userProgression->userProgressionData.hero.level;
    if (showNewUnlockOnContinue) {
        if (FtueTrackingService* tracking = FtueTrackingOf(gameServices)) {
            tracking->TrackLevelUpShowUnlockPanel(heroLevel);
        }
        // The routine takes its entry by value, so its copy does not depend on the list, which the
        // next Show clears. The index is moved on by the routine, not here.
        StartRoutine(UnlockSequence(unlocks.at(unlockIndex)));
        // The slide counts from where the group is now, so the shifts add up: after three panels
        // it stands 60 units left of its start. The prompt stays hidden for the two waits of a
        // step, far longer than the 0.2 seconds of a slide, so the next slide starts from a
        // settled position.
        engine::Tweens::Position(*secondGroup, secondGroup->Position() - Vector3(kPanelSlideDistance, 0, 0),
                                 kPanelSlideSeconds);
    } else if (canHide) {
        if (FtueTrackingService* tracking = FtueTrackingOf(gameServices)) {
            tracking->TrackLevelUpClose(heroLevel);
        }
        Back();
    }
    Settings::SetAllowSleep(true);
}

// One unlock step: the header pops up, the panel slides in a second later, and after another
// second the prompt returns. The header lives for 1.2 seconds, so it overlaps the panel for just
// the 0.2 seconds of the slide.
engine::Routine DiskLevelUpMenu::UnlockSequence(DiskAttunementUnlockData unlock) {
    tapToContinue->GetNode().SetActive(false);
    const std::string header = LocalizationUtil::GetString(HeaderTerm(unlock));
    if (Node* popup = RenderUtil::InstantiateBlueprint(unlockTextBlueprint.Get(), unlockTextLocator.Get())) {
        popup->SetActive(true);
        if (engine::Label* label = popup->GetComponentInChildren<engine::Label>()) {
            label->SetText(header);
        }
        popup->Destroy(kUnlockTextLifetime);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnHeroAbilityUnlocked();
    }
    co_await engine::Wait::Seconds(kUnlockStepSeconds);

    // Each panel takes the stage's middle: the one before makes way for it.
    for (Node* shown : unlockPanels) {
        shown->SetActive(false);
    }
    if (Node* panelNode = RenderUtil::InstantiateBlueprint(levelUnlockBlueprint.Get(), unlocksLocator.Get())) {
        // Earlier panels are hidden but not destroyed, so the pointers collected here stay in use
        // until Close destroys the nodes and clears the list.
        unlockPanels.push_back(panelNode);
        panelNode->SetActive(true);
        if (LevelUpUnlock* panel = panelNode->GetComponent<LevelUpUnlock>()) {
            // Show lists only spells that are not null, so the entry can be dereferenced here.
            const ItemConfig& spell = *unlock.spellItem;
            // A spell may have no asset; its id then serves as the name, and the icon's container
            // is hidden.
            const Item* look = spell.asset;
            panel->mainHeader->SetText(header);
            panel->header->SetText(look != nullptr ? look->GetDisplayName(&spell) : spell.id);
            // The description is made for the level the player owns, or level 0 for a spell not
            // owned yet. If there is no config for that level, empty stats are used.
            const SpellProgressionData* owned = userProgression->userProgressionData.heroSpells.GetSpell(&spell);
            const SpellLevelConfig* level =
                spell.heroSpell ? spell.heroSpell->GetSpellLevelConfig(owned != nullptr ? owned->level : 0) : nullptr;
            const std::string description = GrixLocalizationUtil::HeroSpells::HeroSpellDescription(
                spell, level ? level->stats : SpellStatsConfig{}, menuSystems->menuSetup);
            panel->description->SetText(description);
            if (panel->spellDescription) {
                panel->spellDescription->SetText(description);
            }
            const engine::Sprite* icon = look != nullptr ? look->icon.Get() : nullptr;
            panel->icon->SetSprite(icon);
            panel->iconContainer->SetActive(icon != nullptr);
            panel->chestGroup->SetActive(false);
            panel->Setup(true);
        }
        // The place given by the locator is the target; the panel starts 20 units to its right and
        // moves left, the same way as the second group.
        const Vector3 target = panelNode->Position();
        panelNode->SetPosition(target + Vector3(kPanelSlideDistance, 0, 0));
        engine::Tweens::Position(*panelNode, target, kPanelSlideSeconds);
    }
    // Must be settled before the prompt returns, because the next tap acts on it. With two
    // unlocks, the first step moves the index from 0 to 1 and keeps the flag; the second finds no
    // further entry and clears it, so the tap after that goes to Back.
    if (unlockIndex + 1 < static_cast<int>(unlocks.size())) {
        ++unlockIndex;
    } else {
        showNewUnlockOnContinue = false;
    }
    co_await engine::Wait::Seconds(kUnlockStepSeconds);
    tapToContinue->GetNode().SetActive(true);
}

void DiskLevelUpMenu::OnDisable() {
    AModal::OnDisable();
    open = false;
}

void DiskLevelUpMenu::Back() {
    Close();
    // The callback is taken out of the member before it is called, after the screen has closed. It
    // can therefore open the screen again and store a new callback without losing it, and a second
    // Back finds nothing to call. Close on its own does not call it.
    if (std::function<void()> callback = std::exchange(onBack, {})) {
        callback();
    }
}

void DiskLevelUpMenu::Close() {
    Settings::SetAllowSleep(true);
    for (Node* panel : unlockPanels) {
        panel->Destroy();
    }
    unlockPanels.clear();
    GetNode().SetActive(false);
    if (soundPlayer != nullptr) {
        soundPlayer->OnExitHeroLevelUp();
    }
    if (fromWorldMap) {
        if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
            topBar->Show();
        }
        fromWorldMap = false;
    }
    // Takes back the slides added up by the unlock steps, so that the next showing starts from the
    // original place.
    secondGroup->SetPosition(secondGroupStartPosition);
    if (hero) {
        hero->GetNode().SetActive(false);
    }
    // Empty until the first showing, in which case the group was never moved and is left as it is.
    if (savedXpProgressPosition) {
        xpCircle->XpGroup().SetLocalPosition(*savedXpProgressPosition);
    }
    open = false;
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

}  // namespace grix
