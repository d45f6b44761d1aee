/*
 * Runs the hero's profile screen, which shows the hero's avatar with its level, stats and gear,
 * and lets the player change, preview and save looks. Init wires the views once and leaves the
 * screen hidden; Show fills it on each visit, OnFrame keeps its groups current while it is open,
 * and Close hands a changed look to HeroProgression. Two looks are held apart: selectedEquipment
 * is the player's choice, equippedEquipment is what the avatar and slots display, and they differ
 * during a preview. Looks reach the avatar through UpdateHeroGear, which skips a look already
 * shown and otherwise calls RebuildHero. Code that changes selectedEquipment must therefore call
 * UpdateHeroGear and UpdateSaveCost to bring the screen in line.
 */
#include "features/hero/screens/HeroProfileMenu.h"

#include <cctype>
#include <utility>

#include "base/Archive.h"
#include "base/Enum.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/heroes/HeroStatsData.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/layout/Layout.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "features/hero/screens/EquipmentSlotsView.h"
#include "features/hero/screens/EquipmentWardrobeMenu.h"
#include "features/hero/screens/HeroSpellAttunementXpBar.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "features/items/logic/ItemProgression.h"
#include "features/units/screens/InventoryMenu.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/hero/avatar/HeroAvatarView.h"
#include "presentation/hero/avatar/HeroGearAssets.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/collection/HeroStatsPanel.h"
#include "ui/collection/StatDetailsTooltip.h"
#include "ui/collection/StatsWithContributions.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/animation/UiTweenAnimation.h"
#include "ui/widgets/picking/SelectItemView.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/topbar/TopMenu.h"

