/*
 * Creates hero avatars from blueprints and supplies the parts they are made of. A request goes
 * through Instantiate, and the parts come from LoadAndInstantiatePartsAsync, which turns worn
 * items into visual ids, swaps whatever still has to be downloaded for temporary parts, and loads
 * the result asynchronously. All of this rests on the parts catalogue, which is fetched on demand
 * and may be absent for a while, so the entry points ask for it before they resolve a look. Init
 * must run first, because it supplies the configs, the loader and the downloads used everywhere
 * else. Registered avatars are updated from the frame step after the hero's equipment changes, not
 * from the change event itself.
 */
#include "presentation/hero/avatar/HeroGearManager.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <utility>

#include "base/Archive.h"
#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/catalogue/ItemVisualVariants.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/items/ItemConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "engine/math/Random.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"
#include "features/hero/logic/HeroProgression.h"
#include "presentation/hero/avatar/HeroGearAssets.h"
#include "presentation/hero/avatar/HeroGearCustomization.h"
#include "presentation/hero/avatar/HeroGearPart.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {

namespace {

// The slots GetRandomEquipment rolls an item for. Skin, hair and the overlays are absent, so a
// random outfit leaves them unset.
constexpr std::array kGearSlots{EquipmentSlot::Weapon,   EquipmentSlot::Head,     EquipmentSlot::Body,
                                EquipmentSlot::Hands,    EquipmentSlot::Waist,    EquipmentSlot::Feet,
                                EquipmentSlot::Shoulder, EquipmentSlot::BodyLower};

// Visual ids, not item ids: they are merged in after items have been resolved, so they skip the
// item lookup and the availability check. The array size is written out, so a thirteenth entry
// needs the 12 changed as well.
constexpr std::array<std::pair<EquipmentSlot, std::string_view>, 12> kDefaultVisualIds{{
    {EquipmentSlot::Body, "hg_zozaz_default_upperbody_01"},
    {EquipmentSlot::Weapon, "hg_zozaz_default_weapon_01"},
    {EquipmentSlot::Head, "hg_zozaz_default_head_01"},
    {EquipmentSlot::Hands, "hg_zozaz_default_arms_01"},
    {EquipmentSlot::Waist, "hg_zozaz_default_waist_01"},
    {EquipmentSlot::Feet, "hg_zozaz_default_legs_01"},
    {EquipmentSlot::BodyLower, "hg_zozaz_default_lowerbody_01"},
    {EquipmentSlot::Shoulder, "hg_zozaz_default_shoulder_01"},
    {EquipmentSlot::SkinOverlay, "hg_zozaz_default_bodyoverlay_001"},
    {EquipmentSlot::Skin, "hg_zozaz_default_skin_01"},
    {EquipmentSlot::Hair, "hg_zozaz_default_hair_001"},
    {EquipmentSlot::FaceOverlay, "hg_zozaz_default_faceoverlay_001"},
}};

// An item id, unlike the visual ids above: it is put into an EquipmentMap and still has to be
// resolved through the game config.
const std::string kTopbarDefaultHead = "hero_item_head_common_1";

// A slot without an entry gives an empty string, which later steps read as "nothing here":
// TryAddGearPart adds no part and requestAsset sends no request.
std::string VisualIdIn(const std::map<EquipmentSlot, std::string>& ids, EquipmentSlot slot) {
    const auto found = ids.find(slot);
    return found != ids.end() ? found->second : std::string();
}

/// The state of one load of a build: what is left to arrive, and whether the result still matters.
struct PartsLoad {
    HeroGearBuildConfig buildConfig;
    int partsLeft = 0;
    // Keeps the callback to a single call. The config is moved out on delivery, so a second call
    // would hand over an emptied one.
    bool delivered = false;
    std::function<void(HeroGearBuildConfig)> onLoaded;

    // Must be called exactly once for each count put into partsLeft, on failure as well as on
    // success. A missed call means the avatar is never delivered, and an extra one delivers it
    // before all its parts are in.
    void OneDone() {
        if (--partsLeft == 0 && !delivered) {
            delivered = true;
            onLoaded(std::move(buildConfig));
        }
    }
};

}  // namespace

void HeroGearManager::Describe(Archive& /*archive*/) {}

void HeroGearManager::Init(const GameConfig& config, const HeroGearConfig* gearConfig,
                           std::unique_ptr<IBlueprintLoader> loader, UserProgression* progression,
                           std::unique_ptr<IHeroGearDownloads> bundleDownloads, const Universe* designedUniverse) {
    // Without a progression both pointers are null: no equipment listener is added and
    // ForceUpdateCustomizations returns at once, while avatars can still be requested with an
    // explicit equipment map.
    Init(config, gearConfig, std::move(loader), progression != nullptr ? progression->heroProgression.get() : nullptr,
         progression != nullptr ? &progression->userProgressionData : nullptr, std::move(bundleDownloads),
         designedUniverse);
}

