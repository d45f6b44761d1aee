#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/assets/AssetBundleReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

/// The picture of one world on a campaign panel: one scene object for each world, of which one shows.
class CampaignPanelDisplay : public Component {
public:
    void Describe(Archive& archive) override;

    /// Shows the panel of that world alone; a negative index shows none, and missing panels are skipped.
    void DisplayPanel(int worldIndex);

    std::vector<OptionalRef<Node>> panels;
};

/// A campaign panel of the game-modes screen: the progress through the current world, and the press that opens its
/// map.
class GameModesMenuCampaignPanel : public Component {
public:
    void Describe(Archive& archive) override;

    /// The press runs `onClick`; a panel shown again keeps only the latest.
    void Show(int completed, int total, std::function<void()> onClick);
    void DisplayPanel(int worldIndex);
    Node* DecorationRoot() const { return decorationRoot.Get(); }

    Ref<engine::Label> progressText;
    Ref<engine::UiImage> progressFill;
    OptionalRef<Node> decorationRoot;
    OptionalRef<CampaignPanelDisplay> panelDisplay;

private:
    void OnPressed();

    std::function<void()> onClick;
    bool listening = false;
};

/// The place of a campaign panel, whose template is loaded from its bundle on first use and kept while its reference
/// stays the same.
class GameModesMenuWorldDownloadedContent : public Component {
public:
    void Describe(Archive& archive) override;

    /// The panel under the locator, made when there is none yet; null when its template does not load.
    GameModesMenuCampaignPanel* Instantiate(const std::string& assetBundleGroup,
                                            const std::function<void(GameModesMenuCampaignPanel&)>& initCallback);
    void Clear();
    GameModesMenuCampaignPanel* CurrentPanel() const { return currentPanel.Get(); }

    Ref<Node> locator;
    AssetBundleBlueprintReference contentBlueprint;

private:
    OptionalRef<GameModesMenuCampaignPanel> currentPanel;
    AssetBundleBlueprintReference currentBlueprint;
};

}  // namespace grix
