#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/battlepass/screens/BattlePassRewardTab.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

class AdsManager;
class BattlePassPurchaseVipProductButtonWidget;
class QuestElementLayout;
class StoreSpecialOffer;
struct LiveEventProgressionData;
struct Product;

namespace engine {
class Column;
class Label;
}  // namespace engine

/// A teaser of the VIP lane: its rewards of the last tiers the player reached, locked, drawn with the reward track's
/// rows, and a quest in its VIP-preview form.
class BattlePassVipPreviewWidget : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    void Show(const LiveEventProgressionData& liveEvent);
    void ShowTeaserRewards(const LiveEventProgressionData& liveEvent);

    /// The first of `numRows` tiers below the one in progress, or the last ones of a full track.
    static int GetTeaserStartTierIndex(int currentTierIndex, bool currentTierIndexOverflow, int tiersCount,
                                       int numRows);
    static std::shared_ptr<BattlePassRewardTierRow::Config> GetTeaserRewardRowConfig(
        const LiveEventProgressionData& liveEvent, int tierIndex, bool isReached, bool isCurrent);
    static BattlePassRewardElement::BattlePassRewardElementSetup GetTeaserRewardRowElementSetup(
        const ScoreRewardsProgressionData* lane, int tierIndex, bool isReached, bool isCurrent);

    std::vector<Ref<BattlePassRewardTierRow>> teaserRewardTierRows;
    OptionalRef<QuestElementLayout> questElement;

private:
    const MenuReference* menuReference = nullptr;
    std::string assetBundleGroup;
};

/// The VIP purchase popup of the current battle pass: its promotional art, the teaser and the buy button.
class BattlePassPurchaseVipProductPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kAssetBundleGroup = "BattlePassPurchaseVipProductPopup";
    static constexpr int kModalDepth = 450;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);
    /// `onCompletedCallback` after a purchase that went through, `onClose` whenever it is left.
    void Show(const LiveEventProgressionData& liveEvent, std::shared_ptr<const Product> product,
              std::function<void()> onCompletedCallback, std::function<void()> onClose);
    void Back();
    void OnCloseButton() { Back(); }
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    bool CanBeReleased() const { return !IsOpen(); }
    void OnModalBackButtonPressed(bool& consume) override;

    OptionalRef<Node> promoAssetNode;
    Ref<BattlePassPurchaseVipProductButtonWidget> purchaseButton;
    Ref<BattlePassVipPreviewWidget> teaserWidget;

private:
    MenuReference menuReference;
    std::function<void()> onClose;
    std::string liveEventId;
};

/// The VIP offer at the foot of the battle pass's tab: the product as a special offer and a call-out that grows with
/// the tiers reached. The lists above it get extra space at their bottom so that they scroll clear of it.
class BuyVipProductPanel : public Component {
public:
    static constexpr const char* kAssetBundleGroup = "BuyVipProductPanel";
    static constexpr const char* kUiTrackingId = "BuyVipProductPanel";
    static constexpr const char* kDisplayLocation = "BattlePassVipProductDisplayLocation";
    static constexpr const char* kCalloutEarlyTerm = "battlepass/battlepass_vip_product_callout_early";
    static constexpr const char* kCalloutTerm = "battlepass/battlepass_vip_product_callout_3";
    static constexpr int kCalloutLevel = 5;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, AdsManager* adsManager,
              std::function<void()> onPurchaseCompletedCallback);
    void Show(std::shared_ptr<LiveEventProgressionData> liveEvent);
    void Hide();
    void OnHide();
    void UpdateDescriptionText();
    void AddPadding(engine::Column& layoutGroup);
    void AdjustPadding();
    void RemoveExtraPaddingFromLayoutGroups();
    void OnButtonPressed();
    /// Developer builds in cheat mode: the back end grants the pass that is not for sale here.
    void Cheat_GrantPass();

    Ref<StoreSpecialOffer> offer;
    Ref<engine::Label> descriptionText;
    /// Shown in cheat mode while the pass is not for sale.
    OptionalRef<Node> cheatGrantButton;
    int bottomPadding = 250;

private:
    /// After a purchase: the owner is told, and a pass now held takes the panel and its extra space away.
    void OnPassBought();

    const MenuReference* menuReference = nullptr;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::function<void()> onPurchaseCompletedCallback;
    std::shared_ptr<const Product> product;
    std::vector<float> initialPaddings;
    std::vector<Ref<engine::Column>> addExtraPadding;
};

}  // namespace grix
