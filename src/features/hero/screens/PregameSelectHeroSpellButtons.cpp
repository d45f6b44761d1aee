/*
 * Shows the Sun and Moon spells of the line-up before a battle and lets the player swap them. Show
 * loads both spells from the line-up into the encounter and fills the buttons; a tap opens the
 * spell slot view, whose equip callback returns here. The stored line-up is the source of truth:
 * each button update reloads the current spells from it, so a changed spell must be stored before
 * the buttons are drawn again. Init must come before Show on both classes.
 */
#include "features/hero/screens/PregameSelectHeroSpellButtons.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/crusade/screens/CrusadeMenu.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "features/hero/screens/HeroSpellbookItem.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/effects/Effects.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix {
namespace {

/// Tapping an equippable spell ends the world tutorial that asks for it.
void TryCompleteEquipSpellTutorial(MenuSystems& menus) {
    // Either the world menu or its tutorial manager may be absent, and then nothing happens, so
    // callers need no check of their own.
    if (WorldMenu* shell = MenuOf(menus.worldMenu, false)) {
        if (WorldFtueTutorialManager* director = shell->GetWorldFtueTutorialManager()) {
            director->TryCompleteEquipSpellTutorial();
        }
    }
}

}  // namespace

void SelectHeroSpellButton::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, spellName, spellItemIconContainer, button);
    GRIX_METHODS(archive, HandleOnTapped);
}

void SelectHeroSpellButton::OnCreate() {
    // An assigned button wins. Only a missing one is searched for among the children, since
    // GetButton dereferences it without a check.
    if (!button) {
        button = GetNode().GetComponentInChildren<engine::Button>(true);
    }
}

void SelectHeroSpellButton::Init(const MenuSetup& newMenuSetup, const UserProgression& newUserProgression,
                                 std::string newAssetBundleGroup) {
    menuSetup = &newMenuSetup;
    userProgression = &newUserProgression;
    assetBundleGroup = std::move(newAssetBundleGroup);
}

void SelectHeroSpellButton::Show(const ItemConfig* newHeroSpell,
                                 std::function<void(SelectHeroSpellButton&)> newOnTapped) {
    heroSpell = newHeroSpell;
    onTapped = std::move(newOnTapped);
    if (!itemIcon) {
        // Created once and kept, so the tap listener is added only once. The listener reads
        // onTapped at the moment of the tap, which lets a later Show replace the action without
        // touching the icon.
        itemIcon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), spellItemIconContainer.Get());
        // The icon takes taps as the button does, so the whole button reacts wherever it is touched.
        itemIcon->AddButtonListener([this] { HandleOnTapped(); });
        FitIntoContainer(itemIcon->GetNode());
    }
    ItemIconExtensions::InitForHeroSpell(*itemIcon, *heroSpell, *menuSetup, userProgression->userProgressionData,
                                         assetBundleGroup);
    if (spellName) {
        spellName->SetText(heroSpell->GetDisplayName());
    }
    GetNode().SetActive(true);
}

void SelectHeroSpellButton::FitIntoContainer(Node& icon) const {
    const RectTransform* container = spellItemIconContainer ? spellItemIconContainer->FindRect() : nullptr;
    RectTransform* rect = icon.FindRect();
    // A size of zero would be a divisor in the scale below, so the icon's layout is left as it is.
    if (container == nullptr || rect == nullptr || rect->Size().x <= 0 || rect->Size().y <= 0) {
        return;
    }
    // The icon keeps its own layout and size, centred; the container is scaled down so that the icon fills its smaller
    // side. The icon's own scale is its button's, which a press sets back to 1.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    // The smaller ratio keeps the whole icon inside. A container of 100 by 80 with an icon of 200
    // by 200 gives 0.5 and 0.4, so 0.4 is used and the icon appears 80 by 80.
    const float scale = std::min(container->Size().x / rect->Size().x, container->Size().y / rect->Size().y);
    spellItemIconContainer->SetLocalScale({scale, scale, 1});
}

void SelectHeroSpellButton::Hide() {
    GetNode().SetActive(false);
}

