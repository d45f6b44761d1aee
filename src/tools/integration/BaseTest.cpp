/*
 * Builds the test doubles first, then hands the composition root's menus and ads manager to the
 * initialization helper, and last gives that helper, already initialised, to the template pool.
 */
#include "tools/integration/BaseTest.h"

#include "engine/scene/Node.h"
#include "progression/Globals.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void BaseTest::OnCreate() {
    viewCommandExecutor = std::make_unique<TestViewCommandExecutor>();
    storeProductsSource = std::make_unique<TestStoreProductsSource>();
    initializationHelper = std::make_unique<InitializationHelper>();

    Globals& root = Required(Globals::Get(true, true, false), "the composition root");
    Node& parent = Node::Create("BaseTestInstances");
    parent.SetActive(false);
    instancesParent = parent;

    MenuSystems& menus = Required(root.menuSystems.get(), "the menus of a root with views");
    initializationHelper->Init(menus, menus.menuReference, root.adsManager.get());
    blueprintInstancePool = std::make_unique<BlueprintInstancePool>();
    // The one inactive node serves as both parents, so it has to exist before this call.
    blueprintInstancePool->Init(initializationHelper.get(), parent, parent);
}

}  // namespace grix
