#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class MenuSetup;
struct ItemConfig;

/// The line under an idol's name: its rarity, its side and the role it is for.
class IdolSubHeader : public Component {
public:
    void Describe(Archive& archive) override;

    /// `idolItem` is an idol.
    void Setup(const ItemConfig& idolItem, const MenuSetup& menuSetup);

    OptionalRef<engine::UiImage> rarityIcon;
    Ref<engine::Label> rarityText;
    OptionalRef<engine::UiImage> sideIcon;
    Ref<engine::Label> sideText;
    /// Holds one image and one text.
    Ref<Node> roleGroup;
    Ref<Node> sideGroup;
};

}  // namespace grix
