/*
 * Shows one recipe at a time and carries out its craft. Setup, ShowSpellItem and
 * ShowSpellImprovement each set the extra requirement, the craft callback and the refresh mode,
 * then go through ShowRecipe, which picks the currency and builds the button and the reagent rows.
 * Inventory events and slider moves then keep the button up to date. A press runs OnCraft, which
 * may stop to explain, confirm or offer gold before it crafts, and a sequence follows. Init must
 * come before any of this, since the show methods use the pointers it stores.
 */
#include "features/hero/screens/CraftWidget.h"

#include <utility>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/PurchaseContext.h"
#include "content/store/Recipe.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/crafting/logic/CraftingProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "presentation/effects/Effects.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/TextBehaviours.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/inputs/AmountSlider.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/items/ItemProgressElement.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

// Returns a copy of the first match, so later entries for the same item are not added up. A null
// item matches nothing, even against an entry whose own item is null.
std::optional<ItemAmountConfig> EntryOf(const std::vector<ItemAmountConfig>& entries, const ItemConfig* item) {
    for (const ItemAmountConfig& entry : entries) {
        if (entry.item != nullptr && entry.item == item) {
            return entry;
        }
    }
    return std::nullopt;
}

bool Contains(const std::vector<ItemAmountConfig>& entries, const ItemConfig* item) {
    return EntryOf(entries, item).has_value();
}

}  // namespace

void CraftWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, itemProgressElementBlueprint, craftButton, reagentsRoot, amountSlider, craftAmountTextStatic,
                confirmationContents, hideWhenConfirmationIsActive, craftEffects, cheatCraftButton, customCostText);
    GRIX_METHODS(archive, OnCraft, OnCancelCraft, OnCheatCraftButton);
}

void CraftWidget::Init(UserProgression& newUserProgression, const GameConfig& newGameConfig,
                       MenuSystems& newMenuSystems, const MenuSetup& newMenuSetup, const Settings* newSettings,
                       std::string newAssetBundleGroup, ItemInteraction itemInterActionCallback,
                       bool newShowGoldOnIngredientList) {
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    settings = newSettings;
    assetBundleGroup = std::move(newAssetBundleGroup);
    onItemInteractionCallback = std::move(itemInterActionCallback);
    showGoldOnIngredientList = newShowGoldOnIngredientList;
    // Must be set before HideConfirmation below, which works out isCraftConfirmed from it.
    hasConfirmationContent = !confirmationContents.empty();
    // The blueprint is only a template for rows and stays hidden; ShowReagents activates each copy
    // it makes.
    itemProgressElementBlueprint->GetNode().SetActive(false);
    HideConfirmation();
}

// The first four pointers of the reference are dereferenced and must be set, while settings may be
// null. An empty startCraftSequence leaves the built-in sequence in use.
void CraftWidget::Init(const MenuReference& menuReference, std::string newAssetBundleGroup,
                       ItemInteraction itemInterActionCallback, bool showGoldInIngredientsList,
                       CraftSequenceStarter startCraftSequence) {
    Init(*menuReference.userProgression, *menuReference.gameConfig, *menuReference.menuSystems,
         *menuReference.menuSetup, menuReference.settings, std::move(newAssetBundleGroup),
         std::move(itemInterActionCallback), showGoldInIngredientsList);
    startCraftSequenceCallback = std::move(startCraftSequence);
}

int CraftWidget::CraftAmount() const {
    // A slider can give an amount below 1, which IsCraftable turns down, so callers must not take
    // 1 as the minimum.
    return hasAmountSlider() ? amountSlider->Amount() : 1;
}

int CraftWidget::GetNumberCraftableItems() const {
    if (recipe == nullptr || userProgression == nullptr) {
        return 0;
    }
    return userProgression->userProgressionData.items.GetMaxItemsCraftable(*recipe, false);
}

int CraftWidget::OwnedAmountOfItem() const {
    return item != nullptr ? userProgression->userProgressionData.items.GetAmountOf(item) : 0;
}

// Showing a recipe

