/*
 * Picks the first piece of loot that opens a beginner's step, tells the player about it, and on
 * confirmation jumps to the matching menu. Init supplies the services; TryShow runs Calculate,
 * which leaves its choice in the goto fields and chosenItem, and then sets the text and perhaps a
 * guide popup from them. OnAction reads the same fields to build the deep link, hands control to
 * the caller's callback and takes the guide down. Close ends the prompt without navigating or
 * calling back.
 */
#include "features/postgame/screens/NavigationPrompt.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootResult.h"
#include "content/units/UnitTypeConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "content/world/DeepLink.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/units/logic/UnitUtils.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/input/ForceNavigation.h"

namespace grix {

namespace {

/// Whether the stones held would fill every rune slot that the creature's ranks so far have left empty.
bool HasStonesToRankUp(const UnitTypeConfig& unit, const ItemConfig& stone, const UserProgressionData& data) {
    // Slots are counted over all ranks from 0 up to the current one, and the filled ones are taken
    // off. With 2 slots at rank 0, 3 at rank 1, a creature at rank 1 and 3 slots filled, 5 - 3 = 2
    // are empty; at 10 stones each, 20 are needed. With no empty slot nothing is needed, and the
    // answer is true.
    const UnitProgress* progress = data.units.GetUnitProgress(&unit);
    if (progress == nullptr || !unit.upgradeTable) {
        return false;
    }
    const std::vector<UnitUpgradesConfig>& ranks = unit.upgradeTable->ranks;
    int slots = 0;
    // The second condition keeps the index inside the table when the stored rank is beyond its
    // last entry.
    for (int rank = 0; rank <= progress->rank && rank < static_cast<int>(ranks.size()); ++rank) {
        slots += static_cast<int>(ranks[static_cast<size_t>(rank)].slots.size());
    }
    const int perUpgrade = data.units.GetShardsNeededForUpgrade(&unit, &stone);
    const int empty = slots - static_cast<int>(progress->filledRuneSlots.size());
    return data.items.GetAmountOf(&stone) >= perUpgrade * empty;
}

}  // namespace

void NavigationPrompt::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, text, ownView);
    GRIX_METHODS(archive, OnAction);
}

// Constructor and destructor are defined here because the guide is a unique_ptr to a type that the
// header only declares; destroying it needs the full type.
NavigationPrompt::NavigationPrompt() = default;

NavigationPrompt::~NavigationPrompt() {
    DestroyGuide();
}

void NavigationPrompt::Init(const MenuReference& menuReference) {
    universe = menuReference.universe;
    menuSystems = menuReference.menuSystems;
    menuSetup = menuReference.menuSetup;
    userProgression = menuReference.userProgression;
    // Points into the progression object, so the two pointers are null together and share one
    // lifetime.
    userProgressionData = userProgression != nullptr ? &userProgression->userProgressionData : nullptr;
    settings = menuReference.settings;
}

