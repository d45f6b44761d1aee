/*
 * Answers presses on the top bar: the hero button, the currency slots, energy, play tickets and
 * the live item. Guards such as isInteractable, an open post-game menu or a running map lesson can
 * swallow a press; after them topBarContext decides what opens, be it an item card, a list of
 * currencies, a purchase popup or the store. Menus are fetched at the time of the press and
 * checked for null, so a press whose menu is absent does nothing. In cheat mode some presses
 * change the player's progress instead of opening anything.
 */
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/StandardAssets.h"
#include "content/items/ItemConfig.h"
#include "content/store/PurchaseContext.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/RectTransform.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/crusade/logic/CrusadeProgression.h"
#include "features/energy/logic/EnergyProgression.h"
#include "features/energy/screens/EnergyPopup.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/items/logic/ItemProgression.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/StoreMenu.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/treasurecaves/logic/TreasureCavesProgression.h"
#include "features/units/screens/InventoryCard.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/hero/avatar/HeroAvatarView.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/events/FestivalEventHelper.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {
namespace {

/// How many play passes the purchase popup offers.
constexpr int kPlayPassesOffered = 20;
/// What a developer's press on the live item adds.
constexpr int kCheatLiveItems = 20;

}  // namespace

bool TopBar::IsHeroButtonInteractible() const {
    return userProgression->userProgressionData.ftue.HasUnlockedWorldMenu();
}

bool TopBar::PostGameMenuOpen() const {
    const PostGameMenu* menu = menuSystems->GetPostGameMenu(false);
    return menu != nullptr && menu->IsOpen();
}

// True while a tutorial of the world map is showing, except for the reminder of the next battle,
// which leaves the bar free. Without a world menu or its tutorial manager nothing holds the bar.
bool TopBar::IsHeldByMapLesson() const {
    const WorldMenu* shell = MenuOf(menuSystems->worldMenu, false);
    const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
    return director != nullptr && director->IsShowingTutorial() && !director->IsShowingTheNextBattleReminder();
}

bool TopBar::IsCheating() const {
    // Both are needed: the Control key alone does nothing for a player whose settings are not in
    // cheat mode.
    return KeyboardInputUtil::ControlActive() && userProgression->settings.IsCheatMode();
}

// Blocks on the first reason found: the world menu not yet unlocked, the post-game menu open, or a
// map tutorial that leads elsewhere. It is asked both for the look of the button and for the press
// itself, so the two cannot disagree.
bool TopBar::IsHeroButtonBlocked() const {
    // The unlock counts only under the new first-time flow; with newFtueFlowEnabled off, the
    // button is allowed from the start.
    const bool allowed = !gameConfig->newFtueFlowEnabled || IsHeroButtonInteractible();
    if (!allowed || PostGameMenuOpen()) {
        return true;
    }
    const WorldMenu* shell = MenuOf(menuSystems->worldMenu, false);
    if (const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr) {
        using State = WorldFtueTutorialManager::TutorialState;
        const State state = director->GetTutorialState();
        // The two states named here send the player to the hero profile, so blocking the button in
        // them would leave the tutorial without its next step.
        return director->IsShowingTutorial() && state != State::ShowingHeroSpells_UpgradeTutorialToHeroProfile &&
               state != State::ShowingHeroGearFirstItemTutorial_ToHeroProfileMenu &&
               !director->IsShowingTheNextBattleReminder();
    }
    return false;
}

void TopBar::ShowWhetherHeroOpens() {
    // The hero waits while a lesson of the map leads elsewhere, on every screen: the button says so by its look.
    if (heroButtonGroup) {
        heroButtonGroup->SetAlpha(IsHeroButtonBlocked() ? kBlockedHeroAlpha : 1);
    }
}

void TopBar::UpdateHero() {
    HeroAvatarView::ReplacePicture(*zozazModelContainer, true);
}

void TopBar::OnRirozaButton() {
    if (IsHeroButtonBlocked() || !menuSystems->CanOpenMenus() || !isInteractable) {
        return;
    }
    HideMenus();
    if (WorldMenu* worldMenu = menuSystems->WorldMenu()) {
        worldMenu->ShowHeroProfile();
    }
}

