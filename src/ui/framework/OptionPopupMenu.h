#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace grix {

class AModal;
class CostButton;
class MenuSystems;

/// A short list of option buttons next to what was tapped, drawn among the popups as a layer of the screen that owns
/// it. Each such screen has its own, as a child.
class OptionPopupMenu : public Component {
public:
    GRIX_NESTED_ENUM(ButtonColor, Yellow, Red);

    struct ButtonDefinition {
        /// Shown as it is.
        std::string label;
        std::function<void(CostButton&)> onClick;
        ButtonColor buttonColor = ButtonColor::Yellow;
    };

    void Describe(Archive& archive) override;

    void Init(MenuSystems& registry, AModal& owner);
    /// Replaces the buttons and moves the list to that point, keeping its z.
    void Setup(const std::vector<ButtonDefinition>& buttons, const Vector3& worldPosition);
    void Show();
    void Hide();

protected:
    void OnFrame() override;

private:
    Ref<CostButton> yellowButtonBlueprint;
    Ref<CostButton> redButtonBlueprint;
    Ref<Node> buttonContainer;
    MenuSystems* menuSystems = nullptr;
    Ref<AModal> modalOwner;
};

}  // namespace grix
