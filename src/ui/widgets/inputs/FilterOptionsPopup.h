#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix::engine {
class Sprite;
class Toggle;
class UiImage;
}  // namespace grix::engine

namespace grix {

class ToggleButton;

/// A popup list of exclusive filter options, one toggle row for each term; choosing another one reports its index
/// and closes the list.
class FilterOptionsPopup : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(std::function<void(int)> onFilterOptionSelected, const std::vector<std::string>& options);
    void AddFilterOption(const std::string& optionLocaId, int index);
    void Show();
    void Hide();

    Ref<ToggleButton> filterOptionBlueprint;
    Ref<Node> filterOptionsRoot;

private:
    std::function<void(int)> onFilterOptionSelected;
    int lastSelectedIndex = 0;
};

/// Shows an off-state image while the toggle on the same node is off.
class TurnImageOffToggleExtension : public Component {
public:
    void Describe(Archive& archive) override;

    /// Wired to the toggle's change.
    void OnToggled();

    OptionalRef<Node> toggleOff;

protected:
    void OnCreate() override;

private:
    engine::Toggle* toggle = nullptr;
};

/// One flag of the country picker.
class SelectableFlagElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const engine::Sprite* sprite, UIUtils::VoidFunction onClicked);
    void OnClicked();
    void Select();
    void Deselect();
    bool IsSelected() const;

    Ref<Node> selected;
    Ref<engine::UiImage> flag;

private:
    UIUtils::VoidFunction onClicked;
};

}  // namespace grix
