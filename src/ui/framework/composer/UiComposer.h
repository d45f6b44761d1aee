#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/framework/composer/UiComposerLocators.h"

namespace grix {

class IStringReplaceParameters;
class IUiComposerCommandHandler;
struct UiComposerTargetCommand;

/// Fills the places of a composed template with commands: texts, toggles, modifiers and game widgets. Its caller keeps
/// it to apply the same commands again when their parameters change (a countdown, a new state).
class UiComposer {
public:
    UiComposer(std::unique_ptr<IUiComposerCommandHandler> commandHandler, UiComposerLocators locators);
    ~UiComposer();
    UiComposer(const UiComposer&) = delete;
    UiComposer& operator=(const UiComposer&) = delete;

    void InitAndApplyCommands(const std::vector<UiComposerTargetCommand>* commands,
                              const IStringReplaceParameters* parameters);
    void InitLocators();
    /// Forgets the places whose nodes are gone first.
    void ReapplyCommands(const std::vector<UiComposerTargetCommand>& commands,
                         const IStringReplaceParameters* parameters);
    void ApplyCommands(const std::vector<UiComposerTargetCommand>& commands, const IStringReplaceParameters* parameters,
                       bool reapply);

    UiComposerLocators& GetLocators() { return locators; }

    static UiComposerTargetCommand CreateTextCommand(std::string target, std::string text);
    static UiComposerTargetCommand CreateToggleCommand(std::string target, bool enable);
    static UiComposerTargetCommand CreateToggleCommand(std::string target, std::string enable);

private:
    void ApplyCommand(const UiComposerTargetCommand& command, const IStringReplaceParameters* parameters, bool reapply);

    std::unique_ptr<IUiComposerCommandHandler> commandHandler;
    UiComposerLocators locators;
};

}  // namespace grix
