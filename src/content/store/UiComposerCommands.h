#pragma once

#include <memory>
#include <string>

#include "base/Enum.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

// What the UI composer fills a template with. The content makes these from the slots of its product visualisations,
// and menus make them in code. Their texts may hold terms and named parameters.
namespace grix {

/// The composer picks its handler by the exact type.
struct IUiComposerCommand {
    virtual ~IUiComposerCommand() = default;
};

struct UiComposerTextCommand final : IUiComposerCommand {
    explicit UiComposerTextCommand(std::string parameter) : parameter(std::move(parameter)) {}

    std::string parameter;
};

struct UiComposerToggleCommand final : IUiComposerCommand {
    explicit UiComposerToggleCommand(std::string parameter) : parameter(std::move(parameter)) {}

    /// Resolves to a bool, or to the index of the one child to show.
    std::string parameter;
};

struct UiComposerModifierCommand final : IUiComposerCommand {
    explicit UiComposerModifierCommand(std::string modifiers) : modifiers(std::move(modifiers)) {}

    /// Such as "scale=2;move=10,-5".
    std::string modifiers;
};

/// Puts one of the game's widgets at a locator.
struct GrixUiComposerCommand final : IUiComposerCommand {
    GRIX_NESTED_ENUM(WidgetType, Creature, Chest, Item, Sprite, Blueprint, UnitsView, CooldownClock, Widget,
                     InstantiatePromotionalAsset);

    GrixUiComposerCommand(WidgetType widgetType, std::string assetId, OptionalRef<Node> blueprint = {})
        : widgetType(widgetType), assetId(std::move(assetId)), blueprint(std::move(blueprint)) {}

    WidgetType widgetType;
    std::string assetId;
    /// The template of a `Blueprint` widget.
    OptionalRef<Node> blueprint;
};

/// A command and where it goes: to every locator of an id, or without one to the nodes that match a pattern.
struct UiComposerTargetCommand {
    std::string locatorId;
    std::string namePattern;
    std::shared_ptr<const IUiComposerCommand> command;
};

}  // namespace grix
