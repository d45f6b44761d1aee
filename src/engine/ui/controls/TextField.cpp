/*
 * Edits a string by the frame's keystrokes and keeps the label, the caret and the scroll in step
 * with it. One file-wide pointer names the focused field, so Focus first ends the edit of the
 * former one. OnFrame passes keystrokes to Insert and OnKey; edits go on to SetText, which cuts
 * the text, moves the caret and raises onValueChanged if the text differs. Caret positions count
 * code points, not bytes, so each edit decodes the text and encodes it again.
 */
#include "engine/ui/controls/TextField.h"

#include <algorithm>

#include "base/Utf8.h"
#include "engine/device/Clipboard.h"
#include "engine/input/SystemInput.h"

namespace grix::engine {
namespace {

constexpr float kCaretBlinkSeconds = 1;

TextField* focusedTextField = nullptr;

bool IsShortcutHeld() {
    constexpr KeyCode kKeys[] = {KeyCode::LeftControl, KeyCode::RightControl, KeyCode::LeftCommand,
                                 KeyCode::RightCommand};
    return std::ranges::any_of(kKeys, Input::GetKey);
}

bool IsControlCharacter(char32_t character) {
    return character < U' ' || character == U'\x7F';
}

}  // namespace

void TextField::Describe(Archive& archive) {
    Control::Describe(archive);
    GRIX_FIELDS(archive, text, characterLimit, multiline, label, placeholder, caret, onValueChanged, onSubmit,
                onEndEdit);
}

void TextField::SetText(std::string_view newText) {
    const std::string before = text;
    SetTextSilently(newText);
    if (text != before) {
        onValueChanged(std::string(text));
    }
}

void TextField::SetTextSilently(std::string_view newText) {
    // A caret at the end stays there, so that typing goes on after a text that its owner reformatted.
    const bool atEnd = caretIndex >= static_cast<int>(Utf8::Decode(text).size());
    // newText may be a view of text itself, as from SetCharacterLimit, so the new string is
    // complete before it is assigned.
    text = characterLimit > 0 ? Utf8::Truncate(newText, characterLimit) : std::string(newText);
    MoveCaret(atEnd ? static_cast<int>(Utf8::Decode(text).size()) : caretIndex);
}

void TextField::SetCharacterLimit(int limit) {
    characterLimit = limit;
    SetText(text);
}

TextField* TextField::Focused() {
    return focusedTextField;
}

void TextField::Focus() {
    if (IsFocused() || !CanInteract()) {
        return;
    }
    if (focusedTextField != nullptr) {
        focusedTextField->EndEdit();
    }
    focusedTextField = this;
    pressedInFrame = Time::FrameCount();
    SystemInput::SetTextInputActive(true);
    MoveCaret(std::numeric_limits<int>::max());
}

void TextField::EndEdit() {
    if (!IsFocused()) {
        return;
    }
    // Cleared before Show, which then hides the caret and scrolls back, and before onEndEdit,
    // whose handler may focus a field again.
    focusedTextField = nullptr;
    SystemInput::SetTextInputActive(false);
    Show();
    onEndEdit(std::string(text));
}

void TextField::OnPointerDown(PointerEvent& event) {
    Control::OnPointerDown(event);
    pressedInFrame = Time::FrameCount();
}

void TextField::OnPointerClick(PointerEvent& event) {
    // Found before Focus, which moves the caret to the end and may shift the label under the
    // pointer.
    const int clicked = label->Block().IndexAt(label->GetRect().LocalRect(), event.LocalPosition(label->GetNode()));
    Focus();
    MoveCaret(clicked);
}

void TextField::OnEnable() {
    Control::OnEnable();
    TextStyle style = label->Style();
    style.richText = false;
    style.wrap = multiline;
    label->SetStyle(style);
    Show();
}

void TextField::OnDisable() {
    Control::OnDisable();
    EndEdit();
}

void TextField::OnFrame() {
    if (!IsFocused()) {
        return;
    }
    const bool anyPress = std::ranges::count(Input::Pointers(), TouchPhase::Began, &Touch::phase) > 0;
    // OnPointerDown notes the frame of a press on this field, so pointer events must come before
    // OnFrame, or that press would end the edit too.
    if (!CanInteract() || (anyPress && pressedInFrame != Time::FrameCount())) {
        EndEdit();
    }

    for (const Keystroke& stroke : Input::Keystrokes()) {
        // Asked for each keystroke, because Return, Escape or a handler may end the edit halfway
        // through the list.
        if (IsFocused()) {
            Insert(stroke.text);
            OnKey(stroke.key);
        }
    }
    Show();
}

void TextField::OnKey(KeyCode key) {
    switch (key) {
        case KeyCode::Backspace:
            return Erase(caretIndex - 1);
        case KeyCode::Delete:
            return Erase(caretIndex);
        case KeyCode::LeftArrow:
            return MoveCaret(caretIndex - 1);
        case KeyCode::RightArrow:
            return MoveCaret(caretIndex + 1);
        case KeyCode::Home:
            return MoveCaret(0);
        case KeyCode::End:
            return MoveCaret(std::numeric_limits<int>::max());
        case KeyCode::Escape:
            return EndEdit();
        case KeyCode::V:
            return Insert(IsShortcutHeld() ? Clipboard::GetText() : "");
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            if (multiline) {
                return Insert("\n");
            }
            onSubmit(std::string(text));
            return EndEdit();
        default:
            return;
    }
}

void TextField::Insert(std::string_view typed) {
    std::u32string characters = Utf8::Decode(text);
    for (char32_t character : Utf8::Decode(typed)) {
        if (IsControlCharacter(character) && !(multiline && character == U'\n')) {
            continue;
        }
        if (validator) {
            character = validator(Utf8::Encode(characters), caretIndex, character);
        }
        if (character == 0) {
            continue;
        }
        // The first character that does not fit ends the whole insertion. With a limit of 3 and
        // "ab" in place, pasting a character of two units and then "c" adds neither.
        if (characterLimit > 0 && Utf8::Length(Utf8::Encode(characters + character)) > characterLimit) {
            break;
        }
        characters.insert(characters.begin() + caretIndex++, character);
    }
    SetText(Utf8::Encode(characters));
}

void TextField::Erase(int index) {
    std::u32string characters = Utf8::Decode(text);
    if (index >= 0 && index < std::ssize(characters)) {
        // Set first, because SetTextSilently compares it with the old text: Backspace at the end
        // of "abc" gives 2, which is below 3, so the caret stays at 2.
        caretIndex = index;
        SetText(Utf8::Encode(characters.erase(index, 1)));
    }
}

void TextField::MoveCaret(int index) {
    caretIndex = std::clamp(index, 0, static_cast<int>(Utf8::Decode(text).size()));
    caretMovedAt = Time::UnscaledNow();
    Show();
}

void TextField::Show() {
    label->SetText(text);
    if (placeholder) {
        placeholder->SetEnabled(text.empty());
    }

    // Counted from the last move, so a caret that has just moved is lit: after 1.3 seconds, 0.3
    // falls in the lit half, and after 1.7 it is dark.
    const bool isLit = Repeat(Time::UnscaledNow() - caretMovedAt, kCaretBlinkSeconds) < kCaretBlinkSeconds / 2;
    caret->SetAlpha(IsFocused() && isLit ? 1 : 0);
    if (IsFocused()) {
        ScrollToCaret();
    } else {
        label->GetRect().SetAnchoredPosition({});
    }
}

void TextField::ScrollToCaret() {
    RectTransform& labelRect = label->GetRect();
    const Rect box = labelRect.LocalRect();
    const Rect place = label->Block().CaretRect(box, caretIndex);
    caret->GetRect().SetSize(Axis::Vertical, place.height);
    caret->GetNode().SetLocalPosition({place.Center(), 0});

    // As little as brings the caret into view, and back to the start as the text gets shorter.
    const Vector2 least = box.Min() - place.Min();
    const Vector2 most = box.Max() - place.Max();
    const float widestShift = std::min(box.Max().x - label->Block().Arrange(box).bounds.Max().x, 0.0f);
    // With a box from 0 to 100 and a caret from 148 to 150 at the text's end, the shift goes from
    // 0 to -50. Once the text ends at 120, widestShift brings it back to -20.
    const float x = std::min(std::max({labelRect.AnchoredPosition().x, widestShift, least.x}), most.x);
    labelRect.SetAnchoredPosition({multiline ? 0 : x, multiline ? std::max(least.y, 0.0f) : 0});
}

}  // namespace grix::engine
