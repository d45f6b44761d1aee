/*
 * Walks through the declared menus and finds the vertical lists that sit inside a sheet which can
 * be swiped away. Such a list must have an InputRelay on its own node, and the sheet must name
 * that relay among its blocking objects. The test needs no open menu, as it reads the components
 * from each menu's node tree.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/DeclaredMenus.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/popups/SwipeToClose.h"

namespace grix {
namespace {

// A drag on a list that scrolls up and down must scroll it: the sheet around it takes the drag otherwise, and a drag
// back up the list swipes the whole sheet away.
TEST(SheetLists, EveryListThatScrollsUpAndDownHoldsBackTheSheetAroundIt) {
    TestProgression progression;
    SampleContent::Load(progression.Content());
    BindToSampleLooks(progression.Content());
    TestMenus menus(progression.Make());
    MenuSystems& registry = menus.Menus();
    // GRIX_DECLARED_MENUS applies the row macro to the declared menus, and each row pairs the
    // holder's name with its menu. Where MenuOf gives null the row holds nullptr and is skipped
    // below. A menu added to that declaration is checked here without changing this test.
    const std::pair<std::string_view, IMenu*> declared[] = {
#define GRIX_MENU_ROW(Type, holder, accessor, kind) \
    {#holder, MenuOf(registry.holder, true) != nullptr ? registry.holder : nullptr},
        GRIX_DECLARED_MENUS(GRIX_MENU_ROW)
#undef GRIX_MENU_ROW
    };
    int lists = 0;
    for (const auto& [holder, menu] : declared) {
        const Node* root = menu != nullptr ? menu->GetSceneNode() : nullptr;
        if (root == nullptr) {
            continue;
        }
        for (const engine::ScrollView* list : root->GetComponentsInChildren<engine::ScrollView>(true)) {
            const SwipeToClose* sheet = list->GetNode().GetComponentInParent<SwipeToClose>(true);
            // Lists outside a sheet have nothing to hold back, and those that scroll sideways are
            // not covered by this rule.
            if (sheet == nullptr || list->horizontal || !list->vertical) {
                continue;
            }
            SCOPED_TRACE(std::string(holder) + ": " + list->GetNode().Name());
            const InputRelay* relay = list->GetNode().GetComponent<InputRelay>();
            ASSERT_NE(relay, nullptr) << "the list relays its presses";
            EXPECT_TRUE(std::ranges::any_of(sheet->blockingObjects, [&](const Ref<InputRelay>& each) {
                return each.Get() == relay;
            })) << "the sheet names the list among its blocking objects";
            ++lists;
        }
    }
    // Without a lower bound the test would also pass if the walk found no list at all.
    EXPECT_GE(lists, 4);
}

}  // namespace
}  // namespace grix
