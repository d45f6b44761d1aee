#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/controls/Dropdown.h"

namespace grix {

/// Names the designed object that a `LTX_Dropdown_With_Blocker` on the same node shows behind its open list.
class LTX_Dropdown_Blocker_Selector : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<Node> blocker;
};

/// A dropdown whose open list is backed by a designed blocker instead of one of its own: a tap on the blocker closes
/// the list.
class LTX_Dropdown_With_Blocker : public engine::Dropdown {
public:
    void Describe(Archive& archive) override;

protected:
    void OnStart() override;

    Node* CreateBlocker(engine::Canvas* rootCanvas) override;
    void DestroyBlocker(Node& shownBlocker) override;

private:
    OptionalRef<Node> blocker;
};

}  // namespace grix
