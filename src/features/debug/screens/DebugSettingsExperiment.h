#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "sdk/ExperimentsDto.h"

namespace grix::engine {
class Button;
class Label;
}  // namespace grix::engine

namespace grix {

class Settings;
class UserProgression;

/// One group button of an experiment on the debug menu's experiments page.
class DebugSettingsExperimentButton : public Component {
public:
    using OnPressCallback = std::function<void(DebugSettingsExperimentButton& experimentButton)>;

    void Describe(Archive& archive) override;

    void Init(OnPressCallback callback) { onPressCallback = std::move(callback); }
    void OnPress();

    Ref<engine::Label> markerText;
    Ref<engine::Label> weightText;
    Ref<engine::Label> descriptionText;
    Ref<Node> overrideSceneNode;
    Ref<engine::Button> button;

private:
    OnPressCallback onPressCallback;
};

/// One experiment of the back end with a button per group: the player's group is marked, and this device's override
/// of it, when there is one, is the only group that can be pressed.
class DebugSettingsExperiment : public Component {
public:
    void Describe(Archive& archive) override;

    /// Drops the overrides of experiments that the player is not in.
    void Init(UserProgression& progression, Settings& localSettings, ExperimentConfigurationDto configuration);
    void PopulateExperimentGroups();
    /// The player's own group toggles this device's override of it; another group is assigned by cheat.
    void OnPress(DebugSettingsExperimentButton& experimentButton);

    const std::vector<DebugSettingsExperimentButton*>& ExperimentButtons() const { return experimentButtons; }

    Ref<engine::Label> idText;
    Ref<Node> clientAssignableMarker;
    Ref<Node> groupsTransform;
    Ref<Node> experimentButtonBlueprint;

protected:
    void OnFrame() override { Refresh(); }

private:
    void Refresh();

    UserProgression* userProgression = nullptr;
    Settings* settings = nullptr;
    std::optional<ExperimentConfigurationDto> experiment;
    std::vector<DebugSettingsExperimentButton*> experimentButtons;
};

}  // namespace grix
