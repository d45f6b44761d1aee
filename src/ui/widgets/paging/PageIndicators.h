#pragma once

#include <string>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateEvent.h"
#include "engine/ui/events/PointerEvent.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

/// The row of page dots of a paged list; a dot's first child marks the current page. One page shows no row.
class PageIndicators : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(int numPages);
    void SetCurrentPage(int index);
    /// From a scroll position over 0..1; a page changes only once the position is `threshold` past its boundary.
    void SetCurrentPage(float position, float threshold);

    int CurrentPage() const { return currentPage; }
    int NumPages() const { return numPages; }

    Ref<Node> pageIndicatorRoot;
    Ref<Node> pageIndicatorBlueprint;

private:
    void ShowCurrentPage();

    int currentPage = 0;
    int numPages = 0;
};

/// Passes a UI element's presses and releases on as plain events.
class InputRelay : public Component, public engine::IPointerHandler, public engine::IDragHandler {
public:
    Event<> onDown;
    Event<> onUp;

    void OnPointerDown(engine::PointerEvent& /*event*/) override { onDown(); }
    void OnPotentialDrag(engine::PointerEvent& /*event*/) override { onDown(); }
    void OnPointerUp(engine::PointerEvent& /*event*/) override { onUp(); }
};

/// Copies a text, such as a guild tag, to the clipboard when tapped, and confirms it for a moment.
class CopyTextToClipboard : public Component {
public:
    void Describe(Archive& archive) override;

    /// Shows the node, and copies this text from now on.
    void Show(const std::string& guildTag);
    void OnTextClicked();

    OptionalRef<Node> confirmationMessage;
    OptionalRef<engine::Label> textFieldToCopy;
    OptionalRef<engine::Label> simpleTextFieldToCopy;
    TemplateEvent<> onTextCopied;

protected:
    void OnCreate() override;
    void OnDisable() override { StopAllRoutines(); }

private:
    std::string TextToCopy() const;
    Routine HideConfirmation();

    std::string textToCopy;
};

}  // namespace grix
