/*
 * Drives the VIP side of the battle pass: a teaser of VIP rewards, the popup that sells the pass
 * and the offer panel on the tab. A press on the panel's offer asks the world menu's quest popups
 * for the purchase popup, and a completed purchase comes back to the panel through a callback. The
 * popup owns the order of its own steps: buying first reports completion, then closes it. All
 * three take a menu reference in Init, which has to run before Show. The panel also raises the
 * bottom padding of registered columns while the offer is up and restores it once the pass is
 * held.
 */
#include "features/battlepass/screens/BattlePassVipWidgets.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/store/Product.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "features/battlepass/logic/BattlePassProgression.h"
#include "features/battlepass/screens/BattlePassPurchaseVipProductButtonWidget.h"
#include "features/quests/screens/QuestElementLayout.h"
#include "features/quests/screens/QuestPopups.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/quests/BattlePassProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "ui/framework/PopupsController.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {

namespace {
using State = BattlePassRewardDisplayState;
}  // namespace

// Teaser

void BattlePassVipPreviewWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, teaserRewardTierRows, questElement);
}

void BattlePassVipPreviewWidget::Init(const MenuReference& reference, const std::string& group) {
    // The address is kept, not a copy, so the menu reference must outlive this widget.
    menuReference = &reference;
    assetBundleGroup = group;
}

void BattlePassVipPreviewWidget::Show(const LiveEventProgressionData& liveEvent) {
    ShowTeaserRewards(liveEvent);
    if (QuestElementLayout* quest = questElement.Get()) {
        quest->ShowForVipPreviewWidget();
    }
}

// The window ends just below the tier in progress, or includes that tier when the track is full.
// With 30 tiers and 3 rows, current tier 7 gives 7 - 3 = 4, so the rows show tiers 4, 5 and 6.
// Early on the result would go negative: current tier 1 gives -2, which is raised to 0, and the
// rows show tiers 0, 1 and 2.
int BattlePassVipPreviewWidget::GetTeaserStartTierIndex(int currentTierIndex, bool currentTierIndexOverflow,
                                                        int tiersCount, int numRows) {
    return std::max(
        0, std::min(tiersCount - numRows + 1, currentTierIndex + (currentTierIndexOverflow ? 1 : 0) - numRows));
}

BattlePassRewardElement::BattlePassRewardElementSetup BattlePassVipPreviewWidget::GetTeaserRewardRowElementSetup(
    const ScoreRewardsProgressionData* lane, int tierIndex, bool isReached, bool isCurrent) {
    const bool vip = lane != nullptr && lane->IsVIPLane();
    State state = State::Normal;
    // A VIP element is locked whatever the progress. The current tier is tested before the reached
    // ones because the caller counts it as reached too, and it would otherwise be drawn as
    // collected.
    if (vip) {
        state = State::Locked;
    } else if (isCurrent) {
        state = State::Active;
    } else if (isReached) {
        state = State::Collected;
    }
    // Free elements show only their progress state and hide their rewards, which leaves the VIP
    // rewards as the ones on display. A missing lane is treated like a free one with no reward.
    return {.displayState = state,
            .rewards = lane != nullptr ? lane->GetRewardOnTier(tierIndex) : nullptr,
            .hideRewards = !vip};
}

std::shared_ptr<BattlePassRewardTierRow::Config> BattlePassVipPreviewWidget::GetTeaserRewardRowConfig(
    const LiveEventProgressionData& liveEvent, int tierIndex, bool isReached, bool isCurrent) {
    auto config = std::make_shared<BattlePassRewardTierRow::Config>(tierIndex);
    // Finding a lane changes nothing.
    auto& event = const_cast<LiveEventProgressionData&>(liveEvent);
    config->vipElementSetup =
        GetTeaserRewardRowElementSetup(event.GetScoreRewardsForVip(true), tierIndex, isReached, isCurrent);
    config->freeElementSetup =
        GetTeaserRewardRowElementSetup(event.GetScoreRewardsForVip(false), tierIndex, isReached, isCurrent);
    return config;
}

void BattlePassVipPreviewWidget::ShowTeaserRewards(const LiveEventProgressionData& liveEvent) {
    // Covers a Show without a preceding Init as well as an event without lanes. The rows then stay
    // as they are.
    if (teaserRewardTierRows.empty() || liveEvent.scoreRewardLanes.empty() || menuReference == nullptr) {
        return;
    }
    const int points = menuReference->userProgression->userProgressionData.scorePools.GetScore(liveEvent.scorePoolId);
    // The first lane alone decides the tier reached and the number of tiers, and both lanes are
    // then drawn with the same tier indices.
    const ScoreRewardsProgressionData& firstLane = liveEvent.scoreRewardLanes.front();
    int pointsOnTier = 0;
    int current = 0;
    bool full = false;
    firstLane.GetPointsOnTier(points, pointsOnTier, current, full);
    const int rows = static_cast<int>(teaserRewardTierRows.size());
    const int start = GetTeaserStartTierIndex(current, full, static_cast<int>(firstLane.tiers.size()), rows);
    for (int i = 0; i < rows; ++i) {
        BattlePassRewardTierRow* row = teaserRewardTierRows[i].Get();
        // An unset row is skipped, but its index still counts, so the rows after it keep their own
        // tiers.
        if (row == nullptr) {
            continue;
        }
        const int tier = start + i;
        row->Init(*menuReference, assetBundleGroup);
        // On a full track no tier is marked as current, so the free elements up to the current
        // index appear collected. The two callbacks do nothing and answer false, as the teaser has
        // nothing to claim.
        row->Show(
            GetTeaserRewardRowConfig(liveEvent, tier, current >= tier, !full && tier == current), [] {},
            [] { return false; });
    }
}

