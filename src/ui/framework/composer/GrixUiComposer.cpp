/*
 * Puts a promotional asset into a place and connects it to the handlers that carry out content
 * commands. Compose clears the place, instantiates the asset, has CreateComposer collect the
 * places and register one handler per command type, and then applies the commands. CreateComposer
 * alone applies none, so its caller must do that.
 */
#include "ui/framework/composer/GrixUiComposer.h"

#include "content/store/UiComposerCommands.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "ui/framework/WidgetInstantiator.h"
#include "ui/framework/composer/GrixSceneNodeModifierParser.h"
#include "ui/framework/composer/GrixUiComposerCommandHandler.h"
#include "ui/framework/composer/UiComposer.h"

namespace grix::GrixUiComposer {

namespace {

std::string GetLocalizedCompositeText(std::string_view text, const IStringReplaceParameters* parameters) {
    return LocalizationUtil::GetCompositeText(text, parameters);
}

}  // namespace

std::unique_ptr<UiComposer> Compose(const WidgetInstantiator& widgetInstantiator, const std::string& assetBundleGroup,
                                    std::string_view promotionalAssetId, Node& locator,
                                    const std::vector<UiComposerTargetCommand>* commands,
                                    const IStringReplaceParameters* parameters, Node* modifierRoot,
                                    const std::function<void()>& onBlueprintLoaded) {
    RenderUtil::DestroyChildrenAndUnparent(&locator);
    // Looked up after the emptying, so an unknown asset also removes what was shown before.
    const Node* blueprint = widgetInstantiator.LoadPromotionalAsset(promotionalAssetId, assetBundleGroup);
    if (blueprint == nullptr) {
        return nullptr;
    }
    // Must come before CreateComposer, which collects the places from the nodes that exist at that
    // moment.
    RenderUtil::InstantiateBlueprint(blueprint, &locator);

    std::unique_ptr<UiComposer> composer =
        CreateComposer(widgetInstantiator, assetBundleGroup, modifierRoot != nullptr ? *modifierRoot : locator);
    // Runs once the places are collected but before a command has changed them.
    if (onBlueprintLoaded) {
        onBlueprintLoaded();
    }
    composer->InitAndApplyCommands(commands, parameters);
    return composer;
}

std::unique_ptr<UiComposer> CreateComposer(const WidgetInstantiator& widgetInstantiator,
                                           const std::string& assetBundleGroup, Node& root) {
    auto handlers = std::make_unique<UiComposerCommandHandlerCollection>();
    // The handlers are added after ownership has moved into the composer. Moving the unique_ptr
    // doesn't move the collection itself, so this reference stays valid.
    UiComposerCommandHandlerCollection& collection = *handlers;
    auto composer = std::make_unique<UiComposer>(std::move(handlers), UiComposerLocatorsCollector::Collect(root));
    collection.AddCommandHandler<UiComposerToggleCommand>(
        std::make_unique<UiComposerToggleCommandHandler>(GetLocalizedCompositeText));
    collection.AddCommandHandler<UiComposerTextCommand>(
        std::make_unique<UiComposerTextCommandHandler>(GetLocalizedCompositeText));
    collection.AddCommandHandler<UiComposerModifierCommand>(
        std::make_unique<UiComposerModifierCommandHandler>(std::make_unique<GrixSceneNodeModifierParser>()));
    // Needs the composer to exist already: the handler works on the composer's own set of places,
    // to which nested promotional assets add theirs.
    collection.AddCommandHandler<GrixUiComposerCommand>(
        std::make_unique<GrixUiComposerCommandHandler>(composer->GetLocators(), widgetInstantiator, assetBundleGroup));
    return composer;
}

}  // namespace grix::GrixUiComposer
