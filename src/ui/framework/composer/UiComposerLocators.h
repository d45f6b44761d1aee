#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

/// Sits on the root of a composable template and names its fillable places.
class UiComposerComponent : public Component {
public:
    struct Locator {
        std::string id;
        OptionalRef<Node> locator;

        void Describe(Archive& archive);
    };

    void Describe(Archive& archive) override;

    std::vector<Locator> locators;
};

/// Makes its own node a fillable place of the template above it.
class UiComposerLocatorComponent : public Component {
public:
    void Describe(Archive& archive) override;

    std::string id;
};

/// The fillable places of a composed template by id; several nodes may share one. `root` is where name patterns
/// search.
struct UiComposerLocators {
    OptionalRef<Node> root;
    OrderedMap<std::string, std::vector<OptionalRef<Node>>> locators;

    /// Drops the places whose node is gone, and the ids left without one.
    void RemoveDestroyedLocators();
};

/// Gathers the places of a template: those its composer components list, then the nodes that mark themselves.
namespace UiComposerLocatorsCollector {

UiComposerLocators Collect(Node& root);
void Collect(UiComposerLocators& locators, Node& root);

}  // namespace UiComposerLocatorsCollector

}  // namespace grix