// Decides which lesson, if any, an item leads to. Equipment counts only while the hero wears
// nothing and could put this piece on. A stone counts only for a creature on the universe's
// tutorial list that has never been ranked up and whose rank-up is affordable; whether the slots
// can be filled too then decides between the rank-up and the slot lesson.
NavigationPrompt::TutorialType NavigationPrompt::GetLootItemTutorialType(const ItemConfig& item,
                                                                         const Universe& universe,
                                                                         UserProgression& userProgression) {
    if (item.GetItemAsset() == nullptr) {
        GrixLogger::LogError("We got some loot here that doesnt exist in the item database: {}", item.id);
        return TutorialType::None;
    }
    const UserProgressionData& data = userProgression.userProgressionData;
    if (item.itemType == ItemType::Equipment) {
        const bool canEquip = item.equipment && data.hero.CanEquip(&item, item.equipment->slot);
        return !data.hero.HasEquippedItem() && canEquip ? TutorialType::EquipItem : TutorialType::None;
    }
    // Past this check both the gem and the creature it unlocks exist. Calculate relies on that
    // when it follows the same pointers without checking.
    if (item.itemType != ItemType::CreatureStone || !item.gem || item.gem->unlocks == nullptr) {
        return TutorialType::None;
    }
    const UnitTypeConfig& unit = *item.gem->unlocks;
    const std::vector<const UnitType*>& tutorialUnits = universe.GetRankUpTutorialUnits();
    // The list holds unit assets, so the creature is looked up by its asset, and one without an
    // asset can't be a tutorial unit.
    const bool tutorialUnit =
        unit.GetUnitAsset() != nullptr && std::ranges::find(tutorialUnits, unit.GetUnitAsset()) != tutorialUnits.end();
    if (!tutorialUnit || data.units.HasRankedUpUnit(&unit) || !UnitUtils::CanAffordToRankUp(&unit, userProgression)) {
        return TutorialType::None;
    }
    // The rank-up lesson fills the empty slots before it lights Rank up: its gold must be there once theirs is spent,
    // or its last tap would lead into the gold offer rather than the rank-up. Short of it, the slot lesson comes.
    if (HasStonesToRankUp(unit, item, data) && UnitUtils::CanAffordToFillSlotsAndRankUp(&unit, userProgression)) {
        return TutorialType::RankupUnit;
    }
    // The fallback when stones or gold fall short of the whole rank-up: one upgrade that is
    // possible now is enough for the slot lesson.
    return data.units.CanUpgradeUnit(&unit) ? TutorialType::SlotGemUnit : TutorialType::None;
}

bool NavigationPrompt::WillLootItemTriggerTutorial(const ItemConfig& item, const Universe& universe,
                                                   UserProgression& userProgression) {
    return GetLootItemTutorialType(item, universe, userProgression) != TutorialType::None;
}

bool NavigationPrompt::Calculate(const std::vector<ItemAmountConfig>& loot) {
    // The old choice is wiped before anything can return, so a call that finds nothing can't leave
    // the target of an earlier showing behind.
    gotoPlayerMenu = false;
    gotoUnitProfile = nullptr;
    gotoUnitProfileTutorial = TutorialType::None;
    chosenItem = nullptr;
    if (universe == nullptr || userProgression == nullptr) {
        return false;
    }
    for (const ItemAmountConfig& entry : loot) {
        if (entry.item == nullptr) {
            continue;
        }
        const TutorialType tutorial = GetLootItemTutorialType(*entry.item, *universe, *userProgression);
        switch (tutorial) {
            case TutorialType::None:
                // This continue belongs to the loop and moves on to the next item, while the
                // breaks below leave only the switch and reach the return. Loot order therefore
                // decides: if the second and third items both open a step, the second wins.
                continue;
            case TutorialType::RankupUnit:
            case TutorialType::SlotGemUnit:
                gotoUnitProfile = entry.item->gem->unlocks;
                gotoUnitProfileTutorial = tutorial;
                break;
            case TutorialType::EquipItem:
                gotoPlayerMenu = true;
                break;
        }
        chosenItem = entry.item;
        return true;
    }
    return false;
}

bool NavigationPrompt::TryShow(const MetaTutorial* newMetaTutorial, const LootResult* loot,
                               std::function<void()> newOnNavigate, std::vector<Ref<const Node>> inSight,
                               std::vector<Ref<const Node>> inSightAtNeed) {
    // Missing loot is treated as an empty list, for which the other overload returns false.
    return TryShow(newMetaTutorial, loot != nullptr ? loot->items : std::vector<ItemAmountConfig>(),
                   std::move(newOnNavigate), std::move(inSight), std::move(inSightAtNeed));
}

