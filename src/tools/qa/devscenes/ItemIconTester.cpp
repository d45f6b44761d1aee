/*
 * Compares the wanted item with the last one shown in every frame and, when they differ, fills or
 * empties the node's ItemIcon. The menu set-up is looked up on first need and then kept in the
 * public field.
 */
#include "tools/qa/devscenes/ItemIconTester.h"

#include "base/Archive.h"
#include "content/catalogue/Item.h"
#include "core/engine/RenderUtil.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "progression/Globals.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/items/ItemUiExtensions.h"

namespace grix {
namespace {

constexpr int kShownAmount = 16;
constexpr const char* kPackagedMenuSetup = "ui/menu_setup.json";

}  // namespace

void ItemIconTester::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, item, menuSetup);
}

const MenuSetup* ItemIconTester::GetMenuSetup() {
    if (menuSetup == nullptr) {
        const Globals* root = Globals::GetDontCreate();
        menuSetup = root != nullptr ? root->menuSetup() : nullptr;
    }
    // Reached without a root and also with a root that has no set-up.
    if (menuSetup == nullptr) {
        menuSetup = engine::Assets::Load<MenuSetup>(kPackagedMenuSetup);
    }
    return menuSetup;
}

void ItemIconTester::OnFrame() {
    if (itemIcon == nullptr) {
        itemIcon = GetNode().GetComponent<ItemIcon>();
        // Looked for again in the next frame, so the icon may be added later.
        if (itemIcon == nullptr) {
            return;
        }
    }
    // Compares pointers, so a change inside the same item does not refresh the icon.
    if (item == instantiatedItem) {
        return;
    }

    if (item != nullptr) {
        const MenuSetup* setup = GetMenuSetup();
        if (setup == nullptr) {
            // Leaves instantiatedItem as it was, so the next frame tries again.
            return;
        }
        itemIcon->Init(ItemUiExtensions::ToItemVisuals(*item), *setup, "", kShownAmount, false, false, false, nullptr,
                       false, false, nullptr, false);
    } else {
        RenderUtil::DestroyChildren(itemIcon->iconModelRoot.Get());
        RenderUtil::DestroyChildren(itemIcon->uiIconRoot.Get());
    }
    instantiatedItem = item;
}

}  // namespace grix
