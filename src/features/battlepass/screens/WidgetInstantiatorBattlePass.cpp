/*
 * Builds the battle pass's VIP widgets from blueprints under a given locator node and fills them
 * with data. Each widget has a general form, which takes the product or live event, and a form for
 * the current battle pass, which looks it up and passes it on. A null result means there was
 * nothing to show or no node was created. A node can also come back without having been set up,
 * when its component or the user progression is missing.
 */
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "features/battlepass/screens/BattlePassPurchaseVipProductButtonWidget.h"
#include "features/battlepass/screens/BattlePassVipWidgets.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/quests/BattlePassProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/WidgetInstantiator.h"

namespace grix {

// The battle pass's widgets that data-driven layouts place into named slots.

Node* WidgetInstantiator::InstantiateBattlePassPurchaseVipProductButtonWidget(
    const std::shared_ptr<const Product>& product, Node& locator) const {
    // This check also serves the variant for the current battle pass, which passes on its product
    // lookup without testing it: with nothing to buy, no widget is created.
    if (product == nullptr) {
        return nullptr;
    }
    Node* widget = RenderUtil::InstantiateBlueprint(menuSetup.battlePassPurchaseVipProductButtonWidget, &locator);
    auto* button = widget != nullptr ? widget->GetComponent<BattlePassPurchaseVipProductButtonWidget>() : nullptr;
    if (button != nullptr && userProgression != nullptr) {
        // The callback outlives this call, so it holds a Ref and looks the node up again when it
        // runs, rather than keeping a raw pointer. It hides the widget whichever result it is
        // given.
        const Ref<Node> placed(widget);
        button->Setup(
            product,
            [placed](bool) {
                if (Node* node = placed.Get()) {
                    node->SetActive(false);
                }
            },
            *userProgression, menuSystems, gameConfig, soundPlayer);
    }
    return widget;
}

Node* WidgetInstantiator::InstantiateCurrentBattlePassPurchaseVipProductButtonWidget(Node& locator) const {
    const std::shared_ptr<LiveEventProgressionData> battlePass = CurrentBattlePass();
    // With no current battle pass the locator is left untouched.
    if (battlePass == nullptr) {
        return nullptr;
    }
    return InstantiateBattlePassPurchaseVipProductButtonWidget(
        BattlePassProgressionData::GetPurchasableVipProduct(*battlePass), locator);
}

Node* WidgetInstantiator::InstantiateBattlePassVipPreviewWidget(const LiveEventProgressionData& liveEvent,
                                                                Node& locator,
                                                                const std::string& assetBundleGroup) const {
    Node* widget = RenderUtil::InstantiateBlueprint(menuSetup.battlePassVipPreviewWidget, &locator);
    if (auto* preview = widget != nullptr ? widget->GetComponent<BattlePassVipPreviewWidget>() : nullptr;
        preview != nullptr && userProgression != nullptr) {
        // Init has to come first: Show draws no reward rows until the menu reference is set. The
        // preview keeps the address of that reference, so it must belong to the menu systems and
        // not be a temporary.
        preview->Init(menuSystems.menuReference, assetBundleGroup);
        preview->Show(liveEvent);
    }
    return widget;
}

Node* WidgetInstantiator::InstantiateCurrentBattlePassVipPreviewWidget(Node& locator,
                                                                       const std::string& assetBundleGroup) const {
    const std::shared_ptr<LiveEventProgressionData> battlePass = CurrentBattlePass();
    if (battlePass == nullptr) {
        return nullptr;
    }
    // The shared pointer keeps the event alive for the whole call. The preview reads the event
    // while it is being shown and doesn't store it.
    return InstantiateBattlePassVipPreviewWidget(*battlePass, locator, assetBundleGroup);
}

}  // namespace grix
