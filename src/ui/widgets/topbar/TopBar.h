#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Rarity.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/widgets/topbar/TopBarContext.h"

namespace grix::engine {
class CanvasGroup;
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class AlphaController;
class EnergyBar;
class GameConfig;
class HeroXpCircle;
class MenuReward;
class MenuSetup;
class MenuSystems;
class ModalManager;
struct Product;
class TopMenu;
class UserProgression;
class WorldMap;
struct GeneralCooldownData;
struct Item;
struct ItemConfig;
struct MenuReference;
struct StandardItems;
struct Universe;

/// The strip across the top of the world screens: hero, energy, play tickets and currencies of the open mode, each a
/// button. Screens switch it to their mode with SetContext; reward flows hold amounts back on its counters and fly
/// items into it; full-screen sequences slide it out and in. Declared once by MenuSystems.
class TopBar : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view uiTrackingId = "TopBar";
    static constexpr std::string_view assetBundleGroup = "TopBar";
    static constexpr int kDepth = 650;
    static constexpr int kTopMenuDepth = 140;

    /// One number of the bar: the stored amount less what is held back, so that items already in the player record
    /// can be shown arriving later.
    class CurrencyCounter {
    public:
        using AmountGetter = std::function<int()>;

        CurrencyCounter(Component& owner, AmountGetter getAmount, std::optional<std::string> itemId);

        /// Shows another item; what was held back of the item shown until now waits for its return.
        void Init(AmountGetter getAmount, std::optional<std::string> itemId);
        void Reset();
        void StopCountUp() { currentCountUp.Stop(); }
        int GetVisibleAmount() const { return getAmount() - hideAmount; }
        /// Replaces what is held back.
        void Hide(int amount) { hideAmount = amount; }
        /// Replaces what is held back of `id`, which waits for its return when the counter shows another item.
        void HideFor(const std::string& id, int amount);
        void CountUpFull(float duration, float delay) { CountUpTo(duration, delay, hideAmount); }
        /// Releases `unhideAmount` of what is held back over `duration` seconds after `delay`, keeping the rest.
        void CountUpTo(float duration, float delay, int unhideAmount);

        int HideAmount() const { return hideAmount; }
        const std::optional<std::string>& ItemId() const { return itemId; }
        bool IsCountingUp() const { return currentCountUp.IsRunning(); }

    private:
        Component* obj;
        AmountGetter getAmount;
        int hideAmount = 0;
        ScopedRoutine currentCountUp;
        /// What the running count-up keeps held back once it ends.
        int countUpRemaining = 0;
        std::optional<std::string> itemId;
        /// What is held back of the other items this counter showed before, kept until it shows them again.
        std::map<std::string, int, std::less<>> heldBackOfOthers;
    };

    /// A currency fly-in waiting for the one before it.
    struct QueuedReward {
        int amount = 0;
        Vector3 position{};
        const Item* item = nullptr;
        float zOffset = 0;
    };

