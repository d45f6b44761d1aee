/*
 * Carries out text, toggle and modifier commands on a node, and dispatches each command to its
 * handler by type. Preparing a place reaches all registered handlers, while a command reaches at
 * most one. The handlers first check the command's type, then resolve parameters in its text, and
 * only then change the node. Text and toggle commands run again in full on a re-apply, so changed
 * parameters show, but modifiers do not.
 */
#include "ui/framework/composer/UiComposerCommandHandlers.h"

#include <optional>

#include "base/Numbers.h"
#include "base/Require.h"
#include "base/StackTrace.h"
#include "content/store/UiComposerCommands.h"
#include "core/logging/GrixLogger.h"
#include "core/text/TextComposition.h"
#include "core/text/TextExtensions.h"
#include "engine/render/components/TextMesh.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "ui/framework/composer/SceneNodeModifierParser.h"

namespace grix {

void UiComposerCommandHandlerCollection::AddCommandHandler(std::type_index type,
                                                           std::unique_ptr<IUiComposerCommandHandler> handler) {
    Require(!handlers.contains(type), "a command type has one handler");
    // The map owns the handler and this list only points to it, so the two must change together.
    // The pointer is taken before the move, which leaves `handler` null.
    handlersInOrder.push_back(handler.get());
    handlers.emplace(type, std::move(handler));
}

void UiComposerCommandHandlerCollection::InitLocator(Node& locator) {
    // No command is known yet, so each handler sees every place and must judge by its components
    // whether the place concerns it.
    for (IUiComposerCommandHandler* handler : handlersInOrder) {
        handler->InitLocator(locator);
    }
}

void UiComposerCommandHandlerCollection::ApplyCommand(const IUiComposerCommand& command, Node& locator,
                                                      const IStringReplaceParameters* parameters, bool reapply) {
    // typeid gives the command's dynamic type, so a class derived from a registered one is not
    // found under its base.
    const auto found = handlers.find(typeid(command));
    if (found != handlers.end()) {
        found->second->ApplyCommand(command, locator, parameters, reapply);
    }
}

void UiComposerTextCommandHandler::InitLocator(Node& locator) {
    if (locator.GetComponent<Label>() != nullptr || locator.GetComponent<engine::TextMesh>() != nullptr) {
        locator.SetActive(false);
    }
}

void UiComposerTextCommandHandler::ApplyCommand(const IUiComposerCommand& command, Node& locator,
                                                const IStringReplaceParameters* parameters, bool) {
    const auto* textCommand = dynamic_cast<const UiComposerTextCommand*>(&command);
    if (textCommand == nullptr) {
        UiComposerCommandHandlers::LogUnsupportedCommand(command);
        return;
    }

    const std::string text = getLocalizedCompositeText(textCommand->parameter, parameters);
    const bool hasText = !text.empty();
    // An empty text leaves the old one in the hidden label, and a later apply with text shows the
    // place again. A locator with neither kind of text component keeps its state.
    if (auto* label = locator.GetComponent<Label>()) {
        if (hasText) {
            TextExtensions::Set(*label, text);
        }
        locator.SetActive(hasText);
    }
    if (auto* textMesh = locator.GetComponent<engine::TextMesh>()) {
        if (hasText) {
            TextExtensions::Set(*textMesh, text);
        }
        locator.SetActive(hasText);
    }
}

void UiComposerToggleCommandHandler::ApplyCommand(const IUiComposerCommand& command, Node& locator,
                                                  const IStringReplaceParameters* parameters, bool) {
    const auto* toggleCommand = dynamic_cast<const UiComposerToggleCommand*>(&command);
    if (toggleCommand == nullptr) {
        UiComposerCommandHandlers::LogUnsupportedCommand(command);
        return;
    }

    const std::string value = getLocalizedCompositeText(toggleCommand->parameter, parameters);
    if (const std::optional<bool> enable = TryParse<bool>(value)) {
        locator.SetActive(*enable);
        return;
    }
    // Reached only when the value is no bool. An index of 2 shows the third child and hides its
    // siblings, and an index beyond the last child hides them all. The locator's own active state
    // is not touched.
    if (const std::optional<int> shownChild = TryParse<int>(value)) {
        for (int i = 0; i < locator.ChildCount(); ++i) {
            locator.GetChild(i).SetActive(i == *shownChild);
        }
        return;
    }
    // Neither reading fits, so the locator stays as it was. The log quotes the parameter as
    // written in the command, before replacement.
    GrixLogger::LogError("Error parsing value \"{}\" as bool or int.", toggleCommand->parameter);
}

UiComposerModifierCommandHandler::UiComposerModifierCommandHandler(
    std::unique_ptr<ISceneNodeModifierParser> customSceneNodeModifierParser)
    : customSceneNodeModifierParser(std::move(customSceneNodeModifierParser)) {}

// Defined where the custom parser's type is complete, as its deletion requires; the header only
// declares it.
UiComposerModifierCommandHandler::~UiComposerModifierCommandHandler() = default;

void UiComposerModifierCommandHandler::ApplyCommand(const IUiComposerCommand& command, Node& locator,
                                                    const IStringReplaceParameters* parameters, bool reapply) {
    const auto* modifierCommand = dynamic_cast<const UiComposerModifierCommand*>(&command);
    if (modifierCommand == nullptr) {
        UiComposerCommandHandlers::LogUnsupportedCommand(command);
        return;
    }
    // Modifiers are relative (a move adds, a scale multiplies), so a second apply would double them.
    if (reapply) {
        return;
    }

    // Parameters are replaced before the string is split, so a replacement that contains ";" or
    // "," can supply several modifiers or components.
    const std::string modifiers = TextComposition::ReplaceAllParameters(modifierCommand->modifiers, parameters);
    SceneNodeModifierParser::ParseAndApplyModifiers({&locator}, modifiers, customSceneNodeModifierParser.get());
}

namespace UiComposerCommandHandlers {

void LogUnsupportedCommand(const IUiComposerCommand& command) {
    GrixLogger::LogError("Unsupported IUiComposerCommand {}", ReadableTypeName(typeid(command)));
}

}  // namespace UiComposerCommandHandlers

}  // namespace grix