void HeroGearManager::Init(const GameConfig& config, const HeroGearConfig* gearConfig,
                           std::unique_ptr<IBlueprintLoader> loader, HeroProgression* heroProgression,
                           UserProgressionData* record, std::unique_ptr<IHeroGearDownloads> bundleDownloads,
                           const Universe* designedUniverse) {
    GetNode().MakePersistent();
    // The config is kept by address, not copied, so it has to outlive this manager. The same goes
    // for the gear config, the progression record and the universe, which are held as plain
    // pointers.
    gameConfig = &config;
    heroGearConfig = gearConfig;
    blueprintLoader = std::move(loader);
    userProgressionData = record;
    downloads = std::move(bundleDownloads);
    universe = designedUniverse;
    // A first try at the catalogue, with the result ignored because later calls try again. It has
    // to come after heroGearConfig and downloads are set, since it reads both.
    GetHeroGearPartsConfig();
    // Done before the early return below, so equipment changes are still noted when there is no
    // gear config.
    if (heroProgression != nullptr) {
        heroProgression->AddOnHeroEquipmentChangedListener(this, &HeroGearManager::OnHeroEquipmentChanged);
    }
    // Without the designed gear (a content without it) there is nothing to bake, and no avatar to build.
    if (heroGearConfig == nullptr) {
        return;
    }
    // The baker is given this same renderer, so the renderer must exist and be stored before
    // textureBaker.Init runs.
    AtlasRenderer& atlas = AtlasRenderer::Create(heroGearConfig->bakeTextureShader);
    atlas.GetNode().SetParent(&GetNode(), Keep::World);
    atlasRenderer = &atlas;
    textureBaker.Init(&atlas, heroGearConfig->bakeTextureShader, heroGearConfig->bakeHairTextureShader,
                      heroGearConfig->bakeHeadTextureShader, heroGearConfig->bakeRecolorShader);
}

void HeroGearManager::OnDestroy() {
    // Drops the references only; the avatars themselves are not destroyed here.
    customizations.clear();
}

// Loads the catalogue at the first call that can succeed and keeps it from then on. A null result
// is not remembered, so a caller that got null may simply ask again later, for instance once the
// bundle has arrived.
const HeroGearPartsConfig* HeroGearManager::GetHeroGearPartsConfig() {
    if (heroGearPartsConfig != nullptr || heroGearConfig == nullptr) {
        return heroGearPartsConfig;
    }
    const std::string bundle = heroGearConfig->heroGearPartsConfigReference.AssetBundleName();
    // While the catalogue's own bundle is still to be downloaded, no load is attempted. With no
    // downloads object, or a reference that names no bundle, the load goes ahead directly.
    if (downloads != nullptr && !bundle.empty() && !downloads->GetPendingBundleNames({bundle}).empty()) {
        return nullptr;
    }
    auto* catalogue = GrixAssets::LoadAsset<HeroGearPartsConfig>(heroGearConfig->heroGearPartsConfigReference,
                                                                 GrixAssets::kAlwaysGroup);
    if (catalogue != nullptr) {
        // Init runs before the pointer is stored, so other methods do not see a catalogue that is
        // not set up, and it runs once because later calls return at the top.
        catalogue->Init();
        heroGearPartsConfig = catalogue;
    }
    return heroGearPartsConfig;
}

// Requests

HeroGearCustomization* HeroGearManager::Instantiate(Node& targetRoot, const Request& request,
                                                    const std::string& assetBundleGroup, BuildDone onBuildDone,
                                                    std::function<void(HeroGearCustomization&)> afterBuild) {
    // The shared path behind all the Get...Zozaz calls and GetIsolatedEquipment. Those pass a null
    // blueprint when there is no gear config, so this check is what turns that case into a logged
    // error and a null result; callers must expect null.
    if (request.blueprint == nullptr) {
        GrixLogger::LogError("HeroGear: the avatar template is missing");
        return nullptr;
    }
    Node* instance = RenderUtil::InstantiateBlueprint(request.blueprint, &targetRoot);
    if (instance == nullptr) {
        return nullptr;
    }
    auto* avatar = instance->GetComponent<HeroGearCustomization>();
    if (avatar == nullptr) {
        // The component may sit on the template's root or further down, so the children are
        // searched only when the root has none.
        avatar = instance->GetComponentInChildren<HeroGearCustomization>(true);
    }
    if (avatar == nullptr) {
        GrixLogger::LogError("HeroGear: the avatar template {} has no HeroGearCustomization", instance->Name());
        // The instance is already attached to the target root, so it has to be removed here or a
        // failed request would leave an unusable node behind.
        instance->Destroy();
        return nullptr;
    }
    if (request.uiSortingLayer) {
        avatar->sortingLayerID = engine::SortingLayer("UI");
    }
    // Both subscriptions are made before the build is started below, because loads that answer at
    // once could finish the build inside that call and the callback would be missed.
    if (onBuildDone) {
        avatar->onBuildCallback.Subscribe(avatar, std::move(onBuildDone));
    }
    if (afterBuild) {
        // The success flag is dropped, so afterBuild runs whenever the callback fires, whatever
        // the flag says. It gets the avatar by raw pointer, with the same avatar named as the
        // subscriber.
        avatar->onBuildCallback.Subscribe(avatar,
                                          [avatar, afterBuild = std::move(afterBuild)](bool) { afterBuild(*avatar); });
    }
    // The two paths differ in what they pass on: onlySpecificEquipment reaches Create but not
    // CreateAndKeepUpdated, so setting it together with keepUpdated has no effect.
    if (request.keepUpdated) {
        avatar->CreateAndKeepUpdated(*this, request.equipment, request.useDefaultIfEmpty, assetBundleGroup,
                                     request.atlasTextures, false, false, request.overrideAtlasTextures);
    } else {
        avatar->Create(*this, request.equipment, request.useDefaultIfEmpty, assetBundleGroup, request.atlasTextures,
                       false, false, false, request.overrideAtlasTextures, request.onlySpecificEquipment);
    }
    if (request.zeroPosition) {
        avatar->GetNode().SetLocalPosition({0, 0, 0});
    }
    return avatar;
}