    TopBar();
    ~TopBar() override;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);

    /// Shows the bar at its resting position with input on.
    void Show();
    /// When the world map starts: shows the bar and hands the map to the top menu, whose tutorial popup the map's level
    /// cheats then hide.
    void Show(WorldMap* worldMap);
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    /// The top bar never takes the back key.
    void OnModalBackButtonPressed(bool& consume) override;

    void SetContext(TopBarContext context, Rarity rarity);
    void ResetContext() { SetContext(TopBarContext::None, Rarity::Common); }
    TopBarContext GetContext() const { return topBarContext; }
    Rarity GetRarityContext() const { return rarityContext; }

    /// The input blocker covers the bar exactly while input is off; turning it off also hides the top menu.
    void SetInputEnabled(bool enabled);
    void ShowTopMenu();
    void UpdateHero();
    /// Dims the hero button while a press on it would be refused.
    void ShowWhetherHeroOpens();
    static constexpr float kBlockedHeroAlpha = 0.45f;
    void UpdateLiveEventItem();
    void ShowLiveEventItem(const ItemConfig* item);
    void HideMenus();

    // Rewards flying in.
    /// Holds `amount` back on the counter that will receive `item`, so the bar keeps showing the old amount.
    void WillTriggerReward(const Item& item, int amount);
    /// Flies `amount` of `item` from the world `position` into the bar, and counts its number up as they arrive.
    void TriggerReward(const Item& item, int amount, Vector3 position, bool hideItemAmountFromInventory = false,
                       std::function<void()> onLevelUp = {}, std::function<void()> onLevelUpCompleted = {},
                       std::function<void()> onNoLevelUp = {}, bool showXpText = false, float zOffset = 0);
    /// Drops every hold and applies the hero experience that is still delayed.
    void FlushHiddenRewards();
    bool HasPendingLevelUp() const { return hasPendingLevelUp; }
    /// No currency reward is queued or being shown.
    bool RewardAnimationIsOver() const;
    /// Until the rewards are over, then half a second more.
    Routine WaitForRewards();
    Routine SlideOutWaitForRewards();

    // Slides around full-screen sequences.
    void SlideIn();
    void SlideOut(float delay);
    bool IsTransitioning() const { return isTransitioning; }
    bool IsInteractable() const { return isInteractable; }
    EnergyBar& GetEnergyBar() { return *energyBar; }

    // The buttons of the groups.
    void OnRirozaButton();
    void OnGoldGroup();
    void OnSecondaryGoldGroup();
    void OnGemGroup();
    void OnEnergyGroup();
    void OnPlayTicketsGroup();
    void OnLiveItemPressed();
    void OnShowBuyPlayPasses(const std::shared_ptr<const Product>& product, int amount);
    bool IsHeroButtonInteractible() const;
    /// Whether a press on the hero button is refused for now: before the world menu is open, over the post-game
    /// menu, or while a lesson of the map leads elsewhere.
    bool IsHeroButtonBlocked() const;

    /// The chest tokens that the secondary group shows: the first always, the others once owned. The same list is
    /// returned every time.
    const std::vector<const ItemConfig*>& GetActiveChestTokenCurrencies();
    const ItemConfig* GetCurrentDisplayedCurrency() const { return currentDisplayedCurrency; }
    const ItemConfig* GetLiveItem() const { return liveItem; }
    const CurrencyCounter& GetCounter(std::string_view name) const;
    const ItemConfig* GetTreasureCavesCurrency(Rarity rarity) const;
    const ItemConfig* GetCrusadeCurrency(Rarity rarity) const;
    const ItemConfig* GetHeroChallengeCurrency(Rarity rarity) const;

    Ref<EnergyBar> energyBar;
    Ref<HeroXpCircle> heroXpCircle;
    Ref<HeroXpCircle> diskXpCircle;
    /// The attunement's orb, which stands in the hero's head while the disk XP circle shows, so that the circle's
    /// level reads as the attunement's and not as the hero's.
    OptionalRef<Node> diskHead;
    Ref<engine::Label> currencyText;
    Ref<engine::Label> secondaryCurrencyText;
    Ref<engine::Label> hcText;
    Ref<engine::Label> playTicketsText;
    Ref<engine::Label> liveItemText;
    /// Where tutorials point at the hero button.
    Ref<Node> heroHighlightPosition;
    /// Dims the hero button while a press on it is refused.
    OptionalRef<engine::CanvasGroup> heroButtonGroup;
    Ref<Node> playTicketsGroup;
    Ref<Node> energyGroup;
    Ref<Node> secondaryCurrencyGroup;
    Ref<Node> energyPlusLetter;
    Ref<Node> energyInfoLetter;
    Ref<Node> currencyPlusLetter;
    Ref<Node> currencyInfoLetter;
    Ref<Node> secondaryCurrencyPlusLetter;
    Ref<Node> secondaryCurrencyInfoLetter;
    Ref<MenuReward> xpReward;
    Ref<MenuReward> diskXpReward;
    Ref<MenuReward> currencyReward;
    Ref<MenuReward> hcReward;
    Ref<MenuReward> playTicketReward;
    Ref<MenuReward> energyReward;
    Ref<MenuReward> liveItemReward;
    Ref<MenuReward> spellReward;
    Ref<Node> liveItemGroup;
    Ref<Node> liveItemNotch;
    Ref<Node> inputBlocker;
    /// The modal's layer.
    Ref<Node> topBar;
    /// The root that the slides move.
    Ref<Node> menuLocator;
    /// Holds the hero's head.
    Ref<Node> zozazModelContainer;
    Ref<engine::UiImage> liveItemImage;
    Ref<engine::UiImage> currencyImage;
    Ref<engine::UiImage> secondaryCurrencyImage;
    Ref<engine::UiImage> playTicketImage;
    Ref<AlphaController> currencyAlphaController;
    Ref<AlphaController> secondaryCurrencyAlphaController;
    Ref<TopMenu> topMenu;
    /// Seconds a coin stays, and seconds a change of coin takes, while coins take turns.
    float rotatingItemsShowTime = 3;
    float rotatingItemsFadeTime = 0.5f;

protected:
    void OnDisable() override;
    void OnFrame() override;
    /// Keeps the toasts' row clear of the bar's second row's buttons and pills.
    void KeepToastsClear();

