#pragma once

#include <memory>
#include <string>

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

class AdsManager;
class BlockScrollerOnTutorial;
class GameModeMenu;
class PanelSection;
class PosterSection;
struct LiveEventProgressionData;

namespace engine {
class ScrollView;
}

/// The festival screen's overview tab: a scroll of the festival's own event posters and of its panel section, which
/// holds the phase progress, the phase blocks of the boss arena and the promotions. Empties itself when hidden.
class FestivalOverviewMenu : public Component {
public:
    /// One section of the tab, in its order.
    struct PanelSectionConfig {
        GRIX_NESTED_ENUM(Type, Store = 0, Panel = 1, LiveEventsPanel = 2);

        Type type = Type::Panel;
        std::string locationId;
    };

    static constexpr float kScrollSeconds = 0.5F;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, GameModeMenu* gameModeMenu, const std::string& assetBundleGroup,
              AdsManager* adsManager);
    void Show(std::shared_ptr<LiveEventProgressionData> liveEvent);

    // For the world tutorials.
    void ScrollTo(const Node& target);
    /// `weightTowards1` of the way from the middle of `second` to the middle of `first`.
    void ScrollToBlended(const Node& first, const Node& second, float weightTowards1);
    void ScrollToTop();
    void ScrollToChest();
    void ScrollToTutorialPosition();
    /// The tab sells nothing itself.
    void OnPurchaseOffer() {}

    PanelSection* GetPanelSection() const { return panelSection; }

    Ref<Node> contentRoot;
    /// The festival screen inits it with its back button.
    OptionalRef<BlockScrollerOnTutorial> tutorialInputBlocker;
    Ref<engine::ScrollView> scrollView;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float MiddlePosition(const Node& target) const;
    void ScrollToPosition(float position);
    engine::Routine StartAtTop();

    MenuReference menuReference;
    GameModeMenu* gameModeMenu = nullptr;
    AdsManager* adsManager = nullptr;
    std::string assetBundleGroup;
    PanelSection* panelSection = nullptr;
    bool startAtTopPending = false;
};

}  // namespace grix
