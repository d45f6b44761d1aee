/*
 * Carries out the game's own composer commands, which put creatures, chests, items, sprites,
 * templates, clocks, widgets or nested promotional assets into a place. ApplyCommand fills the
 * text parameters into the asset id, then Apply chooses the operation by widget type, mostly one
 * of the widget instantiator. When commands are applied again, only cooldown clocks are updated
 * and all else stays as first built. The handler shares the set of places with its composer, so
 * that places inside a nested asset are added to it.
 */
#include "ui/framework/composer/GrixUiComposerCommandHandler.h"

#include <vector>

#include "base/Numbers.h"
#include "base/Strings.h"
#include "content/store/UiComposerCommands.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "ui/framework/WidgetInstantiator.h"
#include "ui/framework/composer/UiComposerLocators.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {

namespace {

constexpr std::string_view kCooldownTimeError = "Error parsing time for CooldownClock.";

}  // namespace

// `locators` is kept by reference and changed later by nested assets, so the set must outlive the
// handler; the bundle group is kept as a copy.
GrixUiComposerCommandHandler::GrixUiComposerCommandHandler(UiComposerLocators& locators,
                                                           const WidgetInstantiator& widgetInstantiator,
                                                           std::string assetBundleGroup)
    : locators(locators), widgetInstantiator(widgetInstantiator), assetBundleGroup(std::move(assetBundleGroup)) {}

void GrixUiComposerCommandHandler::InitLocator(Node& locator) {
    // Places with an image start hidden, so that no placeholder picture shows until SetSprite has
    // found a sprite.
    if (locator.GetComponent<engine::UiImage>() != nullptr) {
        locator.SetActive(false);
    }
}

void GrixUiComposerCommandHandler::ApplyCommand(const IUiComposerCommand& command, Node& locator,
                                                const IStringReplaceParameters* parameters, bool reapply) {
    // The interface hands over the base type; a command of another type is logged and leaves the
    // place untouched.
    const auto* grixCommand = dynamic_cast<const GrixUiComposerCommand*>(&command);
    if (grixCommand == nullptr) {
        UiComposerCommandHandlers::LogUnsupportedCommand(command);
        return;
    }

    // Resolved before the test for reapplying, because a clock's time comes from the parameters
    // and must be read afresh on each call.
    const std::string assetId = LocalizationUtil::GetCompositeText(grixCommand->assetId, parameters);
    if (reapply) {
        if (grixCommand->widgetType == GrixUiComposerCommand::WidgetType::CooldownClock) {
            UpdateCooldownClock(assetId, locator);
        }
        // Building the other widgets again would destroy and recreate them on every refresh.
        return;
    }
    Apply(*grixCommand, assetId, locator);
}

void GrixUiComposerCommandHandler::Apply(const GrixUiComposerCommand& command, const std::string& assetId,
                                         Node& locator) {
    using WidgetType = GrixUiComposerCommand::WidgetType;
    switch (command.widgetType) {
        case WidgetType::Creature:
            widgetInstantiator.InstantiateCreatureSlot(assetId, locator, assetBundleGroup);
            break;
        case WidgetType::Chest:
            widgetInstantiator.InstantiateChestSlot(assetId, locator, assetBundleGroup);
            break;
        case WidgetType::Item:
            widgetInstantiator.InstantiateItemSlot(assetId, locator, assetBundleGroup);
            break;
        case WidgetType::Sprite:
            SetSprite(assetId, locator);
            break;
        case WidgetType::Blueprint:
            // An empty asset id selects the template stored in the command; otherwise the id names
            // one.
            widgetInstantiator.InstantiateBlueprintSlot(assetId, command.blueprint.Get(), locator);
            break;
        case WidgetType::UnitsView:
            widgetInstantiator.InstantiateUnitViewSlot(assetId, locator);
            break;
        case WidgetType::CooldownClock:
            InstantiateCooldownClock(assetId, locator);
            break;
        case WidgetType::Widget:
            widgetInstantiator.InstantiateWidgetSlots(assetId, locator, assetBundleGroup);
            break;
        case WidgetType::InstantiatePromotionalAsset:
            InstantiatePromotionalAsset(assetId, locator);
            break;
    }
}

void GrixUiComposerCommandHandler::SetSprite(const std::string& spriteId, Node& locator) const {
    auto* image = locator.GetComponent<engine::UiImage>();
    if (image == nullptr) {
        return;
    }
    const engine::Sprite* sprite = widgetInstantiator.GetNamedSpriteFromUniverse(spriteId);
    // Without a sprite of that name the image keeps its old one but the place is hidden, so no
    // outdated picture shows.
    if (sprite != nullptr) {
        image->SetSprite(sprite);
    }
    locator.SetActive(sprite != nullptr);
}

void GrixUiComposerCommandHandler::InstantiateCooldownClock(const std::string& time, Node& locator) const {
    // Parsed before the slot is touched: with unreadable text the place isn't emptied and no clock
    // is made.
    const std::optional<TimeUntilTimerReady> timeUntilReady = ParseCooldownTime(time);
    if (!timeUntilReady) {
        GrixLogger::LogError(kCooldownTimeError);
        return;
    }
    if (CooldownClock* clock = widgetInstantiator.InstantiateCooldownClockSlot(locator)) {
        clock->UpdateTime(*timeUntilReady);
    }
}

void GrixUiComposerCommandHandler::UpdateCooldownClock(const std::string& time, Node& locator) {
    auto* clock = locator.GetComponentInChildren<CooldownClock>(true);
    // No clock is there if the first application failed, for instance on unreadable text. An
    // update doesn't make one up.
    if (clock == nullptr) {
        return;
    }
    const std::optional<TimeUntilTimerReady> timeUntilReady = ParseCooldownTime(time);
    if (!timeUntilReady) {
        GrixLogger::LogError(kCooldownTimeError);
        // The clock keeps the time it was last given.
        return;
    }
    clock->UpdateTime(*timeUntilReady);
}

void GrixUiComposerCommandHandler::InstantiatePromotionalAsset(const std::string& promotionalAssetId, Node& locator) {
    // From the new asset down: the locator itself already belongs to the set.
    if (UiComposerComponent* asset =
            widgetInstantiator.InstantiatePromotionalAsset(promotionalAssetId, locator, assetBundleGroup)) {
        // Adds to the existing set instead of replacing it, so the places of the outer asset stay
        // known beside those of the nested one.
        UiComposerLocatorsCollector::Collect(locators, asset->GetNode());
    }
}

// Reads "<seconds left>/<duration in seconds>": "90/3600" gives 1 minute 30 seconds left of one
// hour.
std::optional<TimeUntilTimerReady> GrixUiComposerCommandHandler::ParseCooldownTime(std::string_view text) {
    const std::vector<std::string> parts = Split(text, '/');
    // Exactly two parts are required, so "90" and "90/3600/1" are both refused.
    if (parts.size() != 2) {
        return std::nullopt;
    }
    const std::optional<int> secondsLeft = TryParse<int>(parts[0]);
    const std::optional<int> duration = TryParse<int>(parts[1]);
    // Both numbers must parse; half a time is never returned.
    if (!secondsLeft || !duration) {
        return std::nullopt;
    }
    return TimeUntilTimerReady{.timeLeft = TimeSpan::FromSeconds(*secondsLeft),
                               .duration = TimeSpan::FromSeconds(*duration)};
}

}  // namespace grix