void CraftWidget::Setup(const ItemVisuals& itemVisuals, const Recipe* newRecipe) {
    item = itemVisuals.config;
    // Clears what an earlier ShowSpellImprovement or ShowSpellItem left behind. This has to
    // precede ShowRecipe, which already asks for the requirement while it sets the state of the
    // button.
    meetsOtherCraftingRequirements = [] { return true; };
    unmetRequirementText.clear();
    onCraftCallback = nullptr;
    waitForRefresh = false;
    ShowRecipe(newRecipe);
    if (hasAmountSlider()) {
        // Set up after ShowRecipe because the upper limit is counted from the new recipe. Each
        // change of the amount rescales the rows and the button's price.
        amountSlider->Setup(1, 0, GetNumberCraftableItems(),
                            Bind(this,
                                 [this] {
                                     for (ItemProgressElement* reagent : activeReagents) {
                                         reagent->UpdateAmounts(CraftAmount());
                                     }
                                     ShowCraftButton();
                                 }),
                            {});
    }
    HideConfirmation();
    GetNode().SetActive(true);
}

void CraftWidget::ShowSpellItem(const ItemConfig* spellItem) {
    if (spellItem == nullptr || !spellItem->heroSpell) {
        return;
    }
    const SpellProgressionData* progress = userProgression->userProgressionData.heroSpells.GetSpell(spellItem);
    // A spell without a progress entry is treated as level 0. If that level has no config,
    // ShowRecipe gets null and there is nothing to craft.
    const int level = progress != nullptr ? progress->level : 0;
    const SpellLevelConfig* levelConfig = spellItem->heroSpell->GetSpellLevelConfig(level);
    item = spellItem;
    const int maxOwned = spellItem->heroSpell->maxOwnedActivations;
    unmetRequirementText.clear();
    // The inventory is read on each call, so the answer follows the charges: with a maximum of 5,
    // owning 4 allows a craft and owning 5 blocks it. As the unmet text is empty, the button is
    // then disabled and does not explain itself.
    meetsOtherCraftingRequirements = [this, spellItem, maxOwned] {
        return userProgression->userProgressionData.items.GetAmountOf(spellItem) < maxOwned;
    };
    onCraftCallback = nullptr;
    waitForRefresh = false;
    ShowRecipe(levelConfig != nullptr ? levelConfig->activationRecipe : nullptr);
    SetCraftButtonTerm(meetsOtherCraftingRequirements() ? "buttons/buttons_craft"
                                                        : "disk_attunement/craft_button_max_charges");
}

void CraftWidget::ShowSpellImprovement(const Recipe* newRecipe, bool getAttunementLevelReached,
                                       std::function<bool()> callback, std::string whyNotReached) {
    // The answer is captured by value and stays fixed until the improvement is shown again, unlike
    // the live check for charges.
    meetsOtherCraftingRequirements = [getAttunementLevelReached] { return getAttunementLevelReached; };
    unmetRequirementText = getAttunementLevelReached ? std::string() : std::move(whyNotReached);
    onCraftCallback = std::move(callback);
    // Makes the built-in sequence end without Refresh. A caller's own sequence is not affected,
    // since its done action still refreshes.
    waitForRefresh = true;
    ShowRecipe(newRecipe);
    // An improvement raises the spell's mastery: its button says so, as the spellbook's button that opens it does,
    // where the spellbook's "Craft" makes charges.
    if (newRecipe != nullptr) {
        SetCraftButtonTerm("disk_attunement/improve_button");
    }
}

void CraftWidget::ShowRecipe(const Recipe* newRecipe) {
    // Stored before the null check, so that IsCraftable and OnCraft also see that there is no
    // recipe.
    recipe = newRecipe;
    if (recipe == nullptr) {
        return;
    }
    const auto& standard = gameConfig->standardItems;
    // The hcItem takes precedence: a recipe of 5 hcItem and 100 gold puts 5 on the button and
    // leaves gold among the rows. With neither in the components, the lookup of goldItem finds
    // nothing and currencyCost is empty.
    const ItemConfig* costItem = Contains(recipe->components, standard.hcItem) ? standard.hcItem : standard.goldItem;
    currencyCost = EntryOf(recipe->components, costItem);
    const ItemConfig* earnedItem = Contains(recipe->result, standard.hcItem) ? standard.hcItem : standard.goldItem;
    currencyEarned = EntryOf(recipe->result, earnedItem);
    ShowCraftButton();
    ShowReagents();
}

