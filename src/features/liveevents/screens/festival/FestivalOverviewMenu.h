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
class BlueprintInstancePool;
class GameModeMenu;
class PanelSection;
class PosterSection;
struct LiveEventProgressionData;

namespace engine {
class ScrollView;
}

/// The festival screen's overview tab: a scroll of the festival's own event posters and of its panel section, which
/// holds the phase progress, the phase blocks of the boss arena and the promotions. Empties itself when hidden: with a
/// template pool its sections wait there, and the next show takes them back and shows the festival's state of then in
/// them rather than making them anew.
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

    /// `blueprintInstancePool` may be null: the sections are then made from their templates at each show.
    void Init(const MenuReference& menuReference, GameModeMenu* gameModeMenu, const std::string& assetBundleGroup,
              BlueprintInstancePool* blueprintInstancePool, AdsManager* adsManager);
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
    /// One section of the tab as made from its template, and the template, which a pooled section goes back to.
    struct Section {
        Ref<Node> node;
        Ref<Node> blueprint;
    };

    /// An instance of the template under the content root: the one that waits in the pool for this tab when there
    /// is one, else a new one.
    Node* TakeSection(const Node& blueprint, Section& section);
    /// Hands the sections back to the pool, or destroys them without one; the content root is empty after.
    void EmptyContent();
    /// The panel section for the festival: the one taken back from the pool showing the festival's state of now,
    /// or one made anew when that one's panels no longer fit.
    PanelSection* TakePanelSection(const Node& blueprint, const std::string& locationId,
                                   const std::shared_ptr<LiveEventProgressionData>& liveEvent);
    /// The festival's state of now in the panels of a section taken back whose rows stayed as they were; false when
    /// what the rows do not tell has changed, so that the section must be made anew.
    bool RefreshPanels(PanelSection& panel, const std::shared_ptr<LiveEventProgressionData>& liveEvent);
    float MiddlePosition(const Node& target) const;
    void ScrollToPosition(float position);
    engine::Routine StartAtTop();

    MenuReference menuReference;
    GameModeMenu* gameModeMenu = nullptr;
    AdsManager* adsManager = nullptr;
    BlueprintInstancePool* instancePool = nullptr;
    std::string assetBundleGroup;
    PanelSection* panelSection = nullptr;
    Section posters;
    Section panels;
    bool startAtTopPending = false;
};

}  // namespace grix