HeroGearCustomization* HeroGearManager::GetZozazForIntro(Node& targetRoot, const EquipmentMap& equipment,
                                                         const std::string& assetBundleGroup) {
    Request request{.blueprint = heroGearConfig != nullptr ? heroGearConfig->zozazIntroBlueprint.Get() : nullptr,
                    .equipment = equipment,
                    .useDefaultIfEmpty = true};
    return Instantiate(targetRoot, request, assetBundleGroup, {}, {});
}

HeroGearCustomization* HeroGearManager::GetZozazForUI(Node& targetRoot, const EquipmentMap& equipment,
                                                      const std::string& assetBundleGroup, BuildDone onBuildDone) {
    Request request{.blueprint = heroGearConfig != nullptr ? heroGearConfig->zozazUIBlueprint.Get() : nullptr,
                    .equipment = equipment,
                    .useDefaultIfEmpty = true,
                    .uiSortingLayer = true};
    return Instantiate(targetRoot, request, assetBundleGroup, std::move(onBuildDone), {});
}

HeroGearCustomization* HeroGearManager::GetZozazWithSpecificItems(Node& targetRoot, const EquipmentMap& equipment,
                                                                  const std::string& assetBundleGroup) {
    // Shares the UI blueprint with GetZozazForUI, but asks for the given pieces alone. In
    // GetCustomizationConfig this brings in the isolated skin and overlays from the catalogue.
    Request request{.blueprint = heroGearConfig != nullptr ? heroGearConfig->zozazUIBlueprint.Get() : nullptr,
                    .equipment = equipment,
                    .onlySpecificEquipment = true,
                    .uiSortingLayer = true};
    return Instantiate(targetRoot, request, assetBundleGroup, {}, {});
}

HeroGearCustomization* HeroGearManager::GetZozazForBattle(Node& targetRoot, const EquipmentMap& equipment,
                                                          const std::string& assetBundleGroup) {
    Request request{.blueprint = heroGearConfig != nullptr ? heroGearConfig->zozazUnitBlueprint.Get() : nullptr,
                    .equipment = equipment,
                    .useDefaultIfEmpty = true,
                    .overrideAtlasTextures = true,
                    .atlasTextures = true};
    return Instantiate(targetRoot, request, assetBundleGroup, {}, {});
}

// Works on a copy, so the caller's map is untouched. Slots not listed here, such as hair or skin,
// pass through as they are. A map with a weapon and no head comes out without the weapon and with
// the default head item.
EquipmentMap HeroGearManager::ReduceToHead(const EquipmentMap& equipment) {
    EquipmentMap head = equipment;
    for (const EquipmentSlot slot :
         {EquipmentSlot::Body, EquipmentSlot::Weapon, EquipmentSlot::Hands, EquipmentSlot::Waist,
          EquipmentSlot::Shoulder, EquipmentSlot::Feet, EquipmentSlot::BodyLower}) {
        head.ClearSlot(slot);
    }
    if (!head.HasEquipmentInSlot(EquipmentSlot::Head)) {
        head.SetEquipmentInSlot(EquipmentSlot::Head, kTopbarDefaultHead);
    }
    return head;
}

HeroGearCustomization* HeroGearManager::GetTopbarZozaz(Node& targetRoot, const EquipmentMap& equipment,
                                                       const std::string& assetBundleGroup, BuildDone onBuildDone) {
    // Another player's look (chat, player lists) stays theirs: only the local hero's avatars follow its changes.
    Request request{.blueprint = heroGearConfig != nullptr ? heroGearConfig->zozazTopbarBlueprint.Get() : nullptr,
                    .equipment = ReduceToHead(equipment),
                    .uiSortingLayer = true};
    return Instantiate(targetRoot, request, assetBundleGroup, std::move(onBuildDone), {});
}

HeroGearCustomization* HeroGearManager::GetTopbarZozaz(Node& targetRoot, const std::string& assetBundleGroup,
                                                       BuildDone onBuildDone) {
    // With no progression record the worn map is empty, and ReduceToHead then supplies the default
    // head, so the avatar still gets headgear.
    const EquipmentMap worn =
        userProgressionData != nullptr ? userProgressionData->hero.GetEquipmentMapCopy() : EquipmentMap{};
    Request request{.blueprint = heroGearConfig != nullptr ? heroGearConfig->zozazTopbarBlueprint.Get() : nullptr,
                    .equipment = ReduceToHead(worn),
                    .keepUpdated = true,
                    .uiSortingLayer = true};
    return Instantiate(targetRoot, request, assetBundleGroup, std::move(onBuildDone), {});
}