void CraftWidget::ShowCraftButton() {
    // Listening starts with the first recipe shown and starts again after a Clear; the flag inside
    // makes repeated calls harmless.
    Subscribe();
    const int amount = CraftAmount();
    const ItemAmountConfig* shown = nullptr;
    std::string prefix;
    // A cost moved to the ingredient list leaves the button free for the earnings. A cost of 50 at
    // amount 3 shows 150; without a cost on the button, earnings of 20 at amount 3 show 60 with a
    // plus sign.
    if (currencyCost && !showGoldOnIngredientList) {
        shown = &*currencyCost;
        prefix = customCostText;
    } else if (currencyEarned) {
        shown = &*currencyEarned;
        prefix = "+";
    }
    if (shown != nullptr) {
        craftButton->SetCost(shown->amount * amount, 0, prefix);
        const ItemVisuals visuals = shown->item->ToItemVisuals();
        craftButton->SetCostIcon(visuals.visuals != nullptr ? visuals.visuals->icon.Get() : nullptr);
    } else {
        craftButton->SetCost(0, 0, "");
        craftButton->SetCostIcon(nullptr);
    }
    UpdateAffordability();
}

void CraftWidget::ShowReagents() {
    // Rows are not reused between recipes. The list is emptied along with them, so that it keeps
    // no pointer to a destroyed row.
    for (ItemProgressElement* reagent : activeReagents) {
        reagent->Clear();
        reagent->GetNode().Destroy();
    }
    activeReagents.clear();
    UserProgressionData& record = userProgression->userProgressionData;
    for (const ItemAmountConfig& component : recipe->components) {
        // The currency already shown on the button gets no row, or the player would see the same
        // cost twice.
        if (currencyCost && component.item == currencyCost->item && !showGoldOnIngredientList) {
            continue;
        }
        auto* row = RenderUtil::InstantiateBlueprint<ItemProgressElement>(&itemProgressElementBlueprint->GetNode(),
                                                                          reagentsRoot.Get());
        if (row == nullptr) {
            continue;
        }
        row->GetNode().SetActive(true);
        row->Init(component, record, *menuSetup);
        row->ShowVisuals(component.item, assetBundleGroup);
        row->UpdateAmounts(CraftAmount());
        row->SubscribeToItemEvents(record.items);
        // The lambda takes its own copy of the pointer because a press comes long after the loop
        // variable is gone.
        const ItemConfig* componentItem = component.item;
        row->onPressed = [this, componentItem] {
            if (ItemCard* card = menuSystems->GetItemCardPopupSimple()) {
                card->ShowWithBackButton(componentItem->ToItemVisuals(), nullptr, true);
            }
        };
        activeReagents.push_back(row);
    }
}

bool CraftWidget::IsCraftable() const {
    // The null check comes first, as the later parts rely on a recipe. The requirement and the
    // amount are tested before the inventory is asked.
    return recipe != nullptr && meetsOtherCraftingRequirements() && (!hasAmountSlider() || CraftAmount() >= 1) &&
           userProgression->userProgressionData.items.CanCraft(recipe, CraftAmount(), true);
}

