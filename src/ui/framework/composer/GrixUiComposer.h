#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneFwd.h"

namespace grix {

class IStringReplaceParameters;
class UiComposer;
class WidgetInstantiator;
struct UiComposerTargetCommand;

/// Lays a promotional asset (an offer layout, an event popup, a game-mode poster) out from content commands.
namespace GrixUiComposer {

/// Empties `locator`, puts the promotional asset under it, applies `commands` and answers the composer, which the
/// caller keeps to apply them again. Null, with the locator left empty, when there is no such asset. Places are
/// looked for under `modifierRoot` when one is given, else under `locator`; `onBlueprintLoaded` runs before the
/// commands.
std::unique_ptr<UiComposer> Compose(const WidgetInstantiator& widgetInstantiator, const std::string& assetBundleGroup,
                                    std::string_view promotionalAssetId, Node& locator,
                                    const std::vector<UiComposerTargetCommand>* commands,
                                    const IStringReplaceParameters* parameters, Node* modifierRoot = nullptr,
                                    const std::function<void()>& onBlueprintLoaded = {});

/// A composer with the game's handlers over the places under `root`, for a template that is already in place.
std::unique_ptr<UiComposer> CreateComposer(const WidgetInstantiator& widgetInstantiator,
                                           const std::string& assetBundleGroup, Node& root);

}  // namespace GrixUiComposer

}  // namespace grix
