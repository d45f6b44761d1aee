#pragma once

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/TemplateEvent.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Control.h"

namespace grix::engine {

/// Text that the player types. Its label fills a masked parent, within which it is shifted to keep the caret in view.
/// Editing begins with a click, and ends with Return, Escape or a press anywhere else.
class TextField : public Control {
public:
    /// Gives the character to insert at that index of the text's code points, or 0 to refuse it.
    using Validator = std::function<char32_t(const std::string& text, int index, char32_t added)>;

    TemplateEvent<const std::string&> onValueChanged;
    /// Return was pressed; onEndEdit follows.
    TemplateEvent<const std::string&> onSubmit;
    TemplateEvent<const std::string&> onEndEdit;

    void Describe(Archive& archive) override;

    const std::string& Text() const { return text; }
    /// Cut to the limit, but not validated.
    void SetText(std::string_view newText);
    void SetTextSilently(std::string_view newText);

    /// In UTF-16 units; 0 for none.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int limit);
    void SetValidator(Validator newValidator) { validator = std::move(newValidator); }
    Label* Placeholder() const { return placeholder; }

    /// The field that keys go to, or null.
    static TextField* Focused();
    bool IsFocused() const { return Focused() == this; }
    void Focus();
    void EndEdit();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void OnKey(KeyCode key);
    void Insert(std::string_view typed);
    void Erase(int index);
    void MoveCaret(int index);
    void Show();
    void ScrollToCaret();

    std::string text;
    int characterLimit = 0;
    /// The text wraps, and Return begins a new line.
    bool multiline = false;
    Ref<Label> label;
    /// Shown while there is no text.
    OptionalRef<Label> placeholder;
    /// A child of the label.
    Ref<Graphic> caret;

    Validator validator;
    int caretIndex = 0;
    float caretMovedAt = 0;
    std::int64_t pressedInFrame = -1;
};

}  // namespace grix::engine

namespace grix {
using engine::TextField;
}
