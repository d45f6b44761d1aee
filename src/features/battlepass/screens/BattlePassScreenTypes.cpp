#include "features/battlepass/screens/BattlePassScreenTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/battlepass/screens/BattlePassClaimPopup.h"
#include "features/battlepass/screens/BattlePassPurchaseVipProductButtonWidget.h"

namespace grix {

void RegisterBattlePassScreenTypes() {
    engine::RegisterComponents<BattlePassClaimPopup, BattlePassPurchaseVipProductButtonWidget>();
}

}  // namespace grix
