/*
 * Fills and reuses the panels that show campaign progress. A place builds its panel from a
 * bundle's blueprint, keeps it, and passes it to the caller's callback on each call, so that the
 * caller can refresh progress, press action and world picture. A press goes through one
 * subscription that reads the stored action at that moment, so replacing the action needs no new
 * listener.
 */
#include "features/worldmap/screens/CampaignPanels.h"

#include "base/Archive.h"
#include "core/assets/GrixAssets.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"

namespace grix {

void CampaignPanelDisplay::Describe(Archive& archive) {
    GRIX_FIELDS(archive, panels);
}

void CampaignPanelDisplay::DisplayPanel(int worldIndex) {
    for (int index = 0; index < static_cast<int>(panels.size()); ++index) {
        if (Node* panel = panels[index].Get()) {
            // Panels other than the chosen one are switched off here too, which hides the one
            // shown before; an index past the end hides them all.
            panel->SetActive(index == worldIndex);
        }
    }
}

void GameModesMenuCampaignPanel::Describe(Archive& archive) {
    GRIX_FIELDS(archive, progressText, progressFill, decorationRoot, panelDisplay);
}

void GameModesMenuCampaignPanel::Show(int completed, int total, std::function<void()> newOnClick) {
    progressText->SetText(LocalizationUtil::GetString2("term:campaign/gms_progress_text")
                              .Replace("num_completed", completed)
                              .Replace("total", total)
                              .ToString());
    // 3 of 12 fills a quarter; a total of 0 counts as full instead of dividing by zero.
    progressFill->SetFillAmount(total >= 1 ? static_cast<float>(completed) / static_cast<float>(total) : 1.0f);
    onClick = std::move(newOnClick);
    // The panel is kept and shown again while the game-modes screen lives: one listener, which runs the latest action.
    if (!listening) {
        if (engine::Button* button = GetNode().GetComponent<engine::Button>()) {
            button->onClick.Subscribe(this, &GameModesMenuCampaignPanel::OnPressed);
            // Set only once a button was found, so a later Show tries again otherwise.
            listening = true;
        }
    }
}

void GameModesMenuCampaignPanel::DisplayPanel(int worldIndex) {
    if (panelDisplay) {
        panelDisplay->DisplayPanel(worldIndex);
    }
}

void GameModesMenuCampaignPanel::OnPressed() {
    // Show accepts an empty function, and calling one would throw.
    if (onClick) {
        onClick();
    }
}

void GameModesMenuWorldDownloadedContent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locator, contentBlueprint);
}

GameModesMenuCampaignPanel* GameModesMenuWorldDownloadedContent::Instantiate(
    const std::string& assetBundleGroup, const std::function<void(GameModesMenuCampaignPanel&)>& initCallback) {
    // A changed reference discards the old panel before the new blueprint loads. Clear also resets
    // currentBlueprint, so the assignment has to follow it.
    if (!(contentBlueprint == currentBlueprint)) {
        Clear();
        currentBlueprint = contentBlueprint;
    }
    // After a failed load the panel stays empty, and the next call tries again.
    if (!currentPanel) {
        if (Node* blueprint = GrixAssetExtensions::LoadBlueprint(contentBlueprint, assetBundleGroup)) {
            currentPanel = engine::Instantiate(*blueprint, locator.Get()).GetComponent<GameModesMenuCampaignPanel>();
        }
    }
    locator->SetActive(true);
    if (currentPanel && initCallback) {
        initCallback(*currentPanel);
    }
    return currentPanel.Get();
}

void GameModesMenuWorldDownloadedContent::Clear() {
    // Removes whatever stands under the locator, counting down so that a removed child cannot
    // shift the indices still to visit.
    for (int index = locator->ChildCount() - 1; index >= 0; --index) {
        locator->GetChild(index).Destroy();
    }
    currentPanel = nullptr;
    currentBlueprint = {};
}

}  // namespace grix
