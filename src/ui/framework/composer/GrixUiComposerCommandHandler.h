#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/framework/composer/UiComposerCommandHandlers.h"

namespace grix {

class WidgetInstantiator;
struct GrixUiComposerCommand;
struct TimeUntilTimerReady;
struct UiComposerLocators;

/// Puts the game's widgets into a composition's places: creatures, chests, items, sprites, templates, unit views,
/// cooldown clocks, widgets by id and nested promotional assets, whose places join the composition.
class GrixUiComposerCommandHandler final : public IUiComposerCommandHandler {
public:
    /// `locators` is the composer's own set, which nested promotional assets add to.
    GrixUiComposerCommandHandler(UiComposerLocators& locators, const WidgetInstantiator& widgetInstantiator,
                                 std::string assetBundleGroup);

    /// An image place stays hidden until a sprite command gives it a sprite.
    void InitLocator(Node& locator) override;
    /// A re-apply only brings cooldown clocks up to date.
    void ApplyCommand(const IUiComposerCommand& command, Node& locator, const IStringReplaceParameters* parameters,
                      bool reapply) override;

    /// "<seconds left>/<duration in seconds>", such as "3600/86400".
    static std::optional<TimeUntilTimerReady> ParseCooldownTime(std::string_view text);

private:
    void Apply(const GrixUiComposerCommand& command, const std::string& assetId, Node& locator);
    void SetSprite(const std::string& spriteId, Node& locator) const;
    void InstantiateCooldownClock(const std::string& time, Node& locator) const;
    static void UpdateCooldownClock(const std::string& time, Node& locator);
    void InstantiatePromotionalAsset(const std::string& promotionalAssetId, Node& locator);

    UiComposerLocators& locators;
    const WidgetInstantiator& widgetInstantiator;
    std::string assetBundleGroup;
};

}  // namespace grix