void CraftWidget::UpdateAffordability() {
    if (recipe == nullptr) {
        return;
    }
    // Looks one craft ahead. With a price of 100 and amount 2, owning 150 gives CantAfford, 250
    // covers 200 but not 300 and gives CanAffordButNotNext, and 300 or more gives CanAfford.
    // Without a currency cost it stays CanAfford.
    CostButton::Affordability affordability = CostButton::Affordability::CanAfford;
    if (currencyCost) {
        const int owned = userProgression->userProgressionData.items.GetAmountOf(currencyCost->item);
        const int amount = hasAmountSlider() ? CraftAmount() : 1;
        if (owned < currencyCost->amount * amount) {
            affordability = CostButton::Affordability::CantAfford;
        } else if (owned < currencyCost->amount * (amount + 1)) {
            affordability = CostButton::Affordability::CanAffordButNotNext;
        }
    }
    const bool craftable = IsCraftable();
    craftButton->ShowNoConnection(false);
    craftButton->SetCanAfford(affordability);
    // Short of a reagent or of what else the craft needs, the button still answers: it names what is missing.
    craftButton->SetInteractable(craftable || MissingReagent() != nullptr || CanSayWhatIsUnmet());
    if (cheatCraftButton) {
        // Offered only in cheat mode and while a normal craft is impossible; null settings count
        // as cheat mode off.
        cheatCraftButton->SetActive(settings != nullptr && settings->IsCheatMode() && !craftable);
    }
}

// Following the inventory

void CraftWidget::Subscribe() {
    if (subscribed) {
        return;
    }
    subscribed = true;
    // These events belong to the classes, not to one inventory object, so the handler hears of
    // every item and has to filter. Subscriptions are keyed by this widget and must be removed
    // before it goes away, which OnDestroy does.
    ItemProgressionData::onItemAdded.Subscribe(
        this, [this](const ItemConfig* added, int, bool, DateTime) { OnInventoryChanged(added); });
    ItemProgressionData::onItemConsumed.Subscribe(
        this, [this](const ItemConfig* consumed, int, DateTime) { OnInventoryChanged(consumed); });
    Settings::onCheatModeEnabledChanged.Subscribe(this, [this](bool) { UpdateAffordability(); });
}

void CraftWidget::Unsubscribe() {
    if (!subscribed) {
        return;
    }
    subscribed = false;
    ItemProgressionData::onItemAdded.Unsubscribe(this);
    ItemProgressionData::onItemConsumed.Unsubscribe(this);
    Settings::onCheatModeEnabledChanged.Unsubscribe(this);
}

void CraftWidget::OnInventoryChanged(const ItemConfig* changed) {
    // The crafted item matters as well as the components, since owning more of it can reach the
    // charge limit. Without a recipe the condition also passes, but both calls below then do
    // nothing.
    if (recipe == nullptr || Contains(recipe->components, changed) || (item != nullptr && changed == item)) {
        // The slider's limit is updated first, so that affordability is judged with the amount the
        // slider gives afterwards.
        UpdateItemAmount();
        UpdateAffordability();
    }
}

void CraftWidget::UpdateItemAmount() {
    if (userProgression != nullptr && item != nullptr && recipe != nullptr && hasAmountSlider()) {
        amountSlider->UpdateMaxAmount(GetNumberCraftableItems());
    }
}

// Drops rows and subscriptions but keeps the recipe, the item and the callbacks. Showing a recipe
// again rebuilds the rows and subscribes anew.
void CraftWidget::Clear() {
    for (ItemProgressElement* reagent : activeReagents) {
        reagent->Clear();
        reagent->GetNode().Destroy();
    }
    activeReagents.clear();
    Unsubscribe();
}

void CraftWidget::OnEnable() {
    if (hasAmountSlider()) {
        amountSlider->UpdateSelectedAmount(1);
    }
    // The flag is false until Init has run, so enabling the widget earlier does not touch the
    // confirmation nodes.
    if (hasConfirmationContent) {
        HideConfirmation();
    }
}

void CraftWidget::OnDestroy() {
    Unsubscribe();
}

// Crafting

void CraftWidget::SetCraftButtonTerm(const std::string& term) {
    // Through the label's term, so that the label stays what it was set to when the button is enabled again or the
    // language changes; a plain use of the widget keeps the term that its template gives.
    if (craftButton->text) {
        Localize::Of(*craftButton->text).SetTerm(term);
    }
}

void CraftWidget::ShowConfirmation() {
    for (const Ref<Node>& node : confirmationContents) {
        node->SetActive(true);
    }
    for (const Ref<Node>& node : hideWhenConfirmationIsActive) {
        node->SetActive(false);
    }
    if (craftAmountTextStatic) {
        craftAmountTextStatic->SetText(std::to_string(CraftAmount()));
    }
    isCraftConfirmed = true;
    if (craftButton->text) {
        // Saved only while empty; otherwise a second call would store the confirm term as the
        // original, and HideConfirmation could not bring the real one back.
        if (originalCraftButtonText.empty()) {
            originalCraftButtonText = Localize::Of(*craftButton->text).Term();
        }
        SetCraftButtonTerm("buttons/confirm");
    }
}

