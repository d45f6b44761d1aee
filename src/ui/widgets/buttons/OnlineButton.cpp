/*
 * Provides buttons that depend on the connection, a button with extra pointer events, and
 * components that create buttons from templates. OnlineButton and SubmitButton ask the event
 * service on each frame and combine the answer with the owner's wish, so both need Init before
 * they follow the connection. The blueprints create their instance once, on start or on the first
 * GetButton, and pass its clicks on to an event of their own.
 */
#include "ui/widgets/buttons/OnlineButton.h"

#include "base/Archive.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/logging/ZTLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "services/events/GameEventService.h"
#include "ui/framework/UiSounds.h"
#include "ui/widgets/TextBehaviours.h"

namespace grix {
namespace {

void Show(Node* node, bool shown) {
    if (node != nullptr && node->IsActive() != shown) {
        node->SetActive(shown);
    }
}

// Skips the write when nothing changes, as the connection checks call this on each frame.
void SetInteractableIfChanged(engine::Button& button, bool value) {
    if (button.IsInteractable() != value) {
        button.SetInteractable(value);
    }
}

}  // namespace

void OnlineButton::Describe(Archive& archive) {
    GRIX_FIELDS(archive, button, spinner, noConnection);
}

void OnlineButton::OnCreate() {
    Show(spinner.Get(), false);
    // One lasting subscription reads clickListener at the moment of the click, so OnClick can swap
    // the listener without subscribing again.
    button->onClick.Subscribe(this, [this] {
        if (clickListener) {
            clickListener();
        }
    });
}

void OnlineButton::Init(const GameEventService* service) {
    gameEventService = service;
}

void OnlineButton::OnFrame() {
    // Until Init supplies a service, each frame logs the warning and leaves the marker and the
    // button as they are.
    if (gameEventService == nullptr) {
        ZTLogger::LogWarning("OnlineButton not initialized: " + SceneNodeExtensions::GetFullName(GetNode()));
        return;
    }
    const bool online = gameEventService->CanDoOnlineEvent(true, false);
    Show(noConnection.Get(), !online);
    Apply(online && !forceDisabled);
}

void OnlineButton::EnableSpinner(bool enabled) {
    Show(spinner.Get(), enabled);
}

void OnlineButton::SetInteractable(bool interactable) {
    // The wish is stored inverted for OnFrame, which joins it with the connection on each frame.
    forceDisabled = !interactable;
    Apply(interactable);
}

void OnlineButton::OnClick(std::function<void()> onClickListener) {
    // The listener is tested before it is moved from on the next line, since a moved-from function
    // may no longer tell whether it held a target.
    Show(&button->GetNode(), static_cast<bool>(onClickListener));
    clickListener = std::move(onClickListener);
    if (auto* clickSound = button->GetComponent<ClickSound>()) {
        clickSound->FixListener();
    }
}

void OnlineButton::Apply(bool interactable) {
    SetInteractableIfChanged(*button, interactable);
}

void SubmitButton::Describe(Archive& archive) {
    GRIX_FIELDS(archive, button, spinner, noConnection);
}

void SubmitButton::OnCreate() {
    Show(spinner.Get(), false);
    Show(noConnection.Get(), false);
    UpdateButton();
}

void SubmitButton::Init(const GameEventService* service) {
    gameEventService = service;
}

void SubmitButton::OnFrame() {
    if (gameEventService == nullptr) {
        // Before Init isOnline keeps its starting value of true, so the button then depends on the
        // wish and the waiting state alone.
        return;
    }
    isOnline = gameEventService->CanDoOnlineEvent(true, false);
    ShowNoConnection(!isOnline);
    UpdateButton();
}

void SubmitButton::SetInteractable(bool value) {
    interactable = value;
    UpdateButton();
}

void SubmitButton::SetWaiting(bool value) {
    // Waiting is kept apart from the owner's wish: once it ends, a button that was wanted before
    // is usable again without another SetInteractable. ShowSpinner on its own shows the spinner
    // but doesn't block the button.
    isWaiting = value;
    ShowSpinner(value);
    UpdateButton();
}

void SubmitButton::ShowSpinner(bool enabled) {
    Show(spinner.Get(), enabled);
}

void SubmitButton::ShowNoConnection(bool enabled) {
    Show(noConnection.Get(), enabled);
}

void SubmitButton::UpdateButton() {
    // All three conditions must hold, so wanted and online but still waiting gives a disabled
    // button. Each setter stores its own flag and comes here, so their order doesn't matter.
    SetInteractableIfChanged(*button, interactable && isOnline && !isWaiting);
}

void ButtonEx::Describe(Archive& archive) {
    engine::Button::Describe(archive);
    GRIX_FIELDS(archive, onDown, onUp, onEnter, onExit);
}

// Every pointer of this engine is a primary one: a finger, or the mouse's main button.
void ButtonEx::OnPointerDown(engine::PointerEvent& event) {
    // The base button handles the event before the listeners run; the other three pointer methods
    // keep the same order.
    engine::Button::OnPointerDown(event);
    onDown();
}

void ButtonEx::OnPointerUp(engine::PointerEvent& event) {
    engine::Button::OnPointerUp(event);
    onUp();
}

void ButtonEx::OnPointerEnter(engine::PointerEvent& event) {
    engine::Button::OnPointerEnter(event);
    onEnter();
}

void ButtonEx::OnPointerExit(engine::PointerEvent& event) {
    engine::Button::OnPointerExit(event);
    onExit();
}

void ButtonBlueprint::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buttonBlueprint, onClick);
}

void ButtonBlueprint::OnStart() {
    InitButton();
}

void ButtonBlueprint::InitButton() {
    // Lets GetButton run before OnStart without a second instance being created later.
    if (button.Get() != nullptr || buttonBlueprint.Get() == nullptr) {
        return;
    }
    engine::Button& instance = engine::Instantiate(*buttonBlueprint.Get(), &GetNode());
    button = &instance;
    instance.onClick.Subscribe(this, [this] { onClick(); });
}

engine::Button* ButtonBlueprint::GetButton() {
    InitButton();
    // Still null when no template is set, so callers have to check.
    return button.Get();
}

void TextButton::Describe(Archive& archive) {
    GRIX_FIELDS(archive, button, label);
}

void TextButtonBlueprint::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buttonLabelTerm, buttonBlueprint, onClick);
}

void TextButtonBlueprint::OnStart() {
    InitButton();
}

void TextButtonBlueprint::InitButton() {
    if (button.Get() != nullptr || buttonBlueprint.Get() == nullptr) {
        return;
    }
    TextButton& instance = engine::Instantiate(*buttonBlueprint.Get(), &GetNode());
    button = &instance;
    // The label is dereferenced unchecked, so a TextButton template must have one.
    localize = Localize::Of(*instance.label);
    localize->SetTerm(buttonLabelTerm);
    // The subscription goes to the button inside the instance, because TextButton is a holder of
    // button and label and has no click event itself.
    instance.button->onClick.Subscribe(this, [this] { onClick(); });
}

TextButton* TextButtonBlueprint::GetButton() {
    InitButton();
    return button.Get();
}

}  // namespace grix