HeroGearCustomization* HeroGearManager::GetIsolatedEquipment(Node& targetRoot, EquipmentSlot slot,
                                                             const std::string& equipmentId, int variantIndex,
                                                             const std::string& assetBundleGroup,
                                                             std::function<void()> onChangeCallback) {
    // A map with a single slot filled. The variant index travels with the item and later selects
    // the colour in GetHeroGearVariantColor.
    EquipmentMap piece;
    piece.SetEquipmentInSlot(slot, equipmentId, variantIndex);
    Request request{.blueprint = heroGearConfig != nullptr ? heroGearConfig->zozazUIBlueprint.Get() : nullptr,
                    .equipment = piece,
                    .onlySpecificEquipment = true,
                    .overrideAtlasTextures = true,
                    .atlasTextures = false,
                    .uiSortingLayer = true,
                    .zeroPosition = false};
    // Placement is tied to the build callback instead of being done once here, so it is applied
    // again whenever that callback fires. The caller's onChangeCallback runs after it and
    // therefore sees the piece already in place.
    return Instantiate(targetRoot, request, assetBundleGroup, {},
                       [slot, onChangeCallback = std::move(onChangeCallback)](HeroGearCustomization& avatar) {
                           PositionEquipment(slot, &avatar);
                           if (onChangeCallback) {
                               onChangeCallback();
                           }
                       });
}

// A linear search where the first match wins. Slots missing from slotToPartType count as Generic
// rather than as an error.
HeroGearPartType HeroGearManager::GetPartTypeForSlot(EquipmentSlot slot) {
    for (const auto& [gearSlot, type] : slotToPartType) {
        if (gearSlot == slot) {
            return type;
        }
    }
    return HeroGearPartType::Generic;
}

// Returns a pointer into the catalogue, so it must not be freed and is null until the catalogue
// can be loaded. Waist has no case of its own: it shares the default with skin and the overlays.
const PartsCameras* HeroGearManager::GetCameraAngle(EquipmentSlot slot) {
    const HeroGearPartsConfig* catalogue = GetHeroGearPartsConfig();
    if (catalogue == nullptr) {
        return nullptr;
    }
    switch (slot) {
        case EquipmentSlot::Weapon:
            return &catalogue->weapon;
        case EquipmentSlot::Head:
            return &catalogue->head;
        case EquipmentSlot::Body:
            return &catalogue->upperbody;
        case EquipmentSlot::Hands:
            return &catalogue->hands;
        case EquipmentSlot::Feet:
            return &catalogue->feet;
        case EquipmentSlot::Shoulder:
            return &catalogue->shoulder;
        case EquipmentSlot::BodyLower:
            return &catalogue->bodyLower;
        case EquipmentSlot::Hair:
            return &catalogue->hair;
        default:
            return &catalogue->waist;
    }
}

// Every slot gets the same placement: the origin of its parent and a half turn about the Y axis. A
// null customization is accepted and ignored.
void HeroGearManager::PositionEquipment(EquipmentSlot /*slot*/, HeroGearCustomization* customization) {
    if (customization == nullptr) {
        return;
    }
    Node& node = customization->GetNode();
    node.SetLocalPosition({0, 0, 0});
    node.SetRotation(engine::FromEuler(Vector3(0, 180, 0)));
}

// Each slot is rolled on its own, so the pieces need not match one another. A slot for which the
// config has no item stays empty, and without a game config the whole map is empty.
EquipmentMap HeroGearManager::GetRandomEquipment() const {
    EquipmentMap equipment;
    if (gameConfig == nullptr) {
        return equipment;
    }
    const std::vector<const ItemConfig*> items = gameConfig->GetItemsOfType(ItemType::Equipment);
    for (const EquipmentSlot slot : kGearSlots) {
        std::vector<const ItemConfig*> forSlot;
        for (const ItemConfig* item : items) {
            if (item != nullptr && item->IsEquipmentForSlot(slot)) {
                forSlot.push_back(item);
            }
        }
        if (!forSlot.empty()) {
            const int pick = engine::Random::Range(0, static_cast<int>(forSlot.size()));
            // The clamp keeps the index valid even if the upper bound of Range can be drawn: with
            // three items a pick of 3 becomes 2. The list is known to be non-empty here, so size
            // minus one cannot wrap around.
            equipment.SetEquipmentInSlot(slot, forSlot[std::min<size_t>(pick, forSlot.size() - 1)]->id);
        }
    }
    return equipment;
}

// Rebuilds

void HeroGearManager::RegisterCustomization(HeroGearCustomization& customization) {
    customizations.emplace_back(&customization);
}

void HeroGearManager::UnRegisterCustomization(const HeroGearCustomization& customization) {
    // Matches by address and removes every entry for this avatar, so registering twice is undone
    // by one call. Entries whose avatar is already gone do not match; OnHeroEquipmentChanged
    // sweeps those out.
    std::erase_if(customizations, [&customization](const Ref<HeroGearCustomization>& registered) {
        return registered.Get() == &customization;
    });
}

