#pragma once

#include <string>
#include <vector>

#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"

namespace grix::engine {

class Canvas;

/// One of several texts, chosen from a list that a click opens.
class Dropdown : public Control {
public:
    TemplateEvent<int> onValueChanged;

    void Describe(Archive& archive) override;

    const std::vector<std::string>& Options() const { return options; }
    void SetOptions(std::vector<std::string> newOptions);

    /// The index of the chosen option.
    int Value() const { return value; }
    void SetValue(int index);
    void SetValueSilently(int index);

    bool IsOpen() const { return list->IsActive(); }
    void Open();
    void Close();

    void OnPointerClick(PointerEvent& event) override;

protected:
    void OnEnable() override;

    /// While the list is open, what catches the taps beside it. The template's list may hold its own, so none is made
    /// here; a dropdown that brings a designed one answers it. `rootCanvas` is the nearest canvas above.
    virtual Node* CreateBlocker(Canvas* /*rootCanvas*/) { return nullptr; }
    virtual void DestroyBlocker(Node& /*blocker*/) {}

private:
    std::vector<std::string> options;
    int value = 0;
    Ref<Label> caption;
    /// Active while the drop-down is open.
    Ref<Node> list;
    /// An inactive button with a label, somewhere in the list; it is copied for each option.
    Ref<Button> item;

    std::vector<Ref<Node>> shownItems;
    OptionalRef<Node> shownBlocker;
};

}  // namespace grix::engine

namespace grix {
using engine::Dropdown;
}
