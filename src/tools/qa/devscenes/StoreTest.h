#pragma once

#include <string_view>

#include "content/store/StoreLayoutConfig.h"
#include "engine/scene/Ref.h"
#include "tools/integration/BaseTest.h"

namespace grix {

class StoreMenu;

/// The developer scene that shows the store screen on its own, with a fixed layout of four tabs, to work on its look
/// without the game's menus around it.
class Store_test : public BaseTest {
public:
    struct FixedTab {
        std::string_view tabId;
        std::string_view displayLocation;
    };
    /// In tab order, one section each.
    static constexpr FixedTab kTabs[] = {
        {"Main", "StoreGold"}, {"Offers", "StoreOffer"}, {"Currency", "StoreGold"}, {"Redeem", "StoreDailyProducts"}};

    void Describe(Archive& archive) override;

    const StoreLayoutConfig& Layout() const { return layout; }

    Ref<StoreMenu> storeMenu;
    /// The editing aids of the scene, hidden as it runs.
    OptionalRef<Node> ThingsToDisableWhenEnteringPlayMode;

protected:
    void OnStart() override;

private:
    StoreLayoutConfig layout;
};

/// Marks the guild challenge's test scene.
class Guild_Challenge_test : public Component {};

}  // namespace grix
