#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Button;
class Graphic;
}  // namespace engine

/// A card with a pick button, for draft picks: its owner puts the item's look into the container and says when
/// picking is allowed.
class PickableItem : public Component {
public:
    void Describe(Archive& archive) override;

    /// The pick button stays hidden until SetPickable(true).
    void Init(std::function<void()> onPick);
    void SetPickable(bool pickable);
    void OnPickButton();

    Ref<Node> itemContainer;
    Ref<engine::Button> pickButton;
    OptionalRef<Node> bg;

private:
    std::function<void()> onPick = [] {};
};

/// The pulsing frame laid over the chosen icon of a selection.
class ItemIconSelect : public Component {
public:
    void Describe(Archive& archive) override;

    void Init();
    /// Takes the object's size and its place on the screen.
    void Select(const Node& selectedObject);
    void Deselect();

    OptionalRef<engine::Graphic> frameOutline;

protected:
    void OnFrame() override;
};

}  // namespace grix