void HeroGearManager::OnHeroEquipmentChanged() {
    // Runs from back to front so that erasing an entry shifts only those already visited. With
    // three entries it visits 2, 1, 0, and with none the test fails at once, before the unsigned
    // index is used.
    for (auto it = customizations.size(); it-- > 0;) {
        if (customizations[it] == nullptr) {
            customizations.erase(customizations.begin() + static_cast<std::ptrdiff_t>(it));
        }
    }
    // Only marks the work. Several changes within one frame, such as swapping a whole outfit, then
    // cost one update in OnFrame instead of one each.
    progressionIsDirty = true;
}

void HeroGearManager::OnFrame() {
    if (progressionIsDirty) {
        // Cleared before the update, so a change reported while the avatars are updating sets it
        // again and is handled next frame. Clearing it afterwards would lose that change.
        progressionIsDirty = false;
        ForceUpdateCustomizations();
    }
}

void HeroGearManager::ForceUpdateCustomizations() {
    if (userProgressionData == nullptr) {
        return;
    }
    const EquipmentMap equipment = userProgressionData->hero.GetEquipmentMapCopy();
    // Iterates over a copy, because UpdateVisuals may lead to avatars registering or
    // unregistering, which would invalidate a loop over the member itself. The null check covers
    // an avatar that went away in the meantime.
    const std::vector<Ref<HeroGearCustomization>> registered = customizations;
    for (const Ref<HeroGearCustomization>& customization : registered) {
        if (customization != nullptr) {
            customization->UpdateVisuals(equipment);
        }
    }
}

// The part pipeline

Color HeroGearManager::GetHeroGearVariantColor(const std::string& itemId, int variantIndex,
                                               const GameConfig& gameConfig) {
    // The colour is looked up in order: the override of the item's own variant, then the item's
    // visual variants, then the default. An empty or unknown item id ends at the default, so a
    // slot with no item behind it gets a usable colour too.
    if (itemId.empty()) {
        return ItemVisualVariant::DefaultColor;
    }
    const ItemConfig* item = gameConfig.GetItem(itemId, false);
    if (item == nullptr) {
        return ItemVisualVariant::DefaultColor;
    }
    // The comparison uses the signed size, so a negative index is really rejected. With two
    // variants, indices 0 and 1 are read here, while 2 or -1 falls through to the visual variants
    // below.
    if (item->equipment && variantIndex >= 0 && variantIndex < std::ssize(item->equipment->variants)) {
        if (const std::optional<Color> color = item->equipment->variants[variantIndex].GetOverrideGearColor()) {
            return *color;
        }
    }
    if (const ItemVisualVariants* variants = item->GetItemVisualVariants()) {
        return variants->GetGearColor(variantIndex);
    }
    return ItemVisualVariant::DefaultColor;
}

std::map<EquipmentSlot, std::string> HeroGearManager::GetEquipmentVisualIds(const EquipmentMap* equipment,
                                                                            const GameConfig& gameConfig) {
    // Unknown items, items that are not equipment and items without a visual id are left out
    // entirely rather than stored as empty strings. GetEquipmentVisualIdsWithDefaults depends on
    // this, since it fills only slots that have no entry.
    std::map<EquipmentSlot, std::string> ids;
    if (equipment == nullptr) {
        return ids;
    }
    for (const auto& [slot, itemId] : equipment->map) {
        const ItemConfig* item = gameConfig.GetItem(itemId, false);
        if (item != nullptr && item->equipment && !item->equipment->visualId.empty()) {
            ids[slot] = item->equipment->visualId;
        }
    }
    return ids;
}

std::map<EquipmentSlot, std::string> HeroGearManager::GetEquipmentVisualIdsWithDefaults(const EquipmentMap* equipment,
                                                                                        const GameConfig& gameConfig) {
    std::map<EquipmentSlot, std::string> ids = GetEquipmentVisualIds(equipment, gameConfig);
    for (const auto& [slot, visualId] : kDefaultVisualIds) {
        // try_emplace leaves an existing entry alone, so worn gear wins over the default. With
        // only a head worn, the other eleven slots come from the table.
        ids.try_emplace(slot, visualId);
    }
    return ids;
}

