#pragma once

#include <memory>

#include "core/engine/BlueprintInstancePool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tools/integration/TestStoreProductsSource.h"
#include "tools/integration/TestViewCommandExecutor.h"
#include "ui/framework/InitializationHelper.h"

namespace grix {

/// The base of developer scenes that open real menus without the world map: when it is made it builds the test
/// doubles that such menus take, and a template pool over the composition root's services that keeps its instances
/// under a node of its own, which stays inactive.
class BaseTest : public Component {
public:
    TestViewCommandExecutor& ViewCommandExecutor() { return *viewCommandExecutor; }
    /// Null once a menu has taken it.
    TestStoreProductsSource* StoreProductsSource() const { return storeProductsSource.get(); }
    InitializationHelper& GetInitializationHelper() { return *initializationHelper; }
    BlueprintInstancePool& GetBlueprintInstancePool() { return *blueprintInstancePool; }

protected:
    void OnCreate() override;

    std::unique_ptr<BlueprintInstancePool> blueprintInstancePool;
    std::unique_ptr<TestViewCommandExecutor> viewCommandExecutor;
    /// A menu that takes it takes it whole.
    std::unique_ptr<TestStoreProductsSource> storeProductsSource;
    std::unique_ptr<InitializationHelper> initializationHelper;

private:
    OptionalRef<Node> instancesParent;
};

}  // namespace grix