void SelectHeroSpellButton::HandleOnTapped() {
    // Both the button and the icon's listener end up here. Before the first Show onTapped is empty
    // and a tap does nothing.
    UIUtils::HandleButtonPressed(*this, [this] {
        if (onTapped) {
            onTapped(*this);
        }
    });
}

void PregameSelectHeroSpellButtons::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, sunSpellButton, moonSpellButton, effects);
}

void PregameSelectHeroSpellButtons::Init(const MenuSetup& newMenuSetup, UserProgression& newUserProgression,
                                         const GameConfig& newGameConfig, const Settings& newSettings,
                                         MenuSystems& newMenuSystems, std::string assetBundleGroup) {
    menuSetup = &newMenuSetup;
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    settings = &newSettings;
    menuSystems = &newMenuSystems;
    sunSpellButton->Init(newMenuSetup, newUserProgression, assetBundleGroup);
    moonSpellButton->Init(newMenuSetup, newUserProgression, assetBundleGroup);
}

void PregameSelectHeroSpellButtons::Show(std::shared_ptr<Encounter> newEncounter) {
    // Kept even if the buttons end up hidden below. The later steps dereference it, which is why a
    // null encounter hides them.
    encounter = std::move(newEncounter);
    bool wasUnlockedJustNow = false;
    // On the frame of their first unlock the spells are not offered yet: the unlock shows them first.
    const bool unlocked = userProgression->heroSpellsProgression->IsHeroSpellsFeatureUnlocked(wasUnlockedJustNow);
    if (!unlocked || wasUnlockedJustNow || encounter == nullptr) {
        GetNode().SetActive(false);
        return;
    }
    GetNode().SetActive(true);
    LoadLastUsedSpellsAndUpdateEncounter();
    UpdateSpellButtons();
}

// Gives null for an encounter outside a live event. The line-up calls below receive that null as
// it is, together with the encounter.
std::shared_ptr<LiveEventProgressionData> PregameSelectHeroSpellButtons::LiveEvent() const {
    if (encounter == nullptr || encounter->liveEventId.empty()) {
        return nullptr;
    }
    return userProgression->userProgressionData.liveEvents.GetLiveEvent(encounter->liveEventId, false);
}

// Overwrites both current spells with those of the stored line-up. A choice held only in
// currentSunSpell or currentMoonSpell is lost here unless
// UpdateEncounterWithCurrentSpellsAndNotifyServer has stored it first.
void PregameSelectHeroSpellButtons::LoadLastUsedSpellsAndUpdateEncounter() {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = LiveEvent();
    UnitProgression& units = *userProgression->unitProgression;
    currentSunSpell = units.GetSpellInLineup(SpellSlotType::Sun, liveEvent.get(), *encounter);
    currentMoonSpell = units.GetSpellInLineup(SpellSlotType::Moon, liveEvent.get(), *encounter);
    encounter->UpdatePlayerSpells(userProgression->userProgressionData,
                                  std::vector<const ItemConfig*>{currentSunSpell, currentMoonSpell});
}

void PregameSelectHeroSpellButtons::UpdateSpellButtons() {
    LoadLastUsedSpellsAndUpdateEncounter();
    const auto tapped = [this](SelectHeroSpellButton& button) { HandleOnHeroSpellTapped(button); };
    // The pairs are built after the reload above, so they carry the fresh spells. A slot without a
    // spell hides its button, and the other one is not affected.
    for (auto [button, spell] :
         {std::pair{sunSpellButton.Get(), currentSunSpell}, std::pair{moonSpellButton.Get(), currentMoonSpell}}) {
        if (spell != nullptr) {
            button->Show(spell, tapped);
        } else {
            button->Hide();
        }
    }
}