// Opens the store in two steps, each a callback of the one before: TryNavigate first, then
// ShowStore, and only then the focus on a product group. The guards stand here so that callers
// such as OnGemGroup need not repeat them.
void TopBar::TryGoToStore(std::string_view productGroup) {
    if (!isInteractable || PostGameMenuOpen() || IsHeldByMapLesson()) {
        return;
    }
    WorldMenu* worldMenu = menuSystems != nullptr ? menuSystems->WorldMenu() : nullptr;
    if (worldMenu == nullptr) {
        return;
    }
    // Parsed up front and captured by value, because the string_view may no longer be valid when
    // the callbacks run. A name that gives no group still opens the store, just without a focus.
    const std::optional<StoreMenu::ProductGroup> group = StoreMenu::ParseProductGroup(productGroup);
    worldMenu->TryNavigate(Bind(this, [this, worldMenu, group] {
        // The open menus are hidden inside the callback, so they stay as they are if the
        // navigation does not go ahead.
        HideMenus();
        worldMenu->ShowStore(Bind(this, [this, group] {
            // The store is looked up once ShowStore calls back, and skipped if it is not there.
            if (StoreMenu* store = menuSystems->GetStoreMenu(false)) {
                store->SetPurchaseContext(PurchaseContext::Store);
                if (group) {
                    store->FocusOnProductGroup(*group, false);
                }
            }
        }));
    }));
}

void TopBar::ShowItemCard(const ItemConfig* item) {
    if (item == nullptr || menuSystems == nullptr) {
        return;
    }
    if (ItemCard* card = menuSystems->GetItemCardPopupSimple()) {
        card->ShowWithTabSection(item->ToItemVisuals(), nullptr);
    }
}

void TopBar::ShowInventoryCard(const ItemList& items, std::string_view titleTerm) {
    if (menuSystems == nullptr) {
        return;
    }
    if (InventoryCard* card = menuSystems->GetInventoryCardPopup()) {
        card->Show(items, LocalizationUtil::GetString(titleTerm));
    }
}

// A press on the main currency slot explains the currency on show. The game modes answer with a
// card or a list and return; a context without a case of its own leads to the gold in the store,
// provided the store is unlocked.
void TopBar::OnGoldGroup() {
    if (!isInteractable) {
        return;
    }
    // Poor stands for "no particular rarity" here. In the Crusade context, for example, Poor lists
    // all of crusadeCurrencies, while another rarity shows the card of that one currency.
    const bool anyRarity = rarityContext == Rarity::Poor;
    switch (topBarContext) {
        case TopBarContext::TreasureCaves:
            // The slot can show gold in this mode as well, so what is displayed is checked before
            // the rarity: with gold on show, even a Poor context opens the gold card and not the
            // list of cave coins.
            if (currentDisplayedCurrency == gameConfig->standardItems.goldItem) {
                ShowItemCard(gameConfig->standardItems.goldItem);
            } else if (anyRarity) {
                ShowInventoryCard(treasureCaveCurrencies, "term:items/game_mode_coins_treasure_caves_name");
            } else {
                ShowItemCard(GetTreasureCavesCurrency(rarityContext));
            }
            return;
        case TopBarContext::Crusade:
            if (anyRarity) {
                ShowInventoryCard(crusadeCurrencies, "term:items/game_mode_coins_underworld_name");
            } else {
                ShowItemCard(GetCrusadeCurrency(rarityContext));
            }
            return;
        case TopBarContext::HeroChallenge:
            if (anyRarity) {
                ShowInventoryCard(heroChallengeCurrencies, "term:items/game_mode_coins_herochallenge_name");
            } else {
                ShowItemCard(GetHeroChallengeCurrency(rarityContext));
            }
            return;
        case TopBarContext::ConversionStore:
            ShowInventoryCard(conversionCurrencies, "term:items/currency_conversion_name");
            return;
        case TopBarContext::RedeemStore:
            ShowInventoryCard(redeemCurrencies, "term:ui/header_currencies");
            return;
        case TopBarContext::Guild:
            ShowInventoryCard(guildCurrencies, "term:items/game_mode_coins_guild_name");
            return;
        case TopBarContext::Pvp:
            ShowInventoryCard(pvpCurrencies, "term:items/game_mode_coins_hero_arena_name");
            return;
        default:
            if (userProgression->ftueProgression->HasUnlockedStore()) {
                TryGoToStore("Gold");
            }
            return;
    }
}