HeroGearCustomizationConfig HeroGearManager::GetCustomizationConfig(const EquipmentMap& equipmentItemIds,
                                                                    bool onlySpecificEquipment,
                                                                    bool useDefaultIfEmpty) const {
    // Items not available at the current server time are dropped first. The filtered map is used
    // for the colours below as well, so a default that replaces a dropped item does not take on
    // that item's colour. gameConfig is dereferenced unchecked, so callers test it beforehand.
    const EquipmentMap available =
        gameConfig->equipmentConfig != nullptr
            ? gameConfig->equipmentConfig->GetAvailableEquipment(equipmentItemIds, TimeManager::ServerTimeUtc())
            : equipmentItemIds;
    std::map<EquipmentSlot, std::string> ids = useDefaultIfEmpty
                                                   ? GetEquipmentVisualIdsWithDefaults(&available, *gameConfig)
                                                   : GetEquipmentVisualIds(&available, *gameConfig);
    // A lone piece still needs a skin and overlays, taken from the catalogue's isolated set. Ids
    // already present are kept, so when useDefaultIfEmpty is also set the defaults have filled
    // these three slots and nothing changes here. Hair has no isolated id and may stay empty.
    if (onlySpecificEquipment && heroGearPartsConfig != nullptr) {
        ids.try_emplace(EquipmentSlot::Skin, heroGearPartsConfig->isolatedSkinConfigId);
        ids.try_emplace(EquipmentSlot::FaceOverlay, heroGearPartsConfig->isolatedFaceOverlayConfigId);
        ids.try_emplace(EquipmentSlot::SkinOverlay, heroGearPartsConfig->isolatedSkinOverlayConfigId);
    }

    HeroGearCustomizationConfig config;
    config.headOverlayConfigId = VisualIdIn(ids, EquipmentSlot::FaceOverlay);
    TryAddGearPart(config, ids, available, EquipmentSlot::Head);
    // The head base, like the body base at the end, is added whatever is worn, so the list of gear
    // parts is never empty.
    config.gearParts.push_back({std::string(HeroGearNaming::headbase_id), Color::White()});
    config.hairConfigId = VisualIdIn(ids, EquipmentSlot::Hair);
    config.skinConfigId = VisualIdIn(ids, EquipmentSlot::Skin);
    config.bodyOverlayConfigId = VisualIdIn(ids, EquipmentSlot::SkinOverlay);
    for (const EquipmentSlot slot :
         {EquipmentSlot::Weapon, EquipmentSlot::Body, EquipmentSlot::Hands, EquipmentSlot::Waist, EquipmentSlot::Feet,
          EquipmentSlot::Shoulder, EquipmentSlot::BodyLower}) {
        TryAddGearPart(config, ids, available, slot);
    }
    config.gearParts.push_back({std::string(HeroGearNaming::bodybase_id), Color::White()});
    return config;
}

void HeroGearManager::TryAddGearPart(HeroGearCustomizationConfig& config,
                                     const std::map<EquipmentSlot, std::string>& visualIds,
                                     const EquipmentMap& equipment, EquipmentSlot slot) const {
    const std::string visualId = VisualIdIn(visualIds, slot);
    if (!visualId.empty()) {
        config.gearParts.push_back(
            {visualId, GetHeroGearVariantColor(equipment.GetEquipmentInSlot(slot),
                                               equipment.GetVariantIndexForSlot(slot), *gameConfig)});
    }
}

// Lists the bundles the look refers to, whether or not they are on the device;
// GetBundleNamesToDownload narrows that down. Ids unknown to the catalogue are skipped, and a
// bundle shared by two parts can appear twice.
std::vector<std::string> HeroGearManager::GetBundlesToDownload(const HeroGearCustomizationConfig& config) const {
    std::vector<std::string> names;
    if (heroGearPartsConfig == nullptr) {
        return names;
    }
    for (const HeroGearCustomizationConfig::PartConfig& part : config.gearParts) {
        if (const AssetBundleBlueprintReference* reference =
                heroGearPartsConfig->GetBlueprintReferenceFromVisualId(part.itemVisualId)) {
            names.push_back(reference->AssetBundleName());
        }
    }
    for (const std::string* id :
         {&config.skinConfigId, &config.bodyOverlayConfigId, &config.headOverlayConfigId, &config.hairConfigId}) {
        if (const AssetBundleReference* reference = heroGearPartsConfig->GetAssetReferenceFromVisualId(*id)) {
            names.push_back(reference->AssetBundleName());
        }
    }
    // A reference without a bundle name has nothing to download, so it must not reach the pending
    // check.
    std::erase_if(names, [](const std::string& name) { return name.empty(); });
    return names;
}

std::vector<std::string> HeroGearManager::GetBundleNamesToDownload(const HeroGearCustomizationConfig& config) {
    const std::vector<std::string> names = GetBundlesToDownload(config);
    // With no downloads object nothing counts as pending, so the look is then loaded as it stands
    // and StartDownload is not reached.
    return downloads != nullptr && !names.empty() ? downloads->GetPendingBundleNames(names)
                                                  : std::vector<std::string>{};
}

bool HeroGearManager::NeedsDownload(const HeroGearCustomizationConfig& config) {
    return !GetBundleNamesToDownload(config).empty();
}

HeroGearCustomizationConfig HeroGearManager::GetCurrentlyBuildableCustomizationConfig(
    const HeroGearCustomizationConfig& config, bool useDefaultForMissingEquipment) {
    HeroGearCustomizationConfig buildable = config;
    if (heroGearPartsConfig == nullptr) {
        return buildable;
    }
    const std::vector<std::string> pendingList = GetBundleNamesToDownload(config);
    const std::set<std::string> pending(pendingList.begin(), pendingList.end());
    const auto isPending = [&pending](const AssetBundleReference* reference) {
        return reference != nullptr && pending.contains(reference->AssetBundleName());
    };
    for (HeroGearCustomizationConfig::PartConfig& part : buildable.gearParts) {
        const AssetBundleBlueprintReference* reference =
            heroGearPartsConfig->GetBlueprintReferenceFromVisualId(part.itemVisualId);
        if ((reference == nullptr && useDefaultForMissingEquipment) || isPending(reference)) {
            // The colour is reset along with the id, so a temporary part is not tinted with the
            // colour chosen for the real one.
            part = {heroGearPartsConfig->GetTemporaryPartId(part.itemVisualId), Color::White()};
        }
    }
    // Pairs each id in the copy with its temporary replacement. The first pointer leads into
    // buildable, so writing through it in the loop changes the result and leaves the caller's
    // config alone.
    const std::pair<std::string*, const std::string*> assets[] = {
        {&buildable.hairConfigId, &heroGearPartsConfig->temporaryHairId},
        {&buildable.skinConfigId, &heroGearPartsConfig->temporarySkinId},
        {&buildable.bodyOverlayConfigId, &heroGearPartsConfig->temporaryBodyOverlayId},
        {&buildable.headOverlayConfigId, &heroGearPartsConfig->temporaryHeadOverlayId}};
    for (const auto& [id, temporary] : assets) {
        const AssetBundleReference* reference = heroGearPartsConfig->GetAssetReferenceFromVisualId(*id);
        if ((reference == nullptr && useDefaultForMissingEquipment) || isPending(reference)) {
            *id = *temporary;
        }
    }
    return buildable;
}

