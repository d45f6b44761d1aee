#pragma once

#include <functional>
#include <string_view>

#include "content/Rarity.h"
#include "engine/math/Vector.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/widgets/topbar/TopBarContext.h"

namespace grix {

class HeroGearManager;
class WorldMap;
struct Item;
struct MenuReference;

/// The strip across the top of the world screens: hero, energy, play tickets and currencies of the open mode, each a
/// button. Screens switch it to their mode with SetContext; reward flows hold amounts back on its counters and fly
/// items into it. Declared once by MenuSystems.
class TopBar : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view uiTrackingId = "TopBar";
    static constexpr std::string_view assetBundleGroup = "TopBar";

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, HeroGearManager* heroGearManager);

    /// Shows the bar at its resting position with input on.
    void Show();
    void Show(WorldMap& worldMap);
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    /// The top bar never takes the back key.
    void OnModalBackButtonPressed(bool& consume) override;

    void SetContext(TopBarContext context, Rarity rarity);
    void ResetContext() { SetContext(TopBarContext::None, Rarity::Common); }

    /// Slides the bar in from above, or out again after `delay` seconds, around full-screen sequences.
    void SlideIn();
    void SlideOut(float delay);
    bool IsTransitioning() const { return isTransitioning; }

    /// Holds `amount` back on the counter that will receive `item`, so the bar keeps showing the old amount.
    void WillTriggerReward(const Item& item, int amount);
    /// Flies `amount` of `item` from the world `position` into the bar, and counts its number up as they arrive.
    void TriggerReward(const Item& item, int amount, Vector3 position, bool hideItemAmountFromInventory = false,
                       std::function<void()> onLevelUp = {}, std::function<void()> onLevelUpCompleted = {},
                       std::function<void()> onNoLevelUp = {}, bool showXpText = false, float zOffset = 0);
    void FlushHiddenRewards();
    bool HasPendingLevelUp() const { return hasPendingLevelUp; }
    bool RewardAnimationIsOver() const;

private:
    bool hasPendingLevelUp = false;
    bool isTransitioning = false;
};

}  // namespace grix