void PregameSelectHeroSpellButtons::UpdateEncounterWithCurrentSpellsAndNotifyServer() {
    // Needs an encounter, which is dereferenced unchecked; HandleOnEquippableSpellbookItemTapped
    // tests for it first. Both spells are passed and stored together, even if only one of them
    // changed.
    encounter->UpdatePlayerSpells(userProgression->userProgressionData,
                                  std::vector<const ItemConfig*>{currentSunSpell, currentMoonSpell});
    const std::shared_ptr<LiveEventProgressionData> liveEvent = LiveEvent();
    UnitProgression& units = *userProgression->unitProgression;
    // One event for each slot, one save for both.
    units.UpdateLineupSpell(SpellSlotType::Sun, liveEvent.get(), *encounter, currentSunSpell, false);
    // Has to stay the last of the two calls, as its final argument asks for the save that covers
    // both slots.
    units.UpdateLineupSpell(SpellSlotType::Moon, liveEvent.get(), *encounter, currentMoonSpell, true);
}

void PregameSelectHeroSpellButtons::HandleOnHeroSpellTapped(SelectHeroSpellButton& button) {
    // The slot is told by which button was tapped, not by its spell. Any button other than the
    // Moon one counts as Sun.
    const SpellSlotType slot = &button == moonSpellButton.Get() ? SpellSlotType::Moon : SpellSlotType::Sun;
    // The first callback equips the tapped spell. The second runs after charges were crafted and
    // only redraws the buttons, so that their icons are filled again.
    menuSystems->GetSpellSlotEquipAndCraftView()->Show(
        slot, encounter,
        Bind(this, [this](HeroSpellbookItem& item) { HandleOnEquippableSpellbookItemTapped(item.SpellItem()); }),
        Bind(this, [this](HeroSpellbookItem& /*item*/) { UpdateSpellButtons(); }));
}

void PregameSelectHeroSpellButtons::HandleOnEquippableSpellbookItemTapped(const ItemConfig* spell) {
    // The view that calls this holds it through Bind, so a pair that is gone is never called.
    if (encounter == nullptr) {
        return;
    }
    // The crusade's screen picks its spells as a pre-game screen does.
    const bool preGameScreenOpen = MenuSystems::IsMenuOpen(menuSystems->GetPreGameMenu(false)) ||
                                   MenuSystems::IsMenuOpen(menuSystems->GetLevelFailedMenu(false)) ||
                                   MenuSystems::IsMenuOpen(menuSystems->GetCrusadeMenu(false));
    // With none of these screens open the tapped spell is not taken over: the current spells are
    // stored once more, the tutorial step is tried and the view stays open.
    if (!preGameScreenOpen) {
        UpdateEncounterWithCurrentSpellsAndNotifyServer();
        TryCompleteEquipSpellTutorial(*menuSystems);
        return;
    }
    // A null spell or an item without a hero spell leaves both slots as they are, and the steps
    // below still run.
    if (spell != nullptr && spell->heroSpell) {
        if (spell->heroSpell->slotType == SpellSlotType::Sun) {
            // Compared before the assignment, otherwise the two would always be equal and the
            // effect would never play. Equipping the spell already in the slot stays silent.
            if (spell != currentSunSpell) {
                PlayEffect("SunSpellChanged");
            }
            currentSunSpell = spell;
        } else {
            if (spell != currentMoonSpell) {
                PlayEffect("MoonSpellChanged");
            }
            currentMoonSpell = spell;
        }
    }
    // Storing comes before drawing, because UpdateSpellButtons reloads from the line-up. If the
    // Sun spell changed from A to B and the order were reversed, the reload would bring A back and
    // B would be lost.
    UpdateEncounterWithCurrentSpellsAndNotifyServer();
    UpdateSpellButtons();
    TryCompleteEquipSpellTutorial(*menuSystems);
    // Closed last, when the buttons behind it already show the new spell. A view that is not there
    // is simply skipped.
    if (SpellSlotEquipAndCraftView* view = menuSystems->GetSpellSlotEquipAndCraftView(false)) {
        view->Close();
    }
}

void PregameSelectHeroSpellButtons::PlayEffect(const std::string& name) const {
    // Effects are optional, so a screen without them changes spells in the same way, only without
    // the animation.
    if (effects) {
        effects->PlayEffect(name);
    }
}

}  // namespace grix