// downloads is used unchecked: names to fetch come from GetBundleNamesToDownload, which returns
// none without it. onComplete is not guaranteed to run; it is skipped when the manager is gone by
// then or when nothing arrived.
void HeroGearManager::StartDownload(const std::vector<std::string>& bundleNames, std::function<void()> onComplete) {
    Ref<HeroGearManager> self(this);
    downloads->DownloadHighPrio(bundleNames, [self, bundleNames, onComplete = std::move(onComplete)](bool success) {
        if (self == nullptr) {
            return;
        }
        // A download that brought nothing would only be asked for again at once, and fail again while the network
        // is down: the temporary parts stay until the avatar's next request, which tries again.
        if (!success && self->NoneArrived(bundleNames)) {
            GrixLogger::LogWarning("HeroGear: could not download {}; the temporary parts stay",
                                   Join(bundleNames, ", "));
            return;
        }
        // Also reached after a partly failed download: if two bundles were asked for and one
        // arrived, going on lets the avatar use that one.
        onComplete();
    });
}

bool HeroGearManager::NoneArrived(const std::vector<std::string>& bundleNames) {
    const std::vector<std::string> stillPending = downloads->GetPendingBundleNames(bundleNames);
    // True only if every name is still pending, so a single arrival makes it false.
    return std::ranges::all_of(bundleNames, [&stillPending](const std::string& name) {
        return std::ranges::find(stillPending, name) != stillPending.end();
    });
}

// Answers at once, without loading or starting a download. It returns false while the catalogue or
// any bundle of the look is missing, and look is written only when the result is true.
bool HeroGearManager::ResolveBuildableLook(const EquipmentMap& equipment, bool onlySpecificEquipment,
                                           bool useDefaultIfEmpty, HeroGearCustomizationConfig& look) {
    if (GetHeroGearPartsConfig() == nullptr || gameConfig == nullptr) {
        return false;
    }
    const HeroGearCustomizationConfig config =
        GetCustomizationConfig(equipment, onlySpecificEquipment, useDefaultIfEmpty);
    if (NeedsDownload(config)) {
        return false;
    }
    // Nothing is pending at this point, but the call still matters: it replaces ids the catalogue
    // does not know, unless only specific equipment was asked for.
    look = GetCurrentlyBuildableCustomizationConfig(config, !onlySpecificEquipment);
    return true;
}

void HeroGearManager::LoadAndInstantiatePartsAsync(const EquipmentMap& equipmentItemIds, Node& root,
                                                   PartsLoaded onLoaded, std::function<void()> onDownloaded,
                                                   bool onlySpecificEquipment, bool useDefaultIfEmpty,
                                                   const std::string& assetBundleGroup) {
    // On this exit neither callback is called, so a caller waiting for onLoaded has to make a new
    // request later.
    if (GetHeroGearPartsConfig() == nullptr || gameConfig == nullptr) {
        GrixLogger::LogWarning("HeroGear: the parts catalogue is not on the device yet");
        return;
    }
    const HeroGearCustomizationConfig config =
        GetCustomizationConfig(equipmentItemIds, onlySpecificEquipment, useDefaultIfEmpty);
    const HeroGearCustomizationConfig buildable =
        GetCurrentlyBuildableCustomizationConfig(config, !onlySpecificEquipment);
    // Taken from the wanted look, not the buildable one, since the temporary parts are not what
    // should be fetched.
    const std::vector<std::string> pending = GetBundleNamesToDownload(config);

    // Everything is on the device: the build is reported with false, meaning no temporary parts,
    // and onDownloaded is never called.
    if (pending.empty()) {
        LoadAndInstantiatePartsAsync(
            buildable, root,
            [onLoaded = std::move(onLoaded)](HeroGearBuildConfig built) { onLoaded(std::move(built), false); },
            assetBundleGroup);
        return;
    }

    // Counts two events, the temporary build being delivered and the download being complete, in
    // whichever order they come. If the download wins, the count is 1 until the build arrives and
    // makes it 2. After a download that brought nothing it stays at 1, and onDownloaded does not
    // run.
    auto finished = std::make_shared<int>(0);
    const auto oneFinished = [finished, onDownloaded = std::move(onDownloaded)] {
        if (++*finished == 2) {
            onDownloaded();
        }
    };
    LoadAndInstantiatePartsAsync(
        buildable, root,
        [onLoaded = std::move(onLoaded), oneFinished](HeroGearBuildConfig built) {
            // The build is handed over before it is counted. If the download was already complete,
            // oneFinished calls onDownloaded right here, and the avatar must have received its
            // temporary parts by then.
            onLoaded(std::move(built), true);
            oneFinished();
        },
        assetBundleGroup);
    StartDownload(pending, [oneFinished] { oneFinished(); });
}

