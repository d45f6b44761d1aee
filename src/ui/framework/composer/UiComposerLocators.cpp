/*
 * Builds the map from place id to nodes for a composed template, and prunes it once nodes have
 * gone. Collect appends to whatever the map already holds, so several roots can be merged into one
 * result.
 */
#include "ui/framework/composer/UiComposerLocators.h"

#include <algorithm>

#include "base/Archive.h"

namespace grix {

void UiComposerComponent::Locator::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, locator);
}

void UiComposerComponent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locators);
}

void UiComposerLocatorComponent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id);
}

void UiComposerLocators::RemoveDestroyedLocators() {
    locators.EraseIf([](const std::string&, std::vector<OptionalRef<Node>>& nodes) {
        // Dead nodes go first, so the emptiness test sees only survivors: an id with one live and
        // one dead node stays with one, an id with only dead nodes is dropped.
        std::erase_if(nodes, [](const OptionalRef<Node>& node) { return node.Get() == nullptr; });
        return nodes.empty();
    });
}

namespace UiComposerLocatorsCollector {

UiComposerLocators Collect(Node& root) {
    UiComposerLocators locators{.root = &root};
    Collect(locators, root);
    return locators;
}

// Leaves `locators.root` as the caller set it. Listed places come before self-marking nodes under
// a shared id, and a node named both ways appears twice.
void Collect(UiComposerLocators& locators, Node& root) {
    // Places on nodes that are hidden at the moment must be found too.
    constexpr bool kIncludeInactive = true;
    for (const UiComposerComponent* component : root.GetComponentsInChildren<UiComposerComponent>(kIncludeInactive)) {
        for (const UiComposerComponent::Locator& locator : component->locators) {
            locators.locators[locator.id].push_back(locator.locator);
        }
    }
    for (UiComposerLocatorComponent* component :
         root.GetComponentsInChildren<UiComposerLocatorComponent>(kIncludeInactive)) {
        locators.locators[component->id].push_back(&component->GetNode());
    }
}

}  // namespace UiComposerLocatorsCollector

}  // namespace grix
