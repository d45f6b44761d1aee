#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class ItemIcon;
class MenuSetup;
struct Item;

/// Shows one designed item in the item icon on its own node, for a developer looking at how an item reads in the
/// shared widget, and shows it again whenever `item` changes; clearing it empties the icon.
class ItemIconTester : public Component {
public:
    void Describe(Archive& archive) override;

    /// Set in the scene, or by whoever looks at items one after the other.
    const Item* item = nullptr;
    /// The menu set-up the icon is made with; the root's when it runs, else the one of the package.
    const MenuSetup* menuSetup = nullptr;

protected:
    void OnFrame() override;

private:
    const MenuSetup* GetMenuSetup();

    ItemIcon* itemIcon = nullptr;
    const Item* instantiatedItem = nullptr;
};

}  // namespace grix