private:
    using ItemList = std::vector<const ItemConfig*>;

    void BuildCurrencyLists();
    void ApplyContext();
    void SetItems(const ItemConfig* playTicketItem, const ItemConfig* currencyItem);
    void SetCurrency(const ItemConfig* currencyItem);
    void SetItemsWithRotatingCurrency(const ItemConfig* playTicketItem, const ItemList& list);
    void SetSecondaryItems(const ItemList& list);
    void SetPlayTickets(const ItemConfig* playTicketItem);
    void SetCurrentDisplayedCurrency(const ItemConfig* item, bool fade, std::function<void()> onComplete = {});
    void FadeToItem(engine::UiImage& image, CurrencyCounter& counter, AlphaController& alphaController,
                    const ItemConfig* item, std::function<void()> onComplete);
    void ShowInfoMarkers();
    /// The start attempts of the running gang of bounty mobs; none when no gang runs or it was served without
    /// attempt rules.
    std::shared_ptr<const GeneralCooldownData> GetBountyMobAttempts() const;
    void ShowCampaignEnergy();
    void ShowCooldownEnergy(const std::optional<GeneralCooldownData>& cooldown, const Item* energyItem);
    void ShowCooldownEnergy(std::shared_ptr<const GeneralCooldownData> cooldown, const Item* energyItem);
    void ShowStoreGroups();
    CurrencyCounter::AmountGetter OwnedAmountOf(const ItemConfig* item) const;
    int OwnedAmount(const ItemConfig* item) const;

    void UpdateNumbers();
    void UpdateXpCircles();
    void FollowHeldChestTokens();
    void TurnRotatingItems();

    // Rewards.
    void NextQueuedReward();
    Routine TriggerCurrencyReward(QueuedReward reward, float stayDuration);
    void ShowCurrencyReward(const QueuedReward& reward);
    void ShowSpellReward(const Item& item, int amount, Vector3 position, float zOffset);
    void HandleLevelUp(int beforeLevel, int beforeXp, int xpAmount, std::function<void()> onLevelUp,
                       std::function<void()> onLevelUpCompleted, std::function<void()> onNoLevelUp);
    void HandleDiskLevelUp(int beforeLevel, int beforeXp, int xpAmount, bool featureUnlockedNow,
                           std::function<void()> onLevelUp, std::function<void()> onLevelUpCompleted,
                           std::function<void()> onNoLevelUp);
    void OnLevelUpScreenClosed(std::function<void()> onLevelUpCompleted);
    Routine ResetContextWhenTriggerQueueEmpty();
    Routine SlideInSequence();
    Routine SlideOutSequence(float delay);
    const Item* AssetOf(const ItemConfig* item) const;
    const StandardItems& Looks() const;
    bool IsPlayTicketItem(const Item& item) const;

    // Buttons.
    void TryGoToStore(std::string_view productGroup);
    void ShowItemCard(const ItemConfig* item);
    void ShowInventoryCard(const ItemList& items, std::string_view titleTerm);
    void OnModeEnergyPressed(const Item* energyItem);
    void ResetModeEnergy();
    bool IsCheating() const;
    /// The top bar opens nothing over the post-game menu.
    bool PostGameMenuOpen() const;
    /// Whether a lesson of the map leads the player and holds the bar's buttons: the reminder of the next battle,
    /// which leaves the map free, holds none.
    bool IsHeldByMapLesson() const;
    std::shared_ptr<const Product> GetPlayPassProduct() const;

    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    ModalManager* modalManager = nullptr;
    const MenuSetup* menuSetup = nullptr;

    int currency = -1;
    int secondaryCurrency = -1;
    int diamonds = -1;
    int playTickets = -1;
    int liveItems = -1;

    TopBarContext topBarContext = TopBarContext::None;
    Rarity rarityContext = Rarity::Poor;
    TopBarContext topBarContextAfterTriggers = TopBarContext::None;
    Rarity rarityContextAfterTriggers = Rarity::Poor;

    std::optional<ItemList> rotatingCurrencies;
    int rotatingItemsIndex = 0;
    float rotatingItemsTime = 0;
    std::optional<ItemList> secondaryRotatingCurrencies;
    int secondaryRotatingItemsIndex = 0;
    bool pauseRotatingItems = false;

    const ItemConfig* currentCurrency = nullptr;
    const ItemConfig* currentDisplayedCurrency = nullptr;
    /// The currency's icon and number still show the item before `currentDisplayedCurrency`, fading out.
    bool currencyFadingOut = false;
    const ItemConfig* liveItem = nullptr;

    std::vector<QueuedReward> queuedRewards;
    bool inReward = false;
    bool hasPendingLevelUp = false;
    bool isTransitioning = false;
    bool isInteractable = false;
    /// The energy group shows a mode's own energy (its attempts), not the campaign's.
    bool modeEnergyShown = false;

    ItemList treasureCaveCurrencies;
    ItemList crusadeCurrencies;
    ItemList heroChallengeCurrencies;
    ItemList conversionCurrencies;
    ItemList redeemCurrencies;
    ItemList redeemCurrenciesNoDiamonds;
    ItemList guildCurrencies;
    ItemList pvpCurrencies;
    ItemList playTicketItems;
    ItemList chestTokenCurrencies;
    ItemList chestTokenCurrenciesWorker;

    std::unique_ptr<CurrencyCounter> xpCounter;
    std::unique_ptr<CurrencyCounter> diskXpCounter;
    std::unique_ptr<CurrencyCounter> playTicketCounter;
    std::unique_ptr<CurrencyCounter> currencyCounter;
    std::unique_ptr<CurrencyCounter> secondaryCurrencyCounter;
    std::unique_ptr<CurrencyCounter> hcCounter;
    std::unique_ptr<CurrencyCounter> liveItemCounter;
};

}  // namespace grix
