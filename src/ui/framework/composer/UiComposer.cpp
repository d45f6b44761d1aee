/*
 * Routes commands to the nodes of a composed template through a single command handler. Places are
 * prepared first, then commands run in list order, each aimed at a locator id or, when that is
 * empty, at nodes found by name under the root. A later re-apply takes the same route without
 * preparing the places again, and passes a flag by which handlers can tell it from the first run.
 */
#include "ui/framework/composer/UiComposer.h"

#include <ranges>

#include "content/store/UiComposerCommands.h"
#include "engine/scene/Node.h"
#include "ui/framework/composer/SceneNodeFinder.h"
#include "ui/framework/composer/UiComposerCommandHandlers.h"

namespace grix {

UiComposer::UiComposer(std::unique_ptr<IUiComposerCommandHandler> commandHandler, UiComposerLocators locators)
    : commandHandler(std::move(commandHandler)), locators(std::move(locators)) {}

// Defined here because the header only declares the handler type, and deleting it through the
// unique_ptr needs the full definition.
UiComposer::~UiComposer() = default;

void UiComposer::InitAndApplyCommands(const std::vector<UiComposerTargetCommand>* commands,
                                      const IStringReplaceParameters* parameters) {
    // Must come before the commands: handlers may hide places here that a command then shows.
    // Without commands the places are still prepared.
    InitLocators();
    if (commands != nullptr) {
        ApplyCommands(*commands, parameters, false);
    }
}

void UiComposer::InitLocators() {
    // Walks the live set, not a copy, so a handler's InitLocator must not add or remove places.
    for (const auto& [id, nodes] : locators.locators) {
        for (const OptionalRef<Node>& node : nodes) {
            if (node.Get() != nullptr) {
                commandHandler->InitLocator(*node);
            }
        }
    }
}

void UiComposer::ReapplyCommands(const std::vector<UiComposerTargetCommand>& commands,
                                 const IStringReplaceParameters* parameters) {
    locators.RemoveDestroyedLocators();
    ApplyCommands(commands, parameters, true);
}

void UiComposer::ApplyCommands(const std::vector<UiComposerTargetCommand>& commands,
                               const IStringReplaceParameters* parameters, bool reapply) {
    for (const UiComposerTargetCommand& command : commands) {
        if (command.command != nullptr) {
            ApplyCommand(command, parameters, reapply);
        }
    }
}

void UiComposer::ApplyCommand(const UiComposerTargetCommand& command, const IStringReplaceParameters* parameters,
                              bool reapply) {
    if (command.locatorId.empty()) {
        if (locators.root.Get() == nullptr) {
            return;
        }
        // The search is complete before the first command runs, so nodes that a command creates
        // are not visited. A node that the finder lists twice gets the command twice.
        for (Node* node : SceneNodeFinder::FindSceneNodes(command.namePattern, *locators.root)) {
            commandHandler->ApplyCommand(*command.command, *node, parameters, reapply);
        }
        return;
    }

    // A copy: a nested promotional asset adds places to the set while its command runs.
    const std::vector<OptionalRef<Node>> nodes = locators.locators.GetOr(command.locatorId);
    // The place listed last gets the command first.
    for (const OptionalRef<Node>& node : std::views::reverse(nodes)) {
        if (node.Get() != nullptr) {
            commandHandler->ApplyCommand(*command.command, *node, parameters, reapply);
        }
    }
}

UiComposerTargetCommand UiComposer::CreateTextCommand(std::string target, std::string text) {
    return {.locatorId = std::move(target), .command = std::make_shared<UiComposerTextCommand>(std::move(text))};
}

UiComposerTargetCommand UiComposer::CreateToggleCommand(std::string target, bool enable) {
    // The explicit std::string selects the other overload. A bare literal would rather convert
    // from pointer to bool and call this function again without end.
    return CreateToggleCommand(std::move(target), std::string(enable ? "true" : "false"));
}

UiComposerTargetCommand UiComposer::CreateToggleCommand(std::string target, std::string enable) {
    return {.locatorId = std::move(target), .command = std::make_shared<UiComposerToggleCommand>(std::move(enable))};
}

}  // namespace grix