void HeroGearManager::LoadAndInstantiatePartsAsync(const HeroGearCustomizationConfig& customizationConfig, Node& root,
                                                   std::function<void(HeroGearBuildConfig)> onLoaded,
                                                   const std::string& assetBundleGroup) {
    // Shared by all the callbacks below, so it lives until the last of them is released, well
    // after this method has returned. Failed parts are logged and counted like the others, so
    // onLoaded can receive an incomplete build.
    auto load = std::make_shared<PartsLoad>();
    load->onLoaded = std::move(onLoaded);
    load->buildConfig.look = customizationConfig;
    // One count for each gear part plus one held by this method; requestAsset adds its own. A full
    // look has ten gear parts, eight slots and two bases, so this starts at 11, and four assets
    // raise it to 15. Ten parts, four assets and the final release bring it back to zero.
    load->partsLeft = static_cast<int>(customizationConfig.gearParts.size()) + 1;
    // The root may be destroyed while loads are under way. The callback checks this reference and
    // then creates no instance, but still counts the part.
    Ref<Node> container(&root);

    for (const HeroGearCustomizationConfig::PartConfig& part : customizationConfig.gearParts) {
        const AssetBundleBlueprintReference* reference =
            heroGearPartsConfig->GetBlueprintReferenceFromVisualId(part.itemVisualId);
        if (reference == nullptr) {
            GrixLogger::LogError("Could not load herogear part from asset bundle {}", part.itemVisualId);
            // The part was included in the starting count, so it has to be counted off even though
            // no request goes out.
            load->OneDone();
            continue;
        }
        // The callbacks take copies of these values, because the config is passed by reference and
        // may be gone when the loader answers.
        const std::string assetName = reference->AssetName();
        const Color color = part.color;
        const std::string visualId = part.itemVisualId;
        blueprintLoader->LoadBlueprintAsync(
            *reference, assetBundleGroup,
            [load, container, assetName, color, visualId](Node* blueprint) {
                if (blueprint == nullptr) {
                    GrixLogger::LogError("Could not load herogear part from asset bundle {}", assetName);
                } else if (container != nullptr) {
                    Node* instance = RenderUtil::InstantiateBlueprint(blueprint, container.Get());
                    auto* gearPart = instance != nullptr ? instance->GetComponent<HeroGearPart>() : nullptr;
                    if (gearPart == nullptr) {
                        GrixLogger::LogError("Could not instantiate part {}", assetName);
                        if (instance != nullptr) {
                            instance->Destroy();
                        }
                    } else {
                        // The three lists run in parallel: index i in each describes the same
                        // part, so they must be extended together. The order is that of arrival,
                        // not of gearParts, and a failed part leaves no gap.
                        load->buildConfig.meshParts.emplace_back(gearPart);
                        load->buildConfig.meshColors.push_back(color);
                        load->buildConfig.meshVisualIds.push_back(visualId);
                    }
                }
                load->OneDone();
            },
            [load, assetName] {
                GrixLogger::LogError("Aborted loading of part {}", assetName);
                load->OneDone();
            });
    }

    // Requests one of the single assets of the look and stores it in the given field. The field
    // belongs to the shared load, which the callback also holds, so the reference is still valid
    // when the answer comes.
    const auto requestAsset = [&]<class T>(const std::string& id, const T*& into) {
        // An empty id means the look has no such asset; it is not counted and the field is left as
        // it is.
        if (id.empty()) {
            return;
        }
        // Counted before the lookup and the request, since either may finish at once and would
        // otherwise use up the count of another part.
        ++load->partsLeft;
        const AssetBundleReference* reference = heroGearPartsConfig->GetAssetReferenceFromVisualId(id);
        if (reference == nullptr) {
            GrixLogger::LogError("Could not load herogear part from asset bundle {}", id);
            load->OneDone();
            return;
        }
        const std::string assetName = reference->AssetName();
        blueprintLoader->LoadAssetAsync<T>(
            *reference, assetBundleGroup,
            [load, assetName, &into](T* asset) {
                if (asset == nullptr) {
                    GrixLogger::LogError("Could not load herogear part from asset bundle {}", assetName);
                } else {
                    into = asset;
                }
                load->OneDone();
            },
            [load, assetName] {
                GrixLogger::LogError("Aborted loading of skinConfig {}", assetName);
                load->OneDone();
            });
    };
    requestAsset(customizationConfig.skinConfigId, load->buildConfig.skinConfig);
    requestAsset(customizationConfig.headOverlayConfigId, load->buildConfig.headOverlayConfig);
    requestAsset(customizationConfig.bodyOverlayConfigId, load->buildConfig.bodyOverlayConfig);
    requestAsset(customizationConfig.hairConfigId, load->buildConfig.hairConfig);
    // The last count, held until every request went out, so that loads that answer at once cannot finish early.
    load->OneDone();
}

}  // namespace grix
