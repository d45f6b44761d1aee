#pragma once

#include "engine/scene/TemplateEvent.h"
#include "engine/ui/controls/Control.h"

namespace grix::engine {

/// A control that is clicked: `<Button onClick="OnPlay">`, or `button->onClick.Subscribe(this, &Menu::OnPlay)`.
class Button : public Control {
public:
    TemplateEvent<> onClick;

    void Describe(Archive& archive) override;

    /// Acts as if the player had clicked it.
    void Click();

    void OnPointerClick(PointerEvent& /*event*/) override { Click(); }
};

}  // namespace grix::engine

namespace grix {
using engine::Button;
}
