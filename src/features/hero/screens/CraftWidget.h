#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemVisuals.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class AmountSlider;
class CostButton;
class Effects;
class GameConfig;
class ItemProgressElement;
class MenuSetup;
class MenuSystems;
class Settings;
class UserProgression;
struct ItemConfig;
struct MenuReference;
struct Recipe;

/// The crafting panel of one recipe: its reagents with what the player holds of each, an optional craft amount, one
/// craft button with the currency that it costs or earns, an optional confirmation, the offer of missing gold, the
/// craft itself and a short sequence afterwards.
class CraftWidget : public Component {
public:
    /// Told the owned amount of the widget's item before and after a craft.
    using ItemInteraction = std::function<void(int oldAmount, int newAmount)>;
    /// Plays the caller's own craft sequence, then runs the done action.
    using CraftSequenceStarter = std::function<void(int oldAmount, std::function<void()> done)>;

    static constexpr float kReagentStepSeconds = 0.1f;
    static constexpr int kCheatCraftMultiplier = 10;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig, MenuSystems& menuSystems,
              const MenuSetup& menuSetup, const Settings* settings, std::string assetBundleGroup,
              ItemInteraction itemInterActionCallback, bool showGoldOnIngredientList);
    void Init(const MenuReference& menuReference, std::string assetBundleGroup, ItemInteraction itemInterActionCallback,
              bool showGoldInIngredientsList, CraftSequenceStarter startCraftSequence);

    /// The general case: the item's own craft, sell or buy recipe.
    void Setup(const ItemVisuals& itemVisuals, const Recipe* recipe);
    /// The recipe that adds a charge of the spell at the player's mastery level.
    void ShowSpellItem(const ItemConfig* spellItem);
    /// A mastery improvement: `callback` performs it and answers whether it went through. While the attunement level
    /// is not reached, a press on Craft shows `whyNotReached` (when given) and improves nothing.
    void ShowSpellImprovement(const Recipe* recipe, bool getAttunementLevelReached, std::function<bool()> callback,
                              std::string whyNotReached = {});

    static bool IsVisibleForRecipe(const Recipe* recipe) { return recipe != nullptr; }
    int GetNumberCraftableItems() const;
    int CraftAmount() const;
    /// The template gives a slider for the amount; without one a craft makes one.
    bool hasAmountSlider() const { return static_cast<bool>(amountSlider); }
    void UpdateItemAmount();
    void StartCraftSequence(int oldItemAmount);
    void SetCraftCompleted(std::function<void()> callback) { onCraftCompleted = std::move(callback); }
    void Clear();

    void OnCraft();
    void OnCancelCraft() { HideConfirmation(); }
    void OnCheatCraftButton();

    const Recipe* GetRecipe() const { return recipe; }
    bool IsCraftable() const;
    bool IsShowingConfirmation() const { return isCraftConfirmed && hasConfirmationContent; }
    const std::vector<ItemProgressElement*>& Reagents() const { return activeReagents; }

    Ref<ItemProgressElement> itemProgressElementBlueprint;
    Ref<CostButton> craftButton;
    Ref<Node> reagentsRoot;
    OptionalRef<AmountSlider> amountSlider;
    OptionalRef<engine::Label> craftAmountTextStatic;
    std::vector<Ref<Node>> confirmationContents;
    std::vector<Ref<Node>> hideWhenConfirmationIsActive;
    OptionalRef<Effects> craftEffects;
    OptionalRef<Node> cheatCraftButton;
    std::string customCostText;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowRecipe(const Recipe* newRecipe);
    void ShowCraftButton();
    /// The first reagent that the player has too little of, when only that keeps the craft back; gold aside.
    const ItemAmountConfig* MissingReagent() const;
    void SayWhatIsMissing(const ItemAmountConfig& reagent) const;
    bool CanSayWhatIsUnmet() const;
    void Say(const std::string& text) const;
    void ShowReagents();
    void UpdateAffordability();
    void SetCraftButtonTerm(const std::string& term);
    void ShowConfirmation();
    void HideConfirmation();
    void Subscribe();
    void Unsubscribe();
    void OnInventoryChanged(const ItemConfig* changed);
    void Refresh();
    int OwnedAmountOfItem() const;
    Routine CraftSequence(int oldAmount);

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Settings* settings = nullptr;
    std::string assetBundleGroup;
    const ItemConfig* item = nullptr;
    const Recipe* recipe = nullptr;
    std::vector<ItemProgressElement*> activeReagents;
    std::function<bool()> onCraftCallback;
    CraftSequenceStarter startCraftSequenceCallback;
    ItemInteraction onItemInteractionCallback;
    std::function<bool()> meetsOtherCraftingRequirements = [] { return true; };
    /// What the player is told on a press while `meetsOtherCraftingRequirements` fails; empty: the press is refused.
    std::string unmetRequirementText;
    std::optional<ItemAmountConfig> currencyCost;
    std::optional<ItemAmountConfig> currencyEarned;
    bool isCraftConfirmed = false;
    bool hasConfirmationContent = false;
    /// The term of the craft button's label before the confirmation step replaced it.
    std::string originalCraftButtonText;
    bool showGoldOnIngredientList = false;
    bool waitForRefresh = false;
    bool subscribed = false;
    std::function<void()> onCraftCompleted;
};

}  // namespace grix
