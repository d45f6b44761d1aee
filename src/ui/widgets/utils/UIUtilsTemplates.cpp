/*
 * Places avatars, promotional art and named templates under scene nodes, and supplies the texts
 * that go with a festival's art. The avatar and promotional functions clear their node before they
 * fill it, so a repeated call replaces the earlier result, whereas the named lookup adds a child
 * beside what is already there. The avatar overload that takes an entry settles which form the
 * entry has and leaves templates and empty entries to the overload that takes a node.
 */
#include "ui/widgets/utils/UIUtilsTemplates.h"

#include <vector>

#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventProgressionData.h"
#include "ui/bundles/AssetBundleBlueprintReferences.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/composer/UiComposerLocators.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix::UIUtils {

// A template wins over a sprite when the entry has both. An entry with neither goes on as a null
// template, which clears the locator and puts nothing in it.
void SetAvatar(Node& locator, const AvatarEntry* avatarEntry) {
    const engine::Sprite* sprite = avatarEntry != nullptr ? avatarEntry->sprite.Get() : nullptr;
    if (avatarEntry == nullptr || avatarEntry->blueprint.Get() != nullptr || sprite == nullptr) {
        SetAvatar(locator, avatarEntry != nullptr ? avatarEntry->blueprint.Get() : nullptr);
        return;
    }
    // An entry drawn as a picture alone (a guild's icon) fills the locator, and goes with the next avatar as a
    // template would.
    RenderUtil::DestroyChildren(&locator);
    Node& picture = Node::Create("Avatar", &locator);
    FillParent(picture);
    picture.AddComponent<engine::UiImage>().SetSprite(sprite);
}

void SetAvatar(Node& locator, const Node* avatarBlueprint) {
    RenderUtil::DestroyChildren(&locator);
    if (avatarBlueprint != nullptr) {
        RenderUtil::InstantiateBlueprint(avatarBlueprint, &locator);
    }
}

UiComposerComponent* SetupPromotionalAsset(std::string_view promotionalAssetId, Node& promotionalAssetRoot,
                                           const Universe& universe, const std::string& assetBundleGroup) {
    RenderUtil::DestroyChildren(&promotionalAssetRoot);
    // The lookup result is passed on untested, so an unknown id goes the same way as art that does
    // not load: the root is already cleared and the answer is null.
    const Node* blueprint = universe.GetPromotionalAssetBlueprint(promotionalAssetId, assetBundleGroup);
    return RenderUtil::InstantiateBlueprint<UiComposerComponent>(blueprint, &promotionalAssetRoot);
}

Node* TryInstantiateNamedBlueprint(std::string_view id, Node& root, int childIndex, const std::string& assetBundleGroup,
                                   const MenuSetup& menuSetup) {
    const AssetBundleBlueprintReferences* references = menuSetup.assetBundleBlueprintReferences;
    const AssetBundleBlueprintReference* reference = references != nullptr ? references->GetNamed(id) : nullptr;
    // A menu setup without a reference list and a name missing from the list end alike, with
    // `root` untouched.
    if (reference == nullptr) {
        return nullptr;
    }
    return RenderUtil::InstantiateBlueprint(*reference, assetBundleGroup, &root, childIndex);
}

void AddFestivalEventPromotionalAssetParameters(const LiveEventProgressionData& liveEvent,
                                                StringReplaceParameters& parameters) {
    parameters.AddOrReplaceParameter("liveevent_name", liveEvent.name);
    std::vector<FestivalEvent::PromotedItem> promoted;
    // Without a festival the list stays empty and the parameter is still written, so a value left
    // from another event does not survive.
    if (liveEvent.festival) {
        promoted = liveEvent.festival->GetPromotedCreatures();
    }
    parameters.AddOrReplaceParameter("featured_creatures",
                                     GetListAsCommaSeparatedString(static_cast<int>(promoted.size()), [&](int i) {
                                         // An item without a unit gives an empty text but keeps
                                         // its comma: three items with the middle one missing give
                                         // "a,,c".
                                         return promoted[i].unit != nullptr ? promoted[i].unit->id : std::string();
                                     }));
}

}  // namespace grix::UIUtils