// Popup

void BattlePassPurchaseVipProductPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, promoAssetNode, purchaseButton, teaserWidget);
    GRIX_METHODS(archive, OnCloseButton);
}

void BattlePassPurchaseVipProductPopup::Init(const MenuReference& reference) {
    menuReference = reference;
    AModal::Init();
    // The teaser stores the address of what it is given. It gets the popup's own copy, which lives
    // as long as the popup, and that copy must therefore be filled in first.
    teaserWidget->Init(menuReference, std::string(kAssetBundleGroup));
}

void BattlePassPurchaseVipProductPopup::Show(const LiveEventProgressionData& liveEvent,
                                             std::shared_ptr<const Product> product,
                                             std::function<void()> onCompletedCallback, std::function<void()> close) {
    liveEventId = liveEvent.liveEventId;
    purchaseButton->Setup(std::move(product),
                          Bind(this,
                               [this, completed = std::move(onCompletedCallback)](bool success) {
                                   // A failed purchase leaves the popup open for another try.
                                   // After a successful one the completion callback runs before
                                   // Back, so whoever opened the popup hears of the purchase
                                   // before hearing that it closed.
                                   if (!success) {
                                       return;
                                   }
                                   if (completed) {
                                       completed();
                                   }
                                   Back();
                               }),
                          *menuReference.userProgression, *menuReference.menuSystems, *menuReference.gameConfig,
                          menuReference.soundPlayer);
    onClose = std::move(close);
    // The promotional art is optional: without a node, a battle pass config or a universe the
    // popup still opens, just without new art.
    if (promoAssetNode && liveEvent.battlePassConfig && menuReference.universe != nullptr) {
        UIUtils::SetupPromotionalAsset(liveEvent.battlePassConfig->vipPopupPromoAsset, *promoAssetNode,
                                       *menuReference.universe, std::string(kAssetBundleGroup));
    }
    teaserWidget->Show(liveEvent);
    menuReference.menuSystems->modalManager.Show(*this, "BattlePassPurchaseVipProductPopup", kModalDepth, false, true,
                                                 false, false, ModalGroup::Popups);
}

void BattlePassPurchaseVipProductPopup::Back() {
    // The callback is moved out and the member cleared before the call. If the callback leads back
    // into Back or Close, the second pass finds nothing to call, so the opener isn't told twice.
    // The explicit clear matters because a moved-from std::function has no guaranteed state.
    if (std::function<void()> close = std::move(onClose)) {
        onClose = {};
        close();
    }
    GetNode().SetActive(false);
}

void BattlePassPurchaseVipProductPopup::Close() {
    // However it is left, whoever opened it is told once.
    Back();
}

void BattlePassPurchaseVipProductPopup::OnModalBackButtonPressed(bool& consume) {
    // The press is marked as consumed, and the popup leaves by the same route as its close button.
    consume = true;
    Back();
}

// Panel

void BuyVipProductPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, offer, descriptionText, bottomPadding, cheatGrantButton);
    GRIX_METHODS(archive, Cheat_GrantPass);
}

void BuyVipProductPanel::Init(const MenuReference& reference, AdsManager*, std::function<void()> completed) {
    menuReference = &reference;
    onPurchaseCompletedCallback = std::move(completed);
    offer->Init(*reference.userProgression);
    // The panel starts hidden and appears only when Show finds a VIP product that can be bought.
    GetNode().SetActive(false);
}

void BuyVipProductPanel::Show(std::shared_ptr<LiveEventProgressionData> event) {
    if (event == nullptr || menuReference == nullptr) {
        return;
    }
    // No purchasable product is an ordinary case and ends quietly, while a product without a cost
    // is logged as an error. Either way the panel's visibility, event and product remain
    // unchanged.
    std::shared_ptr<const Product> vipProduct = BattlePassProgressionData::GetPurchasableVipProduct(*event);
    if (vipProduct == nullptr) {
        return;
    }
    const UserProgressionData& player = menuReference->userProgression->userProgressionData;
    if (ProductExtension::GetProductCost(*vipProduct, player) == nullptr) {
        GrixLogger::LogError("Trying to show a product without a cost");
        return;
    }
    // Members are replaced only once the checks have passed. From here on the product must be read
    // through the member, since the local pointer has been moved from.
    liveEvent = std::move(event);
    product = std::move(vipProduct);
    offer->Show(
        product, kDisplayLocation, ProductExtension::GetProductState(*product, player),
        [this](StoreSpecialOffer&) { OnButtonPressed(); }, true, kUiTrackingId, true);
    if (cheatGrantButton) {
        // The cheat button needs both conditions: a real-money product and cheat mode.
        cheatGrantButton->SetActive(StoreUtil::IsRealMoneyProduct(product.get(), player) &&
                                    BattlePassPurchaseVipProductButtonWidget::IsCheatMode(menuReference->menuSystems));
    }
    UpdateDescriptionText();
    AdjustPadding();
    GetNode().SetActive(true);
}

