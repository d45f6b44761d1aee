#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/store/ProductDisplayLocationConfig.h"
#include "content/store/UiComposerCommands.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/StorePopupVisual.h"

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class UiComposer;
class UserProgressionData;

/// A promotional panel of a store or a popup, composed from a promotional asset, that carries out its menu link when
/// pressed. The panel of Ravez's Well also clears the well's red dots once it has been fully visible for a while.
class MenuLinkPanel : public Component {
public:
    MenuLinkPanel();
    ~MenuLinkPanel() override;

    void Describe(Archive& archive) override;

    void Setup(const ProductDisplayLocationConfig::MenuLinkPanelConfig& config, UserProgressionData& player,
               MenuSystems& registry, const GameConfig& content, const MenuSetup& menuSetup,
               const std::string& assetBundleGroup);
    /// The ad parameters again, and the composed places with them.
    void UpdateState();
    /// Whether the panel's link opens the popup of Ravez's Well first.
    static bool IsZereviVoruPanel(const ProductDisplayLocationConfig::MenuLinkPanelConfig& config);

    /// Told by the scroll view that holds the panel.
    void OnFullyVisible(bool fullyVisible);
    void OnButtonPressed();
    /// Marks what the well's badge counts as seen; only for the panel of Ravez's Well.
    void ClearRedDot();

    bool IsZereviVoruStorePopup() const { return isZereviVoruStorePopup; }
    const StorePopupVisual& Visual() const { return visual; }

    Ref<Node> promotionalAssetRoot;

protected:
    void OnFrame() override;

private:
    static constexpr float kUpdateInterval = 1;

    MenuSystems* menuSystems = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    ProductDisplayLocationConfig::MenuLinkPanelConfig menuLinkPanelConfig;
    StorePopupVisual visual;
    std::unique_ptr<UiComposer> uiComposer;
    std::vector<UiComposerTargetCommand> widgetSlots;
    bool isFullyVisible = false;
    float isFullyVisibleTimer = 0;
    bool isZereviVoruStorePopup = false;
    /// The red dots are cleared at most once each time the panel becomes fully visible.
    bool redDotCleared = false;
    IntervalScheduler scheduler{kUpdateInterval};
};

}  // namespace grix
