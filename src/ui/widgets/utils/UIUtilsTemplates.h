#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace grix {

class MenuSetup;
class StringReplaceParameters;
class UiComposerComponent;
struct AvatarEntry;
struct LiveEventProgressionData;
struct Universe;

/// Templates that menus place at run time: portraits and promotional art.
namespace UIUtils {

/// Replaces whatever `locator` holds by the entry's template; with none it is left empty.
void SetAvatar(Node& locator, const AvatarEntry* avatarEntry);
void SetAvatar(Node& locator, const Node* avatarBlueprint);

/// Replaces what `promotionalAssetRoot` holds by the promotional art of that id and answers its composer component;
/// null when there is none or it does not load, and the root is then empty.
UiComposerComponent* SetupPromotionalAsset(std::string_view promotionalAssetId, Node& promotionalAssetRoot,
                                           const Universe& universe, const std::string& assetBundleGroup);

/// A template of the menu setup's named references, made under `root` at that sibling index; null when the name is
/// unknown or its template does not load.
Node* TryInstantiateNamedBlueprint(std::string_view id, Node& root, int childIndex, const std::string& assetBundleGroup,
                                   const MenuSetup& menuSetup);
/// The same, answering the instance's T.
template <class T>
T* TryInstantiateNamedBlueprint(std::string_view id, Node& root, int childIndex, const std::string& assetBundleGroup,
                                const MenuSetup& menuSetup) {
    Node* instance = TryInstantiateNamedBlueprint(id, root, childIndex, assetBundleGroup, menuSetup);
    return instance != nullptr ? instance->GetComponent<T>() : nullptr;
}

/// The texts of a festival's art: "liveevent_name" and "featured_creatures", the ids of its promoted creatures
/// joined by commas (empty without a festival).
void AddFestivalEventPromotionalAssetParameters(const LiveEventProgressionData& liveEvent,
                                                StringReplaceParameters& parameters);

}  // namespace UIUtils
}  // namespace grix
