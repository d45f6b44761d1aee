#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/SceneFwd.h"

namespace grix {

class IStringReplaceParameters;
class ISceneNodeModifierParser;
struct IUiComposerCommand;

/// Carries one kind of composer command out at a locator. `reapply` is set when a caller refreshes a composition it
/// made before.
class IUiComposerCommandHandler {
public:
    virtual ~IUiComposerCommandHandler() = default;
    virtual void InitLocator(Node& locator) = 0;
    virtual void ApplyCommand(const IUiComposerCommand& command, Node& locator,
                              const IStringReplaceParameters* parameters, bool reapply) = 0;
};

/// Hands each command to the handler registered for its exact type; a command without one does nothing.
class UiComposerCommandHandlerCollection final : public IUiComposerCommandHandler {
public:
    template <class T>
    void AddCommandHandler(std::unique_ptr<IUiComposerCommandHandler> handler) {
        AddCommandHandler(typeid(T), std::move(handler));
    }

    void InitLocator(Node& locator) override;
    void ApplyCommand(const IUiComposerCommand& command, Node& locator, const IStringReplaceParameters* parameters,
                      bool reapply) override;

private:
    /// A type registered twice is a programming error.
    void AddCommandHandler(std::type_index type, std::unique_ptr<IUiComposerCommandHandler> handler);

    std::unordered_map<std::type_index, std::unique_ptr<IUiComposerCommandHandler>> handlers;
    /// In the order of registration, so that locators are prepared the same way every time.
    std::vector<IUiComposerCommandHandler*> handlersInOrder;
};

using GetLocalizedCompositeText =
    std::function<std::string(std::string_view text, const IStringReplaceParameters* parameters)>;

/// Writes a resolved text into the locator's label; an empty text hides the locator instead.
class UiComposerTextCommandHandler final : public IUiComposerCommandHandler {
public:
    explicit UiComposerTextCommandHandler(GetLocalizedCompositeText getLocalizedCompositeText)
        : getLocalizedCompositeText(std::move(getLocalizedCompositeText)) {}

    /// A text place stays hidden until a command gives it a text.
    void InitLocator(Node& locator) override;
    void ApplyCommand(const IUiComposerCommand& command, Node& locator, const IStringReplaceParameters* parameters,
                      bool reapply) override;

private:
    GetLocalizedCompositeText getLocalizedCompositeText;
};

/// Shows or hides the locator by a bool, or shows only its child of an index.
class UiComposerToggleCommandHandler final : public IUiComposerCommandHandler {
public:
    explicit UiComposerToggleCommandHandler(GetLocalizedCompositeText getLocalizedCompositeText)
        : getLocalizedCompositeText(std::move(getLocalizedCompositeText)) {}

    void InitLocator(Node&) override {}
    void ApplyCommand(const IUiComposerCommand& command, Node& locator, const IStringReplaceParameters* parameters,
                      bool reapply) override;

private:
    GetLocalizedCompositeText getLocalizedCompositeText;
};

/// Moves, scales, turns, shows and colours the targets once; a re-apply leaves them as they are.
class UiComposerModifierCommandHandler final : public IUiComposerCommandHandler {
public:
    explicit UiComposerModifierCommandHandler(std::unique_ptr<ISceneNodeModifierParser> customSceneNodeModifierParser);
    ~UiComposerModifierCommandHandler() override;

    void InitLocator(Node&) override {}
    void ApplyCommand(const IUiComposerCommand& command, Node& locator, const IStringReplaceParameters* parameters,
                      bool reapply) override;

private:
    std::unique_ptr<ISceneNodeModifierParser> customSceneNodeModifierParser;
};

namespace UiComposerCommandHandlers {

/// What a handler does with a command of a kind that is not its own.
void LogUnsupportedCommand(const IUiComposerCommand& command);

}  // namespace UiComposerCommandHandlers

}  // namespace grix