void CraftWidget::HideConfirmation() {
    for (const Ref<Node>& node : confirmationContents) {
        node->SetActive(false);
    }
    for (const Ref<Node>& node : hideWhenConfirmationIsActive) {
        node->SetActive(true);
    }
    // A widget without confirmation contents counts as confirmed from the start, so its first
    // press crafts.
    isCraftConfirmed = !hasConfirmationContent;
    // An empty string means that no term was replaced, so whatever the show methods put on the
    // button stays.
    if (craftButton->text && !originalCraftButtonText.empty()) {
        SetCraftButtonTerm(originalCraftButtonText);
        originalCraftButtonText.clear();
    }
}

const ItemAmountConfig* CraftWidget::MissingReagent() const {
    // Gives no reagent while another requirement fails, so the player is not sent to collect items
    // that would not help yet.
    if (recipe == nullptr || !meetsOtherCraftingRequirements() || (hasAmountSlider() && CraftAmount() < 1)) {
        return nullptr;
    }
    const ItemProgressionData& items = userProgression->userProgressionData.items;
    const ItemConfig* gold = gameConfig->standardItems.goldItem;
    for (const ItemAmountConfig& component : recipe->components) {
        // Gold that is short is traded for gems when the craft goes ahead.
        if (component.item != nullptr && component.item != gold &&
            items.GetAmountOf(component.item) < component.amount * CraftAmount()) {
            return &component;
        }
    }
    return nullptr;
}

void CraftWidget::SayWhatIsMissing(const ItemAmountConfig& reagent) const {
    // Positive for a reagent that MissingReagent returned: needing 6 and owning 5 reports 1. An
    // item without an asset is named by its id.
    const int missing =
        reagent.amount * CraftAmount() - userProgression->userProgressionData.items.GetAmountOf(reagent.item);
    Say(LocalizationUtil::GetString2("term:ui/craft_missing_reagent")
            .Replace("amount", missing)
            .Replace("item", reagent.item->GetItemAsset() != nullptr
                                 ? reagent.item->GetItemAsset()->GetDisplayName(reagent.item)
                                 : reagent.item->id)
            .ToString());
}

bool CraftWidget::CanSayWhatIsUnmet() const {
    return recipe != nullptr && !unmetRequirementText.empty() && !meetsOtherCraftingRequirements();
}

void CraftWidget::Say(const std::string& text) const {
    if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
        popup->Show(text);
    }
}

