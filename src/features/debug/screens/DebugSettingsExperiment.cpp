/*
 * Shows one experiment with a button for each of its groups and lets a developer change the
 * player's group. Init stores the configuration and PopulateExperimentGroups then builds the
 * buttons, whose position in experimentButtons serves as the group index. A press travels from the
 * button through its callback to DebugSettingsExperiment::OnPress, which changes the settings or
 * the progression but no label. Refresh runs every frame and reads both again, so the result of a
 * press shows up there.
 */
#include "features/debug/screens/DebugSettingsExperiment.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "progress/UserProgressionData.h"
#include "progress/small/ExperimentProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/experiments/ExperimentProgression.h"
#include "settings/Settings.h"

namespace grix {

void DebugSettingsExperimentButton::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, markerText, weightText, descriptionText, overrideSceneNode, button);
    GRIX_METHODS(archive, OnPress);
}

void DebugSettingsExperimentButton::OnPress() {
    if (onPressCallback) {
        // Called through a copy, so the function and its captures stay alive even if the press
        // replaces the callback or destroys this button.
        OnPressCallback callback = onPressCallback;
        callback(*this);
    }
}

void DebugSettingsExperiment::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, idText, clientAssignableMarker, groupsTransform, experimentButtonBlueprint);
}

void DebugSettingsExperiment::Init(UserProgression& progression, Settings& localSettings,
                                   ExperimentConfigurationDto configuration) {
    userProgression = &progression;
    settings = &localSettings;
    experiment = std::move(configuration);
    // Without an overrides object there is nothing to drop, and the settings are not saved.
    if (ExperimentsOverrides* overrides = settings->GetExperimentsOverrides()) {
        std::vector<std::string> joined;
        for (const auto& state : userProgression->userProgressionData.experiment.experiments) {
            joined.push_back(state.experimentId);
        }
        overrides->RemoveInvalidExperimentOverrides(joined, [this] { settings->Save(); });
    }
    Refresh();
}

void DebugSettingsExperiment::PopulateExperimentGroups() {
    RenderUtil::DestroyChildren(groupsTransform.Get());
    // The list holds plain pointers to the buttons destroyed above, so it must be emptied before
    // anything reads it again.
    experimentButtons.clear();
    if (!experiment) {
        return;
    }
    for (size_t group = 0; group < experiment->experimentGroups.size(); ++group) {
        auto* groupButton = RenderUtil::InstantiateBlueprint<DebugSettingsExperimentButton>(
            experimentButtonBlueprint.Get(), groupsTransform.Get());
        if (groupButton == nullptr) {
            continue;
        }
        groupButton->GetNode().SetActive(true);
        groupButton->Init([this](DebugSettingsExperimentButton& pressed) { OnPress(pressed); });
        experimentButtons.push_back(groupButton);
    }
}

void DebugSettingsExperiment::Refresh() {
    // Frames can arrive before Init has run. Init sets settings together with userProgression, so
    // testing one covers both.
    if (!experiment || userProgression == nullptr) {
        return;
    }
    clientAssignableMarker->SetActive(false);
    idText->SetText(fmt::format("{} version: {}", experiment->experimentId, experiment->version));

    const auto* state = userProgression->userProgressionData.experiment.GetExperiment(experiment->experimentId);
    // Group indexes start at 0, so -1 means the player is in no group and no button gets the
    // marker. The override below uses -1 in the same way.
    const int current = state != nullptr ? state->groupIndex : -1;
    const ExperimentsOverrides* overrides = settings->GetExperimentsOverrides();
    const ExperimentOverride* forced =
        overrides != nullptr ? overrides->GetExperimentOverride(experiment->experimentId) : nullptr;
    const int overridden = forced != nullptr ? forced->groupIndex : -1;

    // Until PopulateExperimentGroups has run there are no buttons, and only the title is written.
    for (size_t i = 0; i < experimentButtons.size() && i < experiment->experimentGroups.size(); ++i) {
        DebugSettingsExperimentButton& groupButton = *experimentButtons[i];
        const ExperimentGroupConfigDto& group = experiment->experimentGroups[i];
        const int index = static_cast<int>(i);
        groupButton.weightText->SetText(fmt::format("Weight: {}", group.weight));
        groupButton.descriptionText->SetText(group.description);
        // With the player in group 1 and an override to 2, button 1 shows the marker, button 2
        // shows the override node, and only button 2 can be pressed. If both are 1, the override
        // node replaces the marker. Without an override every button can be pressed.
        const bool overrideShown = overridden >= 0 && overridden == index;
        groupButton.overrideSceneNode->SetActive(overrideShown);
        groupButton.markerText->GetNode().SetActive(index == current && !overrideShown);
        groupButton.button->SetInteractable(overridden < 0 || overridden == index);
    }
}

void DebugSettingsExperiment::OnPress(DebugSettingsExperimentButton& experimentButton) {
    if (!experiment) {
        return;
    }
    const auto found = std::ranges::find(experimentButtons, &experimentButton);
    const int group = found != experimentButtons.end() ? static_cast<int>(found - experimentButtons.begin()) : 0;
    const auto* state = userProgression->userProgressionData.experiment.GetExperiment(experiment->experimentId);
    // For a player in group 1, pressing button 1 toggles the override and stops here, while
    // pressing button 2 goes on to the cheat assignment. A player without a state for this
    // experiment is always assigned.
    if (state != nullptr && state->groupIndex == group) {
        settings->ToggleExperimentOverride(experiment->experimentId, group);
        return;
    }
    userProgression->experimentsProgression->Cheat_AssignToGroup(experiment->experimentId, group);
    // Comes after the assignment so that the sync works with the new group.
    userProgression->experimentsProgression->Debug_SyncGameConfigState();
}

}  // namespace grix
