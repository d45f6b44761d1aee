#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Button;
class Grid;
class Label;
}  // namespace grix::engine

namespace grix {

/// A titled grid of controls on a page of the debug settings menu, made by the menu from its template.
class DebugSettingsMenuSection : public Component {
public:
    /// The cell sizes that the pages give are for a layout twice as wide as this menu's.
    static constexpr float kCellScale = 0.5f;

    void Describe(Archive& archive) override;

    void Init(const std::string& header, int numColumns, float cellSizeX, float cellSizeY);
    /// Keeps the control's local placement.
    void AddContent(Node& transform);
    /// At once.
    void DestroyContent();
    Node& Content() const { return *content; }

    Ref<engine::Grid> gridLayout;
    Ref<engine::Label> headerText;
    Ref<Node> content;
};

/// One page of the debug settings menu.
class DebugSettingsMenuTab : public Component {
public:
    void Describe(Archive& archive) override;

    void Init() {}
    void AddContent(Node& transform);
    /// At the end of the frame.
    void DestroyContent();
    Node& Content() const { return *content; }

    Ref<Node> content;
};

/// A labelled button of the debug settings menu; its index is its place among the buttons of its page.
class DebugSettingsMenuButton : public Component {
public:
    using OnPressCallback = std::function<void(DebugSettingsMenuButton& button)>;

    void Describe(Archive& archive) override;

    /// Replaces whatever the button did before, so that initialising it again never stacks presses.
    void Init(const std::string& header, int index, OnPressCallback callback);
    void OnPress();

    Ref<engine::Label> headerText;
    Ref<engine::Button> button;
    int buttonIndex = 0;

private:
    OnPressCallback onPressCallback;
};

/// A number with a decrease and an increase button; the menu sets the number every frame.
class DebugSettingsMenuValueWidget : public Component {
public:
    using OnPressCallback = std::function<void(DebugSettingsMenuValueWidget& widget, bool increase)>;

    void Describe(Archive& archive) override;

    /// Adds its presses to the buttons, so it is initialised once.
    void Init(const std::string& header, int startValue, int index, OnPressCallback callback);
    /// Redraws only a changed value.
    void SetValue(int newValue);

    Ref<engine::Label> headerText;
    Ref<engine::Label> valueText;
    Ref<engine::Button> decreaseButton;
    Ref<engine::Button> increaseButton;
    int buttonIndex = 0;
    int value = 0;

private:
    OnPressCallback onPressCallback;
};

/// A row of the live-event page; the page fills it.
class DebugSettingsMenuLiveEventElement : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<engine::Button> button;
    Ref<engine::Label> startTimeText;
    Ref<engine::Label> eventNameText;
    Ref<engine::Label> durationText;
    Ref<Node> active;
    Ref<Node> startingSoon;
};

}  // namespace grix
