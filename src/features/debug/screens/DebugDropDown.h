#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Button;
class Label;
}  // namespace grix::engine

namespace grix {

class Settings;

/// A developer's choice by its label; screens derive from it to carry what the choice is about.
struct DebugOption {
    std::string label;

    virtual ~DebugOption() = default;
};

/// One shown choice of a drop-down.
class DebugOptionView : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<engine::Button> button;
    Ref<engine::Label> label;
    std::shared_ptr<const DebugOption> option;
};

/// A collapsible list of developer choices, shown only in cheat mode; a screen fills it and hears which is picked.
class DebugDropDown : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const Settings& localSettings);
    void SetOptions(const std::vector<std::shared_ptr<const DebugOption>>& options);
    /// Raises onOptionsExpanded on expanding.
    void SetExpanded(bool expanded);
    void OnHandleExpandButtonTapped() { SetExpanded(true); }
    void OnHandleCollapseButtonTapped() { SetExpanded(false); }

    Event<const std::shared_ptr<const DebugOption>&> onOptionSelected;
    Event<> onOptionsExpanded;

    Ref<Node> container;
    Ref<Node> expandButton;
    Ref<Node> optionsGroup;
    Ref<Node> optionsContainer;
    Ref<DebugOptionView> optionTemplate;

protected:
    void OnFrame() override;

private:
    void ClearOptions();
    void Select(const std::shared_ptr<const DebugOption>& option);

    const Settings* settings = nullptr;
};

}  // namespace grix
