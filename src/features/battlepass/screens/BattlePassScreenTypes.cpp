/*
 * Hands the battle pass's popups, tab, reward rows and VIP widgets to the engine's component
 * registration in a single call, so a component class added to these screens has to join the
 * template list here to be registered with the rest.
 */
#include "features/battlepass/screens/BattlePassScreenTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/battlepass/screens/BattlePassClaimPopup.h"
#include "features/battlepass/screens/BattlePassPurchaseVipProductButtonWidget.h"
#include "features/battlepass/screens/BattlePassRewardTab.h"
#include "features/battlepass/screens/BattlePassVipWidgets.h"

namespace grix {

void RegisterBattlePassScreenTypes() {
    engine::RegisterComponents<BattlePassClaimPopup, BattlePassPurchaseVipProductButtonWidget, BattlePassRewardElement,
                               BattlePassRewardTierRow, BattlePassRewardTierContainer,
                               BattlePassRewardsClaimableContainer, BattlePassRewardTab, BattlePassVipPreviewWidget,
                               BattlePassPurchaseVipProductPopup, BuyVipProductPanel>();
}

}  // namespace grix
