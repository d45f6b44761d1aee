#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class ScrollView;
}  // namespace grix::engine

namespace grix {

class MenuSystems;

/// Freezes a scroll list, and hides a back button, while the world-map tutorial director shows a tutorial's popup, so
/// that the player can neither scroll the highlighted entry away nor leave the screen. A mode overview screen puts it
/// on its list and inits it when it shows.
class BlockScrollerOnTutorial : public Component {
public:
    void Describe(Archive& archive) override;

    /// `backButton` may be null.
    void Init(MenuSystems& menuSystems, Node* backButton);

    Ref<engine::ScrollView> scroller;

protected:
    void OnFrame() override;

private:
    bool IsDirectorShowingTutorial() const;

    OptionalRef<Node> backButton;
    MenuSystems* menuSystems = nullptr;
    bool hasBackButton = false;
    bool blocking = false;
};

}  // namespace grix
