#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateEvent.h"
#include "engine/ui/controls/Button.h"

namespace grix::engine {
class Label;
}

namespace grix {

class GameEventService;
class Localize;

/// A button that works only while the client is online: claim buttons of quests and daily rewards.
class OnlineButton : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const GameEventService* service);
    void EnableSpinner(bool enabled);
    /// False keeps the button disabled whatever the connection.
    void SetInteractable(bool interactable);
    /// Replaces every click listener by `onClickListener`; without one the button is hidden.
    void OnClick(std::function<void()> onClickListener);

    Ref<engine::Button> button;
    OptionalRef<Node> spinner;
    OptionalRef<Node> noConnection;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Apply(bool interactable);

    bool forceDisabled = false;
    const GameEventService* gameEventService = nullptr;
    std::function<void()> clickListener;
};

/// A send button, usable only when wanted, online and not waiting for an answer.
class SubmitButton : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const GameEventService* service);
    void SetInteractable(bool value);
    void SetWaiting(bool value);
    void ShowSpinner(bool enabled);
    void ShowNoConnection(bool enabled);

    Ref<engine::Button> button;
    OptionalRef<Node> spinner;
    OptionalRef<Node> noConnection;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void UpdateButton();

    const GameEventService* gameEventService = nullptr;
    bool interactable = true;
    bool isOnline = true;
    bool isWaiting = false;
};

/// A button that also raises press, release, enter and exit.
class ButtonEx : public engine::Button {
public:
    void Describe(Archive& archive) override;

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnPointerEnter(engine::PointerEvent& event) override;
    void OnPointerExit(engine::PointerEvent& event) override;

    TemplateEvent<> onDown;
    TemplateEvent<> onUp;
    TemplateEvent<> onEnter;
    TemplateEvent<> onExit;
};

/// Puts a button template into a layout when it starts.
class ButtonBlueprint : public Component {
public:
    void Describe(Archive& archive) override;

    void InitButton();
    engine::Button* GetButton();

    Ref<engine::Button> buttonBlueprint;
    TemplateEvent<> onClick;

protected:
    void OnStart() override;

private:
    Ref<engine::Button> button;
};

/// A button with a caption.
class TextButton : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<engine::Button> button;
    Ref<engine::Label> label;
};

/// Puts a captioned button template into a layout when it starts, its caption the localised term.
class TextButtonBlueprint : public Component {
public:
    void Describe(Archive& archive) override;

    void InitButton();
    TextButton* GetButton();

    std::string buttonLabelTerm;
    Ref<TextButton> buttonBlueprint;
    TemplateEvent<> onClick;

protected:
    void OnStart() override;

private:
    Ref<TextButton> button;
    /// Shows the term on the instance's label.
    OptionalRef<Localize> localize;
};

}  // namespace grix