bool NavigationPrompt::TryShow(const MetaTutorial* newMetaTutorial, const std::vector<ItemAmountConfig>& loot,
                               std::function<void()> newOnNavigate, std::vector<Ref<const Node>> inSight,
                               std::vector<Ref<const Node>> inSightAtNeed) {
    // Returns before anything is stored, so the caller's callback is dropped and will not be
    // called.
    if (settings != nullptr && settings->IsSuppressingTutorials()) {
        return false;
    }
    onNavigate = std::move(newOnNavigate);
    if (!Calculate(loot)) {
        return false;
    }
    metaTutorial = newMetaTutorial;
    // Used unchecked, so Init must have supplied the menu systems before any loot can bring up the
    // prompt.
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::SlideUps);
    // A creature target and the hero menu exclude each other, since Calculate stops at its first
    // hit. In the other branch chosenItem is therefore the piece of equipment, and it is not null.
    if (gotoUnitProfile != nullptr) {
        const UnitType* asset = gotoUnitProfile->GetUnitAsset();
        // Without an asset the config's id stands in for the name, and a missing plural falls back
        // to the singular, so neither placeholder is left unfilled.
        const std::string name = asset != nullptr ? asset->GetDisplayName() : gotoUnitProfile->id;
        const std::string plural = asset != nullptr ? asset->GetDisplayNamePlural() : std::string();
        text->SetText(LocalizationUtil::GetString2("term:ui/found_enough_gems")
                          .Replace("creature_name", name)
                          .Replace("creature_names", plural.empty() ? name : plural)
                          .ToString());
    } else {
        text->SetText(LocalizationUtil::GetString2("term:ui/found_a_hero_item")
                          .Replace("item_name", chosenItem->GetDisplayName())
                          .ToString());
    }
    // The guide leads to the prompt's action with the prompt's own text; closing it is taking the action. A caller
    // without a designed guide shows the prompt's own panel, since a guide with nothing to show would act at once.
    DestroyGuide();
    const bool guided = metaTutorial != nullptr && menuSetup != nullptr;
    // A guide stands where its design puts it, clear of what the caller shows; the prompt's own panel would cover
    // that, so it steps aside.
    if (ownView) {
        ownView->SetActive(!guided);
    }
    if (guided) {
        guide = std::make_unique<BasicPopupContainer>(metaTutorial, *menuSystems, *menuSetup, nullptr,
                                                      std::string(kTrackingId));
        // Copies the label's finished text, so the text has to be set before the guide is built.
        guide->SetText(text->Text());
        guide->KeepClearOf(std::move(inSight), std::move(inSightAtNeed));
        guide->Show(Bind(this, [this] { OnAction(); }));
    }
    return true;
}

void NavigationPrompt::DestroyGuide() {
    // Also from the guide's own close callback, which its container allows.
    guide.reset();
}

void NavigationPrompt::OnAction() {
    if (gotoUnitProfile != nullptr) {
        // The profile that the link opens waits for the step that the prompt named.
        if (UnitProfileMenu* profile = menuSystems->GetUnitProfileMenu()) {
            profile->waitForRankUp = gotoUnitProfileTutorial == TutorialType::RankupUnit;
            profile->waitForUpgrade = gotoUnitProfileTutorial == TutorialType::SlotGemUnit;
        }
        ForceNavigation::ForceNavigate(DeepLink::Create(gotoUnitProfile, DeepLink::DeepLinkPart::Unit));
    } else if (gotoPlayerMenu) {
        ForceNavigation::ForceNavigate(DeepLink::Create(DeepLink::DeepLinkPart::HeroMenu));
    }
    GetNode().SetActive(false);
    // The callback is moved to a local before it runs, so it may store a new one in onNavigate
    // without destroying itself mid-call. A moved-from function has no specified content, hence
    // the explicit reset; a second action then finds nothing to call.
    const std::function<void()> navigate = std::move(onNavigate);
    onNavigate = {};
    if (navigate) {
        navigate();
    }
    // Comes last because this method may be running inside the guide's own callback, which goes
    // away with the guide.
    DestroyGuide();
}

void NavigationPrompt::Close() {
    GetNode().SetActive(false);
    // Dropped without being called: closing is not following the prompt, so the caller's next step
    // does not run from here.
    onNavigate = {};
    DestroyGuide();
}

void NavigationPrompt::OnModalBackButtonPressed(bool& consume) {
    // The press is consumed even when the prompt stays open, so that it does not act on something
    // behind it.
    consume = true;
    if (settings != nullptr && settings->IsCheatMode()) {
        Close();
    }
}

}  // namespace grix
