#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace grix {

/// Makes the particle systems at and below its node simulate in the space of the nearest ancestor with a tag, the
/// root of a character's rig, so that particles move with the character and not with the bone they hang on.
class SetCustomParticleSpace : public Component {
public:
    std::string tag = "CustomSpace";

    /// The nearest proper ancestor whose tag is `tag`; null when there is none.
    static Node* FindParentWithTag(const Node& node, std::string_view tag);

    void Describe(Archive& archive) override;

private:
    void OnStart() override;

    /// The name of the template instance that the node belongs to, without its clone mark.
    std::string InstanceName() const;

    OptionalRef<Node> t;
};

}  // namespace grix