void TopBar::OnSecondaryGoldGroup() {
    // The second slot answers only in the three store contexts; elsewhere the press is dropped.
    const bool storeContext = topBarContext == TopBarContext::ConversionStore ||
                              topBarContext == TopBarContext::RedeemStore || topBarContext == TopBarContext::Store;
    if (!isInteractable || !storeContext) {
        return;
    }
    ShowInventoryCard(GetActiveChestTokenCurrencies(), "term:items/currency_chest_token_common");
}

void TopBar::OnGemGroup() {
    // isInteractable is not asked here because TryGoToStore checks it before doing anything.
    if (userProgression->ftueProgression->HasUnlockedStore()) {
        TryGoToStore("Diamonds");
    }
}

// Sorts a press by whose energy the bar shows. With modeEnergyShown false the switch is given
// None, so even a mode listed below falls through to the campaign's energy and its purchase popup.
void TopBar::OnEnergyGroup() {
    if (!isInteractable) {
        return;
    }
    const StandardItems& looks = Looks();
    // A mode that spends the campaign's energy shows that energy, which its press refills.
    switch (modeEnergyShown ? topBarContext : TopBarContext::None) {
        case TopBarContext::TreasureCaves:
            OnModeEnergyPressed(looks.treasureCavesEnergyItem);
            return;
        case TopBarContext::Bounties:
            OnModeEnergyPressed(looks.bountyEnergyItem);
            return;
        case TopBarContext::BountyMobs:
            OnModeEnergyPressed(looks.bountyMobEnergyItem);
            return;
        case TopBarContext::Crusade:
            OnModeEnergyPressed(looks.crusadeEnergyItem);
            return;
        case TopBarContext::Pvp:
            OnModeEnergyPressed(looks.pvpEnergyItem);
            return;
        default:
            // Leaves the switch and not the method: the campaign's energy is handled below.
            break;
    }
    // Comes before the checks for the post-game menu and the map lesson, so the cheat works in
    // those situations too.
    if (IsCheating()) {
        userProgression->energyProgression->Cheat_ClearAllEnergy();
        return;
    }
    // The energy popup would cover a post-game menu or a lesson in progress, so it waits until
    // neither is there.
    if (!PostGameMenuOpen() && !IsHeldByMapLesson()) {
        if (EnergyPopup* popup = menuSystems->GetEnergyPopup()) {
            popup->ShowBuy(PurchaseContext::TopBar);
        }
    }
}

void TopBar::OnModeEnergyPressed(const Item* energyItem) {
    // Checked before the item, so that the cheat also works for a mode whose energy item is null.
    if (IsCheating()) {
        ResetModeEnergy();
        return;
    }
    if (energyItem == nullptr || menuSystems == nullptr) {
        return;
    }
    if (ItemCard* card = menuSystems->GetItemCardPopupSimple()) {
        card->ShowWithTabSection(UIUtils::ToItemVisuals(energyItem), nullptr);
    }
}

// Resets the energy of the mode on show. It is reached only through the cheat branch of
// OnModeEnergyPressed and goes by topBarContext, not by the item that was pressed.
void TopBar::ResetModeEnergy() {
    switch (topBarContext) {
        case TopBarContext::TreasureCaves:
            userProgression->treasureCavesProgression->Cheat_ResetEnergy();
            return;
        case TopBarContext::Bounties:
            userProgression->bountyProgression->Cheat_ResetEnergy();
            return;
        case TopBarContext::Crusade:
            userProgression->crusadeProgression->Cheat_ResetEnergy();
            return;
        case TopBarContext::BountyMobs: {
            const std::shared_ptr<LiveEventProgressionData> bounty =
                userProgression->userProgressionData.liveEvents.GetFirstActiveAndAvailableLiveEventForType(
                    LiveEventType::Bounty);
            // Bounty mobs keep no progression object of their own here: their energy is the start
            // cooldown of the first active bounty event. Either may be absent, and then there is
            // nothing to reset.
            if (bounty != nullptr && bounty->startEncounterCooldown != nullptr) {
                bounty->startEncounterCooldown->ResetState();
            }
            return;
        }
        default:
            return;
    }
}

