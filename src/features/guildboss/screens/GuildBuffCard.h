#pragma once

#include <memory>
#include <string>

#include "content/store/PurchaseContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class CooldownClock;
class GameConfig;
class ItemCostButton;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
class UserProgression;
struct BuffConfig;
struct Item;
struct Product;
struct TimeUntilTimerReady;

/// The card of one buyable buff: its look, what it does, how long it lasts, whether it is running, and the button
/// that buys the item it costs or spends it. A buff with a guild contribution falls back to its plain product while
/// the contribution is on cooldown.
class GuildBuffCard : public Component {
public:
    using ProductPtr = std::shared_ptr<const Product>;

    void Describe(Archive& archive) override;

    /// `buffIndex` picks the buff of the product's content: 0 the player's, 1 the guild's.
    void Setup(const ProductPtr& product, const ProductPtr& buyCostItemProduct, UserProgression& userProgression,
               const GameConfig& gameConfig, MenuSystems& menuSystems, const MenuSetup& menuSetup,
               PurchaseContext purchaseContext, const std::string& assetBundleGroup, const ProductPtr& fallbackProduct,
               int buffIndex, bool canPurchase);
    void Initialize();

    bool HasGuildContribution() const;
    bool IsGuildContributionOnCooldown() const;
    TimeUntilTimerReady GetGuildContributionCooldown() const;
    /// The product that a tap would buy now: the card's own, else its fallback while the own one is on cooldown.
    bool IsBuffAvailable(ProductPtr& available) const;

    void OnActivate();
    void OnActivateWithCurrency();
    void OnCheatResetBuff();

    const BuffConfig* GetBuff() const { return buffConfig; }
    bool IsGuildBuff() const { return isGuildBuff; }
    bool IsActive() const { return isActive; }

    OptionalRef<Node> buffVisualsRoot;
    OptionalRef<engine::UiImage> statIcon;
    OptionalRef<engine::Label> statChangeText;
    OptionalRef<ItemCostButton> useButton;
    OptionalRef<Node> useButtonGroup;
    OptionalRef<Node> attemptsGroup;
    OptionalRef<engine::Label> attemptsText;
    OptionalRef<Node> timeLeftGroup;
    OptionalRef<engine::Label> timeLeftText;
    OptionalRef<Node> inactiveGroup;
    OptionalRef<Node> activeGroup;
    OptionalRef<engine::Label> nameText;
    OptionalRef<engine::Label> effectText;
    OptionalRef<engine::Label> lastsForText;
    OptionalRef<engine::Label> guildContributionText;
    OptionalRef<CooldownClock> guildContributionCooldown;
    OptionalRef<Node> cheatResetButton;

protected:
    void OnFrame() override;

private:
    void Refresh();
    void BindUseButton();
    void SetupGuildContribution();

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    const BuffConfig* buffConfig = nullptr;
    ProductPtr product;
    ProductPtr fallbackProduct;
    ProductPtr buyCostItemProduct;
    PurchaseContext purchaseContext = PurchaseContext::Guild;
    const Item* buffItem = nullptr;
    bool isGuildBuff = false;
    bool canPurchase = false;
    bool isActive = false;
    SoundPlayer* soundPlayer = nullptr;
};

}  // namespace grix