namespace grix {
namespace {

/// The hero's gear on this screen loads into a group of its own.
const std::string kHeroBundleGroup = "HeroProfileMenu";

// Wraps the text in tags and leaves its letters alone, so the casing is done by the label that
// draws it and not by a conversion here that would have to cope with every language.
std::string Uppercase(const std::string& text) {
    return "<uppercase>" + text + "</uppercase>";
}

// True for one or more digits and nothing else, so "12" passes while an empty string, "-1" and
// "1a" fail. SetCurrentWardrobeSlot asks this before std::stoi, which throws on text that does not
// start with a number.
bool IsDecimal(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (const char character : text) {
        // The cast is needed because std::isdigit is undefined for negative values, and a plain
        // char holding a byte of a non-ASCII letter can be negative.
        if (std::isdigit(static_cast<unsigned char>(character)) == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The base class describes its own members first. A field or handler of this screen reaches the
// archive by being listed here, so one that is added or renamed has to be changed in these lists
// as well.
void HeroProfileMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, powerText, ratingText, levelText, xpProgressBar, buttonsGroup, inventoryButton,
                heroSpellsButton, cheatGroup, contentGroup, pillsGroup, statsTooltipRoot, wardrobeButtonGroup,
                wardrobeTimerGroup, savedGroup, unsavedGroup, saveCostGroup, previewGroup,
                selectedWardrobeSlotNameGroup, totalHeroGearLevelGroup, heroSpellAttunementXpBar, heroStatsPanel,
                spellsRedDot, debugCurrentSlot, saveCostText, selectedWardrobeSlotName, totalHeroGearLevelText,
                totalHeroGearLevelTooltipHeader, totalHeroGearLevelTooltipCategoryContainer, totalGearLevelOutTween,
                totalGearLevelInTween, selectedWardrobeSlotChangedTween, equipmentView, wardrobeTimer, unitModelRoot,
                heroLookBlueprint, leftEquipmentPanel, rightEquipmentPanel, moveRootGroup, moveModelGroup,
                scaleModelGroup, rootDeltaY, modelDeltaY, rootDeltaYselectItem, modelDeltaYselectItem, deltaX,
                equipmentPanelYOffsetDefault, equipmentPanelYOffsetPreview, equipmentPanelYOffsetSelectItem,
                focusOnZozazCurve);
    GRIX_METHODS(archive, Back, OnSpellsButtonClicked, OnWardrobeButton, OnSaveButton, OnInventoryButtonPressed,
                 OnTotalGearLevelPressed, OnLevelUpButton, OnLevelDownButton, Button_AddXp, Cheat_GetAllGear,
                 Cheat_RandomizeGear, Cheat_TempGear, DebugRebuildGear, HandleWardrobeEquipmentDiscrepancy);
}

// Runs before the first Show. It needs userProgression, gameConfig and menuSetup to be set, since
// they are dereferenced unchecked, while universe and soundSetup may be null and merely leave out
// the parts built from them. The address of the menu state is kept, so that object has to outlive
// this screen.
void HeroProfileMenu::Init(const MenuReference& menuReference, HeroProfileMenuState& newHeroProfileMenuState) {
    menu = menuReference;
    heroProfileMenuState = &newHeroProfileMenuState;
    saveInSnapShot = false;
    // The blueprint is a template within the screen and stays inactive; RebuildHero makes copies
    // of it and activates those.
    heroLookBlueprint->SetActive(false);
    equipmentView->Init(*menu.userProgression, *menu.gameConfig, *menu.menuSetup,
                        Bind(this, [this](const ItemConfig* item, EquipmentSlot slot,
                                          engine::Rect rect) { OnEquipmentSlotPressed(item, slot, rect); }),
                        std::string(assetBundleGroup), HeroGear());
    // Without a universe there is no picker for items and no stats panel. UpdatePlayer makes the
    // same check before it fills the panel, so the two conditions have to stay alike.
    if (menu.universe != nullptr) {
        selectEquipmentView =
            RenderUtil::InstantiateBlueprint<SelectItemView>(menu.menuSetup->selectItemView.Get(), &GetNode());
        if (selectEquipmentView) {
            selectEquipmentView->Init(*menu.menuSetup, *menu.menuSystems, *menu.userProgression, *menu.universe,
                                      *menu.gameConfig, std::string(assetBundleGroup));
        }
    }
    if (menu.soundSetup != nullptr && menu.soundSetup->heroProfileMenuReverbZone) {
        reverbZone = RenderUtil::InstantiateBlueprint(menu.soundSetup->heroProfileMenuReverbZone.Get(), &GetNode());
        if (reverbZone) {
            reverbZone->SetName("UnitProfileMenu_ReverbZone");
        }
    }
    heroSpellAttunementXpBar->Init(*menu.userProgression, *menu.gameConfig);
    if (menu.universe != nullptr) {
        heroStatsPanel->Init(*menu.menuSetup, *menu.menuSystems, menu.userProgression->userProgressionData,
                             *menu.universe);
    }
    GetNode().SetActive(false);
}

// Opening

void HeroProfileMenu::Show() {
    // Order matters in this method: the selected look and slot are set first, because UpdatePlayer
    // builds the avatar from them, and the check for unsaved changes comes after it, because
    // building the avatar clears that flag.
    UserProgressionData& record = menu.userProgression->userProgressionData;
    // A copy, so that trying on looks does not touch the stored hero until Close or a save passes
    // the choice on.
    selectedEquipment = record.hero.GetEquipmentMapCopy();
    inMemoryWarningCooldown = false;
    const std::string& current = record.hero.currentWardrobeSlotId;
    // A hero with no stored slot id starts on the default designed set. The id of the last visit
    // is still held, so reopening on the same slot changes nothing and does not replay the name's
    // animation.
    SetCurrentWardrobeSlot(current.empty() ? menu.gameConfig->equipmentConfig->defaultDesignedSetId : current);

    if (TopBar* topBar = MenuOf(menu.menuSystems->topBar, false)) {
        topBar->ResetContext();
    }
    // The hero's avatar stays from one visit to the next, and is rebuilt in the look shown.
    if (unitModelRoot->GetComponentInChildren<HeroAvatarView>(true) == nullptr) {
        RenderUtil::DestroyChildren(unitModelRoot.Get(), true);
    }
    isBuildingZozaz = true;
    // Marks equippedEquipment as out of date, so its content from an earlier visit is not taken
    // for what the avatar shows now.
    hasEquippedEquipment = false;

    bool justNow = false;
    const bool spellsUnlocked = menu.userProgression->heroSpellsProgression->IsHeroSpellsFeatureUnlocked(justNow);
    heroSpellsButton->SetActive(spellsUnlocked);
    heroSpellAttunementXpBar->GetNode().SetActive(spellsUnlocked);
    statsTooltipRoot->SetActive(false);

    UpdatePlayer(true);
    equipmentView->ShowGearLevel();
    SetupTotalGearLevelAndTooltip();
    previewGroup->SetActive(false);
    previewing = false;
    inventoryButton->SetActive(menu.settings != nullptr && menu.settings->GetFeatureToggle(FeatureToggle::Inventory));

    HeroProgression& heroProgression = *menu.userProgression->heroProgression;
    // Unsubscribing first keeps a single handler per event even when Show runs twice without a
    // Close in between; otherwise each change of gear would refresh the screen twice.
    heroProgression.onHeroEquipmentForceChanged.Unsubscribe(this);
    heroProgression.onHeroEquipmentForceChanged.Subscribe(this, [this] { HeroGearForceUpdated(); });
    menu.menuSystems->onDidReceiveMemoryWarning.Unsubscribe(this);
    menu.menuSystems->onDidReceiveMemoryWarning.Subscribe(this, [this] { DidReceiveMemoryWarning(); });

    GetNode().SetActive(true);
    menu.menuSystems->modalManager.Show(*this, std::string(uiTrackingId), kModalDepth, false, true, false, false,
                                        ModalGroup::GameModes);
    if (menu.soundPlayer != nullptr) {
        menu.soundPlayer->OnPopupOpen();
    }

    TellSoundTheLook(selectedEquipment);
    // Has to follow UpdatePlayer, since UpdateHeroGear resets this flag. It records that the hero
    // arrived in a look that matches no saved slot or owned set, so the player is not warned about
    // a change not made on this visit. The first different look shown clears it again.
    enteredMenuWithUnsavedChanges = HasUnsavedChanges(true);
    UpdateSaveCost();
    // Forced, so the wardrobe timer is right at once and does not wait for the first full second
    // to pass.
    UpdateState(true);
    ClaimUnclaimedAppearances();
}

// Brings the avatar back to selectedEquipment, which ends any other look shown on it, and then
// refreshes XP, stats and spells. The force flag concerns the avatar and slots alone; the rest is
// refreshed on each call.
void HeroProfileMenu::UpdatePlayer(bool force) {
    UpdateHeroGear(selectedEquipment, force);
    const UserProgressionData& record = menu.userProgression->userProgressionData;
    const HeroProgressionData& hero = record.hero;

    // At the top level there is no next threshold to ask for, so the bar is given 1 of 1 and a
    // fixed text. Below it, a hero with 30 XP on a level that needs 120 gives the bar 30 of 120.
    if (hero.IsMaxLevel()) {
        xpProgressBar->SetProgress(1, 1, false, false);
        if (xpProgressBar->progressText) {
            xpProgressBar->progressText->SetText(LocalizationUtil::GetString("term:heroProfilePopup/maxLevel"));
        }
    } else {
        const int maxXp = menu.userProgression->heroProgression->GetPlayerMaxXp(hero.level);
        xpProgressBar->SetProgress(static_cast<float>(hero.xpOnLevel), maxXp, false, false);
        if (xpProgressBar->progressText) {
            xpProgressBar->progressText->SetText(LocalizationUtil::GetString2("term:ui/current_hero_xp")
                                                     .Replace("current_xp", hero.xpOnLevel)
                                                     .Replace("max_xp", maxXp)
                                                     .ToString());
        }
    }

    // The stats are asked of the stored hero record and not of selectedEquipment, so a look that
    // is merely being tried on does not enter through this call.
    heroStats = hero.GetHeroStatsIncludingBuffsEquipmentUnits(GameMode::Campaign, {});
    if (menu.universe != nullptr) {
        heroStatsPanel->ShowHeroStats(StatsWithContributions::CreateForZozaz(TimeManager::ServerTimeUtc(), record,
                                                                             *menu.menuSetup, *menu.universe));
    }
    ratingText->SetText(std::to_string(heroStats.level));
    levelText->SetText(std::to_string(heroStats.level));
    powerText->SetText(std::to_string(HeroStatPowerCalculator::GetHeroPower(*menu.gameConfig, heroStats.stats)));

    // The lock is read again here and not just in Show, so a refresh on an open screen, such as
    // after a cheat changes the level, can reveal or hide the spells button and its bar.
    bool justNow = false;
    if (menu.userProgression->heroSpellsProgression->IsHeroSpellsFeatureUnlocked(justNow)) {
        heroSpellsButton->SetActive(true);
        heroSpellAttunementXpBar->GetNode().SetActive(true);
        if (spellsRedDot) {
            spellsRedDot->InitSpellSlots();
            spellsRedDot->UpdateAmount();
        }
        heroSpellAttunementXpBar->Show();
    } else {
        heroSpellsButton->SetActive(false);
        heroSpellAttunementXpBar->GetNode().SetActive(false);
    }
}

// The one way for a look to reach the avatar and the slots. An equal look returns early, which
// spares a rebuild and leaves the unsaved-changes flag as it was; force overrides this, and so
// does the first call of a visit.
void HeroProfileMenu::UpdateHeroGear(const EquipmentMap& map, bool force) {
    if (!force && hasEquippedEquipment && EquipmentMap::IsEqual(equippedEquipment, map, false, false, false)) {
        return;
    }
    // A different look is now shown, so the excuse for having arrived with an unsaved look no
    // longer holds and later changes count as the player's own.
    enteredMenuWithUnsavedChanges = false;
    equippedEquipment = map;
    hasEquippedEquipment = true;
    RebuildHero(equippedEquipment);
    // The slots keep the icons of the pieces still worn, also when the avatar is asked to show the look again.
    equipmentView->PopulateEquipment(equippedEquipment, false);
}

void HeroProfileMenu::RebuildHero(const EquipmentMap& map) {
    // The hero's avatar in the look shown, the latest look asked for winning; switches wait while it builds.
    isBuildingZozaz = true;
    // An avatar that is already there is reused and told the new look. Its onBuildDone
    // subscription, made once when it was created, serves this build too, so subscribing again
    // here would only stack handlers.
    if (auto* avatar = unitModelRoot->GetComponentInChildren<HeroAvatarView>(true)) {
        avatar->ShowEquipment(map);
        return;
    }
    // Reached without an avatar, so what may stand here is a picture look from an earlier call; it
    // is removed first, or the looks would pile up.
    RenderUtil::DestroyChildren(unitModelRoot.Get(), true);
    if (auto* avatar = HeroAvatarView::Show(*unitModelRoot, {0, 0}, &map, kHeroBundleGroup)) {
        // Building ends later than this call, so the flag stays true until the avatar reports
        // back. The wardrobe's canSwitch reads it and refuses another switch until then.
        avatar->onBuildDone.Subscribe(this, [this](bool) { isBuildingZozaz = false; });
        return;
    }
    // Without the hero's gear at hand, the pictures of the pieces worn stand for the hero.
    Node* look = RenderUtil::InstantiateBlueprint(heroLookBlueprint.Get(), unitModelRoot.Get());
    if (look != nullptr) {
        look->SetActive(true);
        // Empty slots are filled with default pieces that are available at the current server
        // time, so the pictures show a whole hero even when the map names few pieces.
        const EquipmentMap shown = menu.gameConfig->equipmentConfig->GetAvailableEquipmentWithDefaultInMissingSlots(
            map, TimeManager::ServerTimeUtc());
        for (const EquipmentSlot slot : EquipmentConfig::equipmentSlots) {
            // Each picture is found by the slot's enum name, so the nodes in the blueprint must
            // carry those names. A slot with no such node, or a node without an image, is passed
            // over.
            Node* place = look->FindDescendant(EnumName(slot));
            auto* image = place != nullptr ? place->GetComponent<engine::UiImage>() : nullptr;
            if (image == nullptr) {
                continue;
            }
            const ItemConfig* item = shown.GetEquipmentInSlot(slot, *menu.gameConfig);
            const int variantIndex = shown.GetVariantIndexForSlot(slot);
            const ItemVisuals visuals = item != nullptr ? item->ToItemVisuals(variantIndex) : ItemVisuals{};
            image->SetSprite(visuals.visuals != nullptr ? visuals.visuals->icon.Get() : nullptr);
            Color color = Color::White();
            // Index 0 is the plain piece and keeps white, which leaves the icon's own colours. A
            // higher index takes the variant's override colour, and white again when the variant
            // is missing or sets none.
            if (item != nullptr && item->equipment && variantIndex > 0) {
                if (const EquipmentItemVariantConfig* variant = item->equipment->GetVariant(variantIndex)) {
                    color = variant->GetOverrideIconColor().value_or(color);
                }
            }
            image->SetColor(color);
            // A slot without visuals is hidden as a whole, since an image with no sprite would
            // otherwise still take part in the picture.
            place->SetActive(visuals.visuals != nullptr);
        }
    }
    // Nothing is built in the background on this path, so no onBuildDone will come; without this
    // line the wardrobe would go on refusing to switch.
    isBuildingZozaz = false;
}

// Sets the slot's id and its label, and asks for the name's animation. A repeated id returns
// early, so the animation is kept for real changes. This does not touch the selected look, which
// callers set themselves.
void HeroProfileMenu::SetCurrentWardrobeSlot(const std::string& id) {
    if (id == selectedWardrobeSlotId) {
        return;
    }
    const EquipmentConfig& equipmentConfig = *menu.gameConfig->equipmentConfig;
    std::string name;
    // An id known to the config is a designed set and shows its own name. Other ids are the
    // player's slots, counted from zero but shown from one: "0" reads as custom set 1 and "2" as
    // custom set 3, while an id that is not a number shows a question mark.
    if (const auto found = equipmentConfig.equipmentSets.find(id); found != equipmentConfig.equipmentSets.end()) {
        name = Uppercase(found->second->GetDisplayName());
    } else {
        name = LocalizationUtil::GetString("term:equipment/equipment_custom_set") + " " +
               (IsDecimal(id) ? std::to_string(std::stoi(id) + 1) : std::string("?"));
    }
    selectedWardrobeSlotName->SetText(name);
    selectedWardrobeSlotId = id;
    // Only a request: OnFrame plays the animation once the menus that could hide the label are
    // closed.
    punchWardrobeSlotName = true;
}

// Gives the id of a saved look equal to the selected one, or an empty string when there is none.
// The player's own slots are searched before the owned designed sets, so an own slot wins when
// both match.
std::string HeroProfileMenu::GetWardrobeSlotId() const {
    const UserProgressionData& record = menu.userProgression->userProgressionData;
    std::string id = EquipmentMap::GetMatchingEquipmentMapId(selectedEquipment, record.hero.wardrobes, false, false);
    if (!id.empty()) {
        return id;
    }
    return EquipmentMap::GetMatchingEquipmentMapId(selectedEquipment,
                                                   record.items.GetOwnedAvailableDesignedEquipmentSets(), true, false);
}

// A look counts as unsaved when it is not empty and GetWardrobeSlotId finds no match for it.
// Unless told to ignore it, a look that was already unsaved on arrival does not count, which keeps
// ConfirmClose from asking about it.
bool HeroProfileMenu::HasUnsavedChanges(bool ignoreEnteredWithUnsavedChanges) const {
    if (selectedEquipment.IsEmpty() || !GetWardrobeSlotId().empty()) {
        return false;
    }
    return ignoreEnteredWithUnsavedChanges || !enteredMenuWithUnsavedChanges;
}

// The price depends on both the selected look and the selected slot, so this has to run again
// after either changes. A price of zero hides the whole group.
void HeroProfileMenu::UpdateSaveCost() {
    const CostAmount cost = menu.userProgression->userProgressionData.hero.GetCostToUpdateWardrobeSlot(
        selectedEquipment, selectedWardrobeSlotId);
    saveCostText->SetText(std::to_string(cost.amount));
    saveCostGroup->SetActive(cost.amount > 0);
}

// Called each frame by OnFrame, so visibility is worked out afresh from the current state and
// other methods need not switch these groups themselves. The wardrobe timer is the exception and
// is looked up about once a second unless forced.
void HeroProfileMenu::UpdateState(bool forced) {
    const UserProgressionData& record = menu.userProgression->userProgressionData;
    const bool cheats = menu.settings != nullptr && menu.settings->IsCheatMode();
    cheatGroup->SetActive(cheats);
    contentGroup->SetActive(!IsCovered());
    if (pillsGroup) {
        pillsGroup->SetActive(!IsCovered());
    }

    const std::size_t count = record.items.GetOwnedAvailableDesignedEquipmentSets().size();
    // With a single owned set there is nothing to choose between, so the wardrobe button, the slot
    // name and the saved mark are hidden. The unsaved mark does not depend on that count.
    const bool unsaved = !enteredMenuWithUnsavedChanges && HasUnsavedChanges(false);
    unsavedGroup->SetActive(unsaved);
    savedGroup->SetActive(!unsaved && count > 1);
    selectedWardrobeSlotNameGroup->SetActive(!unsaved && count > 1);
    wardrobeButtonGroup->SetActive(count > 1);

    if (forced || schedulerSeconds >= 1) {
        schedulerSeconds = 0;
        const std::optional<TimeSlot> slot = record.items.GetTimeSpanForActiveOwnedEquipmentSet();
        // An end at the maximum date stands for a set that does not run out, so no countdown is
        // shown for it.
        const bool timed = slot.has_value() && slot->end < DateTime::MaxValue();
        wardrobeTimerGroup->SetActive(timed);
        if (timed && wardrobeTimer) {
            wardrobeTimer->SetEndTime(slot->end);
        }
    }
    if (cheats && debugCurrentSlot) {
        const CostAmount cost = record.hero.GetCostToUpdateWardrobeSlot(selectedEquipment, selectedWardrobeSlotId);
        debugCurrentSlot->SetText("Slot: " + (selectedWardrobeSlotId.empty() ? "null" : selectedWardrobeSlotId) +
                                  " Cost: " + std::to_string(cost.amount));
    }
}

void HeroProfileMenu::OnFrame() {
    if (!IsOpen()) {
        return;
    }
    // Adds a fixed step per call and not the measured time, so the one-second refresh in
    // UpdateState is counted in nominal frames.
    schedulerSeconds += engine::FrameLoop::kDefaultFrameSeconds;
    UpdateState(false);
    if (punchWardrobeSlotName) {
        const EquipmentItemsMenu* items = MenuOf(menu.menuSystems->equipmentItemsMenu, false);
        const EquipmentWardrobeMenu* wardrobe = MenuOf(menu.menuSystems->equipmentWardrobeMenu, false);
        // The request waits while the items menu or the wardrobe is open, as the player would miss
        // the animation behind them. It is then dropped even if the name is hidden at that moment,
        // so it does not fire later without a change.
        if ((items == nullptr || !items->IsOpen()) && (wardrobe == nullptr || !wardrobe->IsOpen())) {
            punchWardrobeSlotName = false;
            if (selectedWardrobeSlotNameGroup->IsActiveInHierarchy() && selectedWardrobeSlotChangedTween) {
                selectedWardrobeSlotChangedTween->Play();
            }
        }
    }
}

void HeroProfileMenu::SetupTotalGearLevelAndTooltip() {
    const ItemProgressionData& items = menu.userProgression->userProgressionData.items;
    const int total = items.GetTotalHeroGearLevel(false);
    totalHeroGearLevelGroup->SetActive(total > 0);
    totalHeroGearLevelGroup->SetLocalScale(1);
    totalHeroGearLevelText->SetText(std::to_string(total));
    totalHeroGearLevelTooltipHeader->SetText(LocalizationUtil::GetString2("term:ui/equipment_total_gear_level")
                                                 .Replace("equipment_level", total)
                                                 .ToString());
    // The badges stay from one visit to the next while the levels do.
    std::vector<int> levels;
    for (const EquipmentSlot slot : EquipmentConfig::equipmentSlotsNoWeapon) {
        levels.push_back(items.GetHeroGearLevelForSlot(slot));
    }
    // The badges are compared by level in slot order and rebuilt when a single one differs. Levels
    // 1, 2, 2 against the same three keep the old badges; 1, 2, 3 replaces them all. On a rebuild,
    // index walks the same slot list, which pairs each slot with its level.
    if (levels == tooltipSlotLevels) {
        return;
    }
    RenderUtil::DestroyChildren(totalHeroGearLevelTooltipCategoryContainer.Get(), true);
    std::size_t index = 0;
    for (const EquipmentSlot slot : EquipmentConfig::equipmentSlotsNoWeapon) {
        EquipmentCategoryLevelIcon::Instantiate(slot, levels[index++], *totalHeroGearLevelTooltipCategoryContainer,
                                                *menu.menuSetup);
    }
    tooltipSlotLevels = std::move(levels);
}

// Goes through every configured set on each visit and claims what the player may claim by now.
// Sets with nothing to claim are skipped, so a visit with no news makes no claim.
void HeroProfileMenu::ClaimUnclaimedAppearances() {
    const ItemProgressionData& items = menu.userProgression->userProgressionData.items;
    for (const auto& [id, set] : menu.gameConfig->equipmentConfig->equipmentSets) {
        const std::vector<const ItemConfig*> claimable = items.GetClaimableAppearancesForSet(set);
        if (!claimable.empty()) {
            menu.userProgression->itemProgression->ClaimEquipmentSetAppearances(claimable, *set);
        }
    }
}

// A closed screen is never covered. UpdateState hides the content while this is true and shows it
// again once the menu above has gone.
bool HeroProfileMenu::IsCovered() const {
    // The breakdown of one of its stats stands over the screen as a part of it: the rows it explains stay in view.
    const StatDetailsTooltip* details = menu.menuSystems->GetStatDetailsTooltip(false);
    const AModal* ignored = details != nullptr && details->IsOpen() ? details->modalComponent.Get() : nullptr;
    // A lesson over the screen points at its buttons, which stay in view under it.
    return IsOpen() && !menu.menuSystems->modalManager.IsModalOnTopBelowTutorials(*this, ignored);
}

bool HeroProfileMenu::IsInPreview() const {
    return previewGroup->IsActive();
}

// Null while pictures stand in for the avatar, or before one is built, so callers have to check
// the result.
HeroGearCustomization* HeroProfileMenu::zozazCustomization() const {
    const auto* view = unitModelRoot->GetComponentInChildren<HeroAvatarView>(true);
    return view != nullptr ? view->Avatar() : nullptr;
}

// Wardrobe

std::optional<EquipmentMap> HeroProfileMenu::OwnedDesignedSet(const std::string& id) const {
    // The owned sets are a local map here, so the match is returned as a copy; a pointer or
    // reference into it would dangle after the return.
    const OrderedMap<std::string, EquipmentMap> owned =
        menu.userProgression->userProgressionData.items.GetOwnedAvailableDesignedEquipmentSets();
    if (const auto found = owned.find(id); found != owned.end()) {
        return found->second;
    }
    return std::nullopt;
}

void HeroProfileMenu::MarkSeen(const EquipmentMap& look) {
    ItemProgressionData& items = menu.userProgression->userProgressionData.items;
    bool changed = false;
    for (const auto& [slot, itemId] : look.map) {
        // ViewItem has to stay on the left of the or. With changed in front, the evaluation would
        // stop short after the first new item and the remaining pieces of the look would never be
        // marked as seen.
        changed = items.ViewItem(menu.gameConfig->GetItem(itemId)) || changed;
    }
    if (changed) {
        menu.userProgression->userProgressionData.SaveAfterFrame();
    }
}

void HeroProfileMenu::TellSoundTheLook(const EquipmentMap& look) const {
    if (menu.soundPlayer != nullptr) {
        menu.soundPlayer->OnHeroGearUpdated(look);
    }
}

// Selects a slot and loads its look: an owned designed set comes from the items, another id from
// the hero's own wardrobe. It changes the selection alone, so callers follow it with
// UpdateHeroGear and UpdateSaveCost.
void HeroProfileMenu::SwitchWardrobeSlot(const std::string& id, bool ignoreAppearances) {
    SetCurrentWardrobeSlot(id);
    if (std::optional<EquipmentMap> set = OwnedDesignedSet(id)) {
        selectedEquipment = *set;
        // Clearing applies to the copy in selectedEquipment, so the owned set keeps its
        // appearances and the toggle can bring them back.
        if (ignoreAppearances) {
            selectedEquipment.ClearApperances();
        }
    } else {
        selectedEquipment = menu.userProgression->userProgressionData.hero.GetWardrobeSlot(id);
    }
    MarkSeen(selectedEquipment);
}

void HeroProfileMenu::OnWardrobeButton() {
    EquipmentWardrobeMenu* wardrobe = MenuOf(menu.menuSystems->equipmentWardrobeMenu, true);
    if (wardrobe == nullptr) {
        return;
    }
    // Comes after the null check, since the callbacks that undo this focus would never run without
    // a wardrobe.
    FocusOnZozaz(true);
    // Kept so that leaving without saving can return to the look and slot held when the wardrobe
    // was opened.
    wardrobeRestoreEquipment = selectedEquipment;
    wardrobeRestoreSlotId = selectedWardrobeSlotId;
    // Both flags are cleared so that the wardrobe opens ready to switch; from here on they are
    // raised again by a build or a memory warning.
    isBuildingZozaz = false;
    inMemoryWarningCooldown = false;

    EquipmentWardrobeMenu::Actions actions;
    // Choosing a set makes it the selection. The appearance toggle is inverted on the way, because
    // SwitchWardrobeSlot asks whether to ignore the appearances.
    actions.onSelected = Bind(this, [this](const std::string& id, const EquipmentMap&) {
        SwitchWardrobeSlot(id, !heroProfileMenuState->wardrobeMenuAppearanceToggle);
        TellSoundTheLook(selectedEquipment);
        UpdateHeroGear(selectedEquipment);
        UpdateSaveCost();
        HidePreview(false);
    });
    // A preview shows a set without selecting it: selectedEquipment is left alone, so the player's
    // look can be shown again at any time. The slot id does change, for the name on screen, which
    // is why leaving has to restore it.
    actions.onPreview = Bind(this, [this](const std::string& id) {
        const EquipmentMap set = menu.gameConfig->equipmentConfig->GetDesignedSet(id);
        TellSoundTheLook(set);
        UpdateHeroGear(set);
        ShowPreview(id);
        SetCurrentWardrobeSlot(id);
    });
    actions.onBack = Bind(this, [this](bool save) {
        if (save) {
            TryApplyFullSet();
        } else {
            // Restores the selection but does not rebuild the avatar; onClose does that by showing
            // selectedEquipment.
            selectedEquipment = wardrobeRestoreEquipment;
            SetCurrentWardrobeSlot(wardrobeRestoreSlotId);
            TellSoundTheLook(selectedEquipment);
        }
    });
    actions.onClose = Bind(this, [this] {
        if (menu.soundPlayer != nullptr) {
            menu.soundPlayer->OnHeroGearWardrobeClose();
        }
        UpdateHeroGear(selectedEquipment);
        ResetFocusOnZozaz();
        HidePreview(false);
        UpdateSaveCost();
    });
    actions.onAppearanceToggle = Bind(this, [this](bool on) {
        const OrderedMap<std::string, EquipmentMap> owned =
            menu.userProgression->userProgressionData.items.GetOwnedAvailableDesignedEquipmentSets();
        const std::string setId = EquipmentMap::GetMatchingEquipmentMapId(selectedEquipment, owned, true, false);
        if (!setId.empty()) {
            // Switching on puts the whole owned set back, appearances included, and switching off
            // strips them from the selected copy. The id was matched against this same map, which
            // is why the lookup is used without a check.
            if (on) {
                selectedEquipment = owned.find(setId)->second;
            } else {
                selectedEquipment.ClearApperances();
            }
            UpdateHeroGear(selectedEquipment);
        }
        HidePreview(false);
    });
    // Holds back a switch while an avatar is being built or shortly after a memory warning, so
    // that quick browsing does not load look upon look.
    actions.canSwitch = [this] { return !isBuildingZozaz && !inMemoryWarningCooldown; };
    actions.onVariantPreviewChanged = Bind(this, [this](int variantIndex) {
        // Starts from the look on the avatar, which may be a previewed set, and works on a copy so
        // that neither selectedEquipment nor equippedEquipment is altered before UpdateHeroGear
        // compares the two looks.
        EquipmentMap preview = equippedEquipment;
        preview.SetVariantForAllSlots(variantIndex);
        UpdateHeroGear(preview);
    });
    wardrobe->Show(std::move(actions), selectedWardrobeSlotId);
}

void HeroProfileMenu::ShowPreview(const std::string& designedSetId) {
    if (previewing) {
        return;
    }
    previewing = true;
    equipmentView->PopulateEquipment(menu.gameConfig->equipmentConfig->GetDesignedSet(designedSetId), true);
    previewGroup->SetActive(true);
    // The panels were slid off when the focus was taken; a preview brings them back at the raised
    // height, so the pieces of the set can be seen beside the hero.
    SlideEquipmentIn();
    if (TopBar* topBar = MenuOf(menu.menuSystems->topBar, false)) {
        topBar->topMenu->Hide();
    }
}

void HeroProfileMenu::HidePreview(bool onClose) {
    if (!previewing) {
        return;
    }
    previewing = false;
    previewGroup->SetActive(false);
    // When the screen closes, the slide is left out because Close calls ResetFocusOnZozaz next,
    // which moves the panels home.
    if (!onClose) {
        SlideEquipmentOut(true);
    }
    if (TopBar* topBar = MenuOf(menu.menuSystems->topBar, false)) {
        topBar->ShowTopMenu();
    }
}

// Saving

void HeroProfileMenu::OnSaveButton() {
    EquipmentSaveWardrobeSlotPopup* popup = MenuOf(menu.menuSystems->equipmentSaveWardrobeSlotPopup, true);
    if (popup == nullptr) {
        return;
    }
    FocusOnZozaz(true);
    // Both ways out of the popup reset the focus. After a save the look is read back from the slot
    // the popup names, so selection, avatar and price all follow that slot.
    popup->Show(selectedEquipment, selectedWardrobeSlotId,
                Bind(this,
                     [this](const std::string& id) {
                         SwitchWardrobeSlot(id, false);
                         UpdateHeroGear(selectedEquipment);
                         UpdateSaveCost();
                         ResetFocusOnZozaz();
                     }),
                Bind(this, [this] { ResetFocusOnZozaz(); }));
}

// Focus

void HeroProfileMenu::MoveTo(Node& node, const Vector3& offset) {
    // The panels sit in rows and columns, so a move is an offset from their laid-out place, never a place of its own;
    // a screen shown in this very frame is laid out first. Another size of the screen lays them out afresh, so the
    // places taken at the last size no longer hold: the slots slid out by them would stop short of the screen's edge.
    const RectTransform* screen = GetNode().FindRect();
    // The size is compared on each move. With no rect it counts as zero, which still gives a
    // stable value to compare.
    const Vector2 size = screen != nullptr ? screen->Size() : Vector2(0);
    if (size != layoutPlacesSize) {
        layoutPlaces.clear();
        layoutPlacesSize = size;
    }
    if (!layoutPlaces.contains(&node)) {
        engine::Layout::Flush();
    }
    // try_emplace keeps the first place it was given, even if the node is moving now. With a home
    // at y 100, an offset of 50 goes to 150, and a later offset of 0 returns to 100 instead of
    // staying at 150.
    const Vector3 home = layoutPlaces.try_emplace(&node, node.LocalPosition()).first->second;
    engine::Tweens::LocalPosition(node, home + offset, kFocusSeconds).Eased(focusOnZozazCurve);
}

void HeroProfileMenu::FocusOnZozaz(bool hideSlots) {
    // Stored as a difference that the slide methods subtract again. With a default of 10 and a
    // preview offset of 40 it is -30, and 10 minus -30 gives 40. It must be set before
    // SlideEquipmentOut, which reads it.
    equipmentPanelYOffsetPreviewDelta =
        equipmentPanelYOffsetDefault - (hideSlots ? equipmentPanelYOffsetPreview : equipmentPanelYOffsetSelectItem);
    MoveTo(*moveRootGroup, Vector3(0, hideSlots ? rootDeltaY : rootDeltaYselectItem, 0));
    MoveTo(*moveModelGroup, Vector3(0, hideSlots ? modelDeltaY : modelDeltaYselectItem, 0));
    engine::Tweens::Scale(*scaleModelGroup, Vector3(1), kFocusSeconds).Eased(focusOnZozazCurve);
    buttonsGroup->SetActive(false);
    if (totalHeroGearLevelGroup->IsActive()) {
        // The opposite animation is stopped first, so the two do not run against each other when
        // the focus changes quickly. ResetFocusOnZozaz does the same the other way round.
        if (totalGearLevelInTween) {
            totalGearLevelInTween->Stop();
        }
        if (totalGearLevelOutTween) {
            totalGearLevelOutTween->Play();
        }
    }
    equipmentView->HideGearLevel();
    SlideEquipmentOut(hideSlots);
}

void HeroProfileMenu::ResetFocusOnZozaz() {
    // With no difference the slide methods end at the default height; this has to come before
    // SlideEquipmentIn below.
    equipmentPanelYOffsetPreviewDelta = 0;
    MoveTo(*moveRootGroup, Vector3(0));
    MoveTo(*moveModelGroup, Vector3(0));
    engine::Tweens::Scale(*scaleModelGroup, Vector3(1), kFocusSeconds).Eased(focusOnZozazCurve);
    if (totalHeroGearLevelGroup->IsActive() &&
        menu.userProgression->userProgressionData.items.GetTotalHeroGearLevel(true) > 0) {
        if (totalGearLevelOutTween) {
            totalGearLevelOutTween->Stop();
        }
        if (totalGearLevelInTween) {
            totalGearLevelInTween->Play();
        }
    }
    buttonsGroup->SetActive(true);
    equipmentView->ShowGearLevel();
    SlideEquipmentIn();
}

// When hiding, the panels part by deltaX, so 300 sends the left one to -300 and the right one to
// 300 from their places. Otherwise they stay in their columns and only their height changes.
void HeroProfileMenu::SlideEquipmentOut(bool hide) {
    const float y = equipmentPanelYOffsetDefault - equipmentPanelYOffsetPreviewDelta;
    MoveTo(*leftEquipmentPanel, Vector3(hide ? -deltaX : 0, y, 0));
    MoveTo(*rightEquipmentPanel, Vector3(hide ? deltaX : 0, y, 0));
}

void HeroProfileMenu::SlideEquipmentIn() {
    const float y = equipmentPanelYOffsetDefault - equipmentPanelYOffsetPreviewDelta;
    MoveTo(*leftEquipmentPanel, Vector3(0, y, 0));
    MoveTo(*rightEquipmentPanel, Vector3(0, y, 0));
}

// Closing

void HeroProfileMenu::Back() {
    // A world lesson that points at the profile's buttons lets the player leave too: it follows them out.
    ConfirmClose(
        Bind(this,
             [this] {
                 // Through the shell, which then knows that the map is the screen in front.
                 if (WorldMenu* world = MenuOf(menu.menuSystems->worldMenu, false)) {
                     world->ToMap(WorldMap::isOnEliteMap);
                 } else if (MainNavigationMenus* navigation = MenuOf(menu.menuSystems->mainNavigationMenus, false)) {
                     navigation->ToMap();
                 } else {
                     Close();
                 }
             }),
        {});
}

// Runs onConfirmed at once when there is nothing to lose, and otherwise asks first. In the first
// case the screen is not closed here, so closing it is up to the callback. If no popup can be had,
// neither callback runs and the screen stays open.
void HeroProfileMenu::ConfirmClose(std::function<void()> onConfirmed, std::function<void()> onAborted) {
    if (!HasUnsavedChanges(false)) {
        if (onConfirmed) {
            onConfirmed();
        }
        return;
    }
    MessagePopup* popup = menu.menuSystems->GetMessagePopup();
    if (popup == nullptr) {
        return;
    }
    // Shared because two of the popup's callbacks use the same function. Either function may be
    // empty, as the abort passed by Back is, and each is checked before the call because calling
    // an empty std::function throws.
    auto aborted = std::make_shared<std::function<void()>>(std::move(onAborted));
    auto confirmed = std::make_shared<std::function<void()>>(std::move(onConfirmed));
    popup->Show(LocalizationUtil::GetString("term:hero_gear/unsaved_changes"), true,
                Bind(this,
                     [this, aborted] {
                         // Saving opens the save popup and counts as an abort of the closing: the
                         // player stays on the screen and leaves again once the look is saved.
                         OnSaveButton();
                         if (*aborted) {
                             (*aborted)();
                         }
                     }),
                Bind(this,
                     [this, confirmed] {
                         // Closes before the callback runs, so the unsaved look is already dealt
                         // with when the callback moves on to another screen.
                         Close();
                         if (*confirmed) {
                             (*confirmed)();
                         }
                     }),
                true, "term:buttons/save", "term:buttons/discard", true, false, 0, true, [aborted] {
                    if (*aborted) {
                        (*aborted)();
                    }
                });
}

void HeroProfileMenu::Close() {
    // A second call on a closed screen does nothing, so a navigation that closes it again after
    // ConfirmClose does not repeat the work below.
    if (!GetNode().IsActive()) {
        return;
    }
    UserProgressionData& record = menu.userProgression->userProgressionData;
    // The stored hero is changed only if the look differs and the selected slot holds something;
    // an empty slot would leave the hero without gear. What is passed on is the slot's id and not
    // the look itself, so gear tried on but not saved is not handed over.
    if (!EquipmentMap::IsEqual(record.hero.equipmentMap, selectedEquipment, true, false, false) &&
        !record.hero.GetWardrobeSlot(selectedWardrobeSlotId).IsEmpty()) {
        menu.userProgression->heroProgression->SwitchWardrobeSlot(selectedWardrobeSlotId,
                                                                  heroProfileMenuState->wardrobeMenuAppearanceToggle);
        if (TopBar* topBar = MenuOf(menu.menuSystems->topBar, false)) {
            topBar->UpdateHero();
        }
    }
    HidePreview(true);
    ResetFocusOnZozaz();
    menu.userProgression->heroProgression->onHeroEquipmentForceChanged.Unsubscribe(this);
    menu.menuSystems->onDidReceiveMemoryWarning.Unsubscribe(this);
    // Asked for without creating it, since a menu that was never made has nothing to close.
    if (EquipmentItemsMenu* items = MenuOf(menu.menuSystems->equipmentItemsMenu, false);
        items != nullptr && items->IsOpen()) {
        items->Close();
    }
    if (selectEquipmentView) {
        selectEquipmentView->Hide();
    }
    GetNode().SetActive(false);
    // Releases the group given to the slots and the item picker. The avatar was shown with
    // kHeroBundleGroup, which is not named here, as it stays for the next visit.
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
}

void HeroProfileMenu::HeroGearForceUpdated() {
    if (EquipmentItemsMenu* items = MenuOf(menu.menuSystems->equipmentItemsMenu, false);
        items != nullptr && items->IsOpen()) {
        items->Close();
    }
    // Not forced, so the avatar is rebuilt only if its look differs, while XP, stats and spells
    // are refreshed in any case.
    UpdatePlayer(false);
}

void HeroProfileMenu::DidReceiveMemoryWarning() {
    engine::Assets::UnloadUnused();
    inMemoryWarningCooldown = true;
    // A new warning restarts the wait: the running routine is stopped, so it cannot lift the
    // cooldown early. The full time then counts from the latest warning.
    StopRoutine("MemoryWarningCooldown");
    // The screen is passed as a parameter and not captured. A coroutine reads captures through its
    // lambda, which is a temporary gone after this statement, whereas the reference parameter is
    // kept in the coroutine's own frame.
    StartRoutine(
        [](HeroProfileMenu& self) -> Routine {
            co_await engine::Wait::Seconds(kMemoryWarningCooldown);
            self.inMemoryWarningCooldown = false;
        }(*this),
        "MemoryWarningCooldown");
}

void HeroProfileMenu::OnSpellsButtonClicked() {
    if (SpellSlotEquipAndCraftView* spells = menu.menuSystems->GetSpellSlotEquipAndCraftView()) {
        spells->Show(SpellSlotType::Sun, nullptr, {}, {});
    }
}

void HeroProfileMenu::OnInventoryButtonPressed() {
    if (InventoryMenu* inventory = menu.menuSystems->GetInventoryMenu()) {
        inventory->Show();
    }
}

void HeroProfileMenu::OnTotalGearLevelPressed() {
    // The tooltip has no field of its own; it is found as the parent of its header, so the header
    // must stay a direct child of it. Pressing again hides it.
    if (Node* tooltip = totalHeroGearLevelTooltipHeader->GetNode().Parent()) {
        tooltip->SetActive(!tooltip->IsActive());
    }
}

Vector2 HeroProfileMenu::GetEquipmentSlotPosition(EquipmentSlot slot) const {
    return equipmentView->GetEquipmentSlotPosition(slot);
}

const Node* HeroProfileMenu::GetEquipmentSlotNode(EquipmentSlot slot) const {
    return equipmentView->GetEquipmentSlotNode(slot);
}

// Acts when the look matches nothing saved, and falls back to the player's default custom slot.
// The selection and the stored hero get the same map, so Close finds no difference between them to
// act on.
void HeroProfileMenu::HandleWardrobeEquipmentDiscrepancy() {
    if (!HasUnsavedChanges(false)) {
        return;
    }
    HeroProgressionData& hero = menu.userProgression->userProgressionData.hero;
    const EquipmentMap own = hero.GetWardrobeSlot(std::string(HeroProgressionData::DefaultCustomWardrobeSlotId));
    selectedEquipment = own;
    hero.equipmentMap = own;
}

// Cheats

void HeroProfileMenu::OnLevelUpButton() {
    if (menu.userProgression->userProgressionData.hero.IsMaxLevel()) {
        return;
    }
    menu.userProgression->heroProgression->Cheat_LevelUp(true);
    UpdatePlayer(false);
}

void HeroProfileMenu::OnLevelDownButton() {
    menu.userProgression->heroProgression->Cheat_LevelDown();
    UpdatePlayer(false);
}

void HeroProfileMenu::Button_AddXp(int xp) {
    menu.userProgression->heroProgression->Cheat_ChangeExperience(xp);
    UpdatePlayer(false);
}

void HeroProfileMenu::Cheat_GetAllGear() {
    const ItemProgressionData& items = menu.userProgression->userProgressionData.items;
    for (const ItemConfig* item : menu.gameConfig->GetItemsOfType(ItemType::Equipment)) {
        // Adds one of each piece the player lacks, so pressing it again does not stack further
        // copies.
        if (items.GetAmountOf(item) == 0) {
            menu.userProgression->itemProgression->Cheat_AddItem(item, 1, true);
        }
    }
}

// Does not create the globals, so it gives null when they do not exist. The cheats below check for
// that and do nothing.
HeroGearManager* HeroProfileMenu::HeroGear() {
    Globals* globals = Globals::GetDontCreate();
    return globals != nullptr ? globals->heroGearManager.Get() : nullptr;
}

void HeroProfileMenu::Cheat_RandomizeGear() {
    HeroGearManager* heroGearManager = HeroGear();
    if (heroGearManager == nullptr) {
        return;
    }
    // Sets the selection as if the player had chosen it, so a random look that matches no slot
    // counts as an unsaved change.
    selectedEquipment = heroGearManager->GetRandomEquipment();
    UpdateHeroGear(selectedEquipment);
    UpdateSaveCost();
}

void HeroProfileMenu::Cheat_TempGear() {
    HeroGearManager* heroGearManager = HeroGear();
    const HeroGearPartsConfig* parts = heroGearManager != nullptr ? heroGearManager->GetHeroGearPartsConfig() : nullptr;
    if (parts == nullptr) {
        return;
    }
    EquipmentMap temporary;
    // Pairs each slot with a pointer to its id, which avoids copying the strings; the pointers
    // lead into parts, which is still in use through the loop below.
    const std::pair<EquipmentSlot, const std::string*> ids[] = {
        {EquipmentSlot::Weapon, &parts->temporaryWeaponId},
        {EquipmentSlot::Head, &parts->temporaryHeadId},
        {EquipmentSlot::Body, &parts->temporaryUpperBodyId},
        {EquipmentSlot::Hands, &parts->temporaryArmsId},
        {EquipmentSlot::Waist, &parts->temporaryWaistId},
        {EquipmentSlot::Feet, &parts->temporaryLegsId},
        {EquipmentSlot::Shoulder, &parts->temporaryShoulderId},
        {EquipmentSlot::BodyLower, &parts->temporaryLowerBodyId},
        {EquipmentSlot::Skin, &parts->defaultSkinConfigId},
        {EquipmentSlot::SkinOverlay, &parts->defaultBodyOverlayConfigId},
        {EquipmentSlot::Hair, &parts->defaultHairConfigId},
        {EquipmentSlot::FaceOverlay, &parts->defaultHeadOverlayConfigId}};
    for (const auto& [slot, id] : ids) {
        temporary.SetEquipmentInSlot(slot, *id);
    }
    selectedEquipment = temporary;
    UpdateHeroGear(selectedEquipment);
    UpdateSaveCost();
}

}  // namespace grix