void BuyVipProductPanel::Hide() {
    OnHide();
    GetNode().SetActive(false);
}

void BuyVipProductPanel::OnHide() {
    // Releases the asset group under the panel's own name; Hide does this before it deactivates
    // the node.
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
}

void BuyVipProductPanel::UpdateDescriptionText() {
    if (menuReference == nullptr) {
        return;
    }
    const int level = menuReference->userProgression->userProgressionData.battlePass.GetHighestRewardLevelReached();
    // Below level 5 the early text is used, with no number in it. At level 4 the player sees that
    // one, and from level 5 on the other text with "level" replaced by the level reached.
    descriptionText->SetText(level < kCalloutLevel
                                 ? LocalizationUtil::GetString(kCalloutEarlyTerm)
                                 : std::string(LocalizationUtil::GetString2(kCalloutTerm).Replace("level", level)));
}

void BuyVipProductPanel::AddPadding(engine::Column& layoutGroup) {
    // The two lists run in parallel: entry i of one is the original bottom padding of column i in
    // the other. A column must be added before its padding is raised, or the raised value would be
    // taken for the original. Adding changes nothing on screen until AdjustPadding runs.
    initialPaddings.push_back(layoutGroup.Padding().bottom);
    addExtraPadding.emplace_back(&layoutGroup);
}

void BuyVipProductPanel::AdjustPadding() {
    for (size_t i = 0; i < addExtraPadding.size(); ++i) {
        if (engine::Column* group = addExtraPadding[i].Get()) {
            engine::Insets padding = group->Padding();
            // Starts from the recorded padding, not the present one, so repeated calls don't add
            // up. An original bottom of 20 with the default extra of 250 gives 270 however often
            // the panel is shown.
            padding.bottom = initialPaddings[i] + static_cast<float>(bottomPadding);
            group->SetPadding(padding);
        }
    }
}

void BuyVipProductPanel::RemoveExtraPaddingFromLayoutGroups() {
    for (size_t i = 0; i < addExtraPadding.size(); ++i) {
        if (engine::Column* group = addExtraPadding[i].Get()) {
            engine::Insets padding = group->Padding();
            // The entries stay in both lists after the reset, so a later Show can raise the same
            // columns again.
            padding.bottom = initialPaddings[i];
            group->SetPadding(padding);
            engine::Layout::RebuildNow(group->GetNode());
        }
    }
}

void BuyVipProductPanel::Cheat_GrantPass() {
    // Cheat mode is checked again at the moment of the grant, not just when the button was shown.
    // A grant then takes the same path as a purchase, through OnPassBought.
    if (menuReference == nullptr || liveEvent == nullptr ||
        !BattlePassPurchaseVipProductButtonWidget::IsCheatMode(menuReference->menuSystems)) {
        return;
    }
    menuReference->userProgression->battlePassProgression->Cheat_GrantVipPass(liveEvent->liveEventId,
                                                                              Bind(this, [this](bool granted) {
                                                                                  if (granted) {
                                                                                      OnPassBought();
                                                                                  }
                                                                              }));
}

void BuyVipProductPanel::OnPassBought() {
    // The owner is told first, even if the event doesn't show the pass as bought. The panel leaves
    // only when the event's data confirms it, and since Hide doesn't touch the column paddings,
    // they are put back beforehand.
    if (onPurchaseCompletedCallback) {
        onPurchaseCompletedCallback();
    }
    if (liveEvent != nullptr && BattlePassProgressionData::IsVipProductPurchased(*liveEvent)) {
        RemoveExtraPaddingFromLayoutGroups();
        Hide();
    }
}

void BuyVipProductPanel::OnButtonPressed() {
    if (menuReference == nullptr || liveEvent == nullptr) {
        return;
    }
    // The popup is reached through the world menu, so without that menu a press has no effect.
    // OnPassBought goes along as the completion callback.
    WorldMenu* worldMenu = MenuOf(menuReference->menuSystems->worldMenu, false);
    if (worldMenu == nullptr) {
        return;
    }
    worldMenu->GetPopupsController().GetQuestPopups().TryShowBattlePassPurchaseProductPopup(
        liveEvent.get(), Bind(this, [this] { OnPassBought(); }));
}

}  // namespace grix