// Maps the context to the product that sells its play passes. Null means that nothing is for sale,
// which OnPlayTicketsGroup takes as a reason to open no popup.
std::shared_ptr<const Product> TopBar::GetPlayPassProduct() const {
    const standard::StandardProducts& products = gameConfig->standardProducts;
    switch (topBarContext) {
        case TopBarContext::TreasureCaves:
            return products.treasureCavesPlayPass;
        case TopBarContext::Bounties:
        // Both kinds of bounty share one pass product, although OnEnergyGroup gives each its own
        // energy item.
        case TopBarContext::BountyMobs:
            return products.bountiesPlayPass;
        case TopBarContext::Crusade:
            return products.crusadePlayPass;
        case TopBarContext::HeroChallenge:
            return products.heroChallengePlayPass;
        case TopBarContext::Pvp:
            return products.heroArenaPlayPass;
        case TopBarContext::EventOverview: {
            const std::shared_ptr<LiveEventProgressionData> festival =
                userProgression->userProgressionData.liveEvents.GetActiveFestivalEvent();
            if (festival == nullptr) {
                return nullptr;
            }
            // The first encounter of phase 0 with a cached product decides. If the first two have
            // none and the third and fourth do, the third one's product is returned and the fourth
            // is not looked at.
            for (const auto& encounter : FestivalEventHelper::GetAllEncountersForPhase(0, festival)) {
                if (encounter != nullptr && encounter->playPassProductCache != nullptr) {
                    return encounter->playPassProductCache;
                }
            }
            return nullptr;
        }
        default:
            return nullptr;
    }
}

// The ticket slot sells passes in the contexts listed below. In others the press is treated as one
// on the energy slot, with all of OnEnergyGroup's own rules. A context added to this list also
// needs a case in GetPlayPassProduct, or its press does nothing.
void TopBar::OnPlayTicketsGroup() {
    if (!isInteractable) {
        return;
    }
    const bool modeWithPasses = topBarContext == TopBarContext::TreasureCaves ||
                                topBarContext == TopBarContext::Bounties ||
                                topBarContext == TopBarContext::BountyMobs || topBarContext == TopBarContext::Crusade ||
                                topBarContext == TopBarContext::HeroChallenge || topBarContext == TopBarContext::Pvp ||
                                topBarContext == TopBarContext::EventOverview;
    if (!modeWithPasses) {
        OnEnergyGroup();
        return;
    }
    if (const std::shared_ptr<const Product> product = GetPlayPassProduct()) {
        // The number is only the popup's opening offer; the purchase uses the amount that comes
        // back from the player.
        OnShowBuyPlayPasses(product, kPlayPassesOffered);
    }
}

// Opens the purchase popup and wires up two later steps: the player's choice starts the purchase,
// and its result closes the popup. The product is captured as a shared_ptr, so it stays alive
// until the choice is made.
void TopBar::OnShowBuyPlayPasses(const std::shared_ptr<const Product>& product, int amount) {
    if (!isInteractable) {
        return;
    }
    PurchasePopup* popup = menuSystems->GetPurchasePopup();
    if (popup == nullptr || product == nullptr) {
        return;
    }
    // The player may choose another amount in the popup than the one offered.
    popup->Show(product, PurchaseContext::TopBar,
                Bind(this,
                     [this, product](int chosen) {
                         StoreUtil::PurchaseWithCantAffordFlow(
                             product, false, chosen, PurchaseContext::TopBar, *userProgression, *menuSystems,
                             *gameConfig,
                             Bind(this,
                                  [this](const std::shared_ptr<RewardResult>& /*result*/, const MaybeError& error) {
                                      // A refused purchase leaves the popup open, so that nothing looks bought.
                                      PurchasePopup* shown = menuSystems->GetPurchasePopup(false);
                                      // The popup is fetched again because the answer may come
                                      // long after the press, when it may no longer exist.
                                      if (shown != nullptr && !error) {
                                          shown->Back(true);
                                      }
                                  }),
                             {}, {}, "");
                     }),
                {}, "", amount);
}

void TopBar::OnLiveItemPressed() {
    if (liveItem == nullptr) {
        return;
    }
    // Cheat mode alone is enough here, without the Control key that IsCheating also asks for. A
    // tester in cheat mode therefore gets items from this press and does not see the tooltip.
    if (userProgression->settings.IsCheatMode()) {
        userProgression->itemProgression->Cheat_AddItem(liveItem, kCheatLiveItems, true);
        return;
    }
    if (menuSystems == nullptr) {
        return;
    }
    if (ItemCard* card = menuSystems->GetItemCardPopupTooltip()) {
        // The tooltip takes the group's rectangle as its anchor, so it belongs to the pressed
        // slot; the other presses open free-standing cards.
        card->ShowAsTooltip(liveItem->ToItemVisuals(), liveItemGroup->GetComponent<RectTransform>());
    }
}

}  // namespace grix
