#pragma once

#include <vector>

#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Graphic;
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class MenuSetup;
struct UnitTypeConfig;

/// The node that marks one rarity on a unit header.
struct RarityOrnament {
    Rarity rarity = Rarity::Common;
    Ref<Node> ornament;

    void Describe(Archive& archive);
};

/// The name plate of a unit (the unit profile, the idol slot view): its upper-case name in its element's colours, its
/// race and role, its rarity's ornament, and for a Mythical unit a font and crest of their own.
class UnitHeader : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& setup) { menuSetup = &setup; }
    void Show(const UnitTypeConfig& unit);

    Ref<engine::Label> headerText;
    OptionalRef<Node> apparitionText;
    OptionalRef<engine::Label> unitRaceText;
    OptionalRef<engine::UiImage> unitRaceImage;
    OptionalRef<engine::Label> roleText;
    /// One node for each role, in the order of the role's value.
    std::vector<Ref<Node>> roles;
    std::vector<RarityOrnament> rarityOrnaments;
    /// Take the element's header colour.
    std::vector<Ref<engine::Graphic>> headerColorElements;
    OptionalRef<Node> mythicalCrestEffect;

private:
    const MenuSetup* menuSetup = nullptr;
};

}  // namespace grix