// Passes through gates in a fixed order: craftable, confirmed, enough gold. Each one can end the
// press, and nothing is spent before all have been passed.
void CraftWidget::OnCraft() {
    if (recipe == nullptr) {
        return;
    }
    if (!IsCraftable()) {
        // The text for the unmet requirement goes first. If there is neither a text nor a missing
        // reagent, the press ends silently.
        if (CanSayWhatIsUnmet()) {
            Say(unmetRequirementText);
        } else if (const ItemAmountConfig* missing = MissingReagent()) {
            SayWhatIsMissing(*missing);
        }
        return;
    }
    // The first press only opens the confirmation; the second finds isCraftConfirmed set and goes
    // on.
    if (hasConfirmationContent && !isCraftConfirmed) {
        ShowConfirmation();
        return;
    }
    const ItemConfig* gold = gameConfig->standardItems.goldItem;
    if (currencyCost && currencyCost->item == gold) {
        // A price of 100 at amount 3 with 240 gold owned is 60 short. This check follows the
        // confirmation, which therefore stays open while the popup is shown.
        const int missing =
            currencyCost->amount * CraftAmount() - userProgression->userProgressionData.items.GetAmountOf(gold);
        if (missing >= 1) {
            NotEnoughGoldPopup* popup = menuSystems->GetNotEnoughGoldPopup();
            if (popup != nullptr) {
                popup->Show(missing, PurchaseContext::CreatureGemSlotIn,
                            Bind(this,
                                 [this, popup] {
                                     // Success here only closes the popup and updates the display.
                                     // The craft is not resumed, so the player has to press the
                                     // button again.
                                     popup->Close();
                                     const int owned = userProgression->userProgressionData.items.GetAmountOf(
                                         gameConfig->standardItems.goldItem);
                                     craftButton->SetCanAfford(owned >= currencyCost->amount * CraftAmount());
                                     if (showGoldOnIngredientList) {
                                         for (ItemProgressElement* reagent : activeReagents) {
                                             reagent->UpdateAmounts(CraftAmount());
                                         }
                                     }
                                 }),
                            [popup] { popup->Close(); });
            }
            return;
        }
    }
    if (hasConfirmationContent) {
        HideConfirmation();
        isCraftConfirmed = false;
    }
    craftButton->SetInteractable(false);
    // Read before the craft changes the inventory, so that the sequence can report both the old
    // and the new amount.
    const int oldAmount = OwnedAmountOfItem();
    // A given callback replaces the standard craft entirely, and its answer alone decides whether
    // a sequence follows.
    const bool crafted =
        onCraftCallback ? onCraftCallback() : userProgression->craftingProgression->Craft(recipe, CraftAmount(), false);
    if (!crafted) {
        return;
    }
    if (startCraftSequenceCallback) {
        // The caller's sequence has to run the done action it is handed, because Refresh is not
        // called here otherwise.
        startCraftSequenceCallback(oldAmount, Bind(this, [this] { Refresh(); }));
    } else {
        StartCraftSequence(oldAmount);
    }
}

void CraftWidget::StartCraftSequence(int oldItemAmount) {
    StartRoutine(CraftSequence(oldItemAmount), "CraftSequence");
}

Routine CraftWidget::CraftSequence(int oldAmount) {
    if (craftEffects) {
        craftEffects->PlayEffect("Craft");
    }
    const int amount = CraftAmount();
    if (currencyEarned && currencyEarned->item != nullptr && currencyEarned->item->asset != nullptr) {
        // The top bar shows the total earned: 20 per craft at amount 3 is 60, starting from the
        // button's position.
        if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
            topBar->TriggerReward(*currencyEarned->item->asset, currencyEarned->amount * amount,
                                  craftButton->GetNode().Position(), true);
        }
    }
    // Loops over a copy of the list because the routine is suspended between rows, and a change to
    // activeReagents in that time would invalidate the iterators.
    for (ItemProgressElement* reagent : std::vector<ItemProgressElement*>(activeReagents)) {
        reagent->PopUpText("-" + std::to_string(reagent->CurrentAmountNeeded()));
        co_await engine::Wait::Seconds(kReagentStepSeconds);
    }
    if (onItemInteractionCallback) {
        onItemInteractionCallback(oldAmount, OwnedAmountOfItem());
    }
    // One more step after the last row: three reagents take 0.3 seconds and this makes it 0.4
    // before the refresh.
    co_await engine::Wait::Seconds(kReagentStepSeconds);
    if (!waitForRefresh) {
        Refresh();
    }
}

void CraftWidget::Refresh() {
    for (ItemProgressElement* reagent : activeReagents) {
        reagent->UpdateAmounts(CraftAmount());
    }
    ShowCraftButton();
    // Runs last, after rows and button show the new amounts, so the callback may itself show
    // another recipe without being overwritten here.
    if (onCraftCompleted) {
        onCraftCompleted();
    }
}

void CraftWidget::OnCheatCraftButton() {
    if (recipe == nullptr) {
        return;
    }
    if (craftButton->button->IsInteractable()) {
        craftButton->button->onClick();
        return;
    }
    // Nothing is crafted on this path. The recipe goes to the item cheat with a multiplier of 10,
    // and each onItemAdded event for one of its components makes OnInventoryChanged judge the
    // button again.
    userProgression->itemProgression->Cheat_AddItems(recipe, kCheatCraftMultiplier);
}

}  // namespace grix
