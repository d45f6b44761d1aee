#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/heroes/EquipmentMap.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "presentation/effects/ModelToUIImage.h"
#include "presentation/hero/avatar/HeroGearLoading.h"
#include "presentation/hero/avatar/HeroGearNaming.h"
#include "presentation/hero/avatar/TextureBaker.h"

namespace grix {

class GameConfig;
struct HeroGearConfig;
class HeroGearCustomization;
class HeroGearPartsConfig;
class HeroProgression;
struct Universe;
class UserProgression;
class UserProgressionData;

/// The one way to a 3-D hero: each request instantiates an avatar template under the caller's node and has its parts
/// resolved, loaded (with temporary parts while their bundles download) and merged. It rebuilds the avatars of the
/// local hero that asked to follow the equipment, once per frame in which the equipment changed, and owns the atlas
/// renderer and the texture baker that all avatars share. A component on the persistent root.
class HeroGearManager : public Component {
public:
    using BuildDone = std::function<void(bool hasDlcParts)>;
    using PartsLoaded = std::function<void(HeroGearBuildConfig buildConfig, bool hasDlcParts)>;

    void Describe(Archive& archive) override;

    void Init(const GameConfig& gameConfig, const HeroGearConfig* heroGearConfig,
              std::unique_ptr<IBlueprintLoader> blueprintLoader, UserProgression* userProgression,
              std::unique_ptr<IHeroGearDownloads> downloads, const Universe* universe);
    /// The same with the hero's logic object and the player record given apart.
    void Init(const GameConfig& gameConfig, const HeroGearConfig* heroGearConfig,
              std::unique_ptr<IBlueprintLoader> blueprintLoader, HeroProgression* heroProgression,
              UserProgressionData* userProgressionData, std::unique_ptr<IHeroGearDownloads> downloads,
              const Universe* universe);

    /// Null while its bundle is still to download.
    const HeroGearPartsConfig* GetHeroGearPartsConfig();

    HeroGearCustomization* GetZozazForIntro(Node& targetRoot, const EquipmentMap& equipment,
                                            const std::string& assetBundleGroup);
    HeroGearCustomization* GetZozazForUI(Node& targetRoot, const EquipmentMap& equipment,
                                         const std::string& assetBundleGroup, BuildDone onBuildDone = {});
    HeroGearCustomization* GetZozazWithSpecificItems(Node& targetRoot, const EquipmentMap& equipment,
                                                     const std::string& assetBundleGroup);
    HeroGearCustomization* GetZozazForBattle(Node& targetRoot, const EquipmentMap& equipment,
                                             const std::string& assetBundleGroup);
    /// The head alone, of another look (another player's): it is not rebuilt when the local hero changes.
    HeroGearCustomization* GetTopbarZozaz(Node& targetRoot, const EquipmentMap& equipment,
                                          const std::string& assetBundleGroup, BuildDone onBuildDone = {});
    /// The local hero's head; rebuilt, whole, whenever the hero's equipment changes.
    HeroGearCustomization* GetTopbarZozaz(Node& targetRoot, const std::string& assetBundleGroup,
                                          BuildDone onBuildDone = {});
    /// One piece alone, turned to face the viewer after every build.
    HeroGearCustomization* GetIsolatedEquipment(Node& targetRoot, EquipmentSlot slot, const std::string& equipmentId,
                                                int variantIndex, const std::string& assetBundleGroup,
                                                std::function<void()> onChangeCallback);

    /// The part type that each gear slot's part has.
    static constexpr std::array<std::pair<EquipmentSlot, HeroGearPartType>, 8> slotToPartType{{
        {EquipmentSlot::Weapon, HeroGearPartType::Weapon},
        {EquipmentSlot::Head, HeroGearPartType::Head},
        {EquipmentSlot::Body, HeroGearPartType::UpperBody},
        {EquipmentSlot::Hands, HeroGearPartType::Arms},
        {EquipmentSlot::Waist, HeroGearPartType::Waist},
        {EquipmentSlot::Feet, HeroGearPartType::Legs},
        {EquipmentSlot::Shoulder, HeroGearPartType::Shoulder},
        {EquipmentSlot::BodyLower, HeroGearPartType::LowerBody},
    }};
    /// Generic for an appearance slot.
    static HeroGearPartType GetPartTypeForSlot(EquipmentSlot slot);

    const PartsCameras* GetCameraAngle(EquipmentSlot slot);
    static void PositionEquipment(EquipmentSlot slot, HeroGearCustomization* customization);
    EquipmentMap GetRandomEquipment() const;

    void RegisterCustomization(HeroGearCustomization& customization);
    void UnRegisterCustomization(const HeroGearCustomization& customization);
    void ForceUpdateCustomizations();
    void OnHeroEquipmentChanged();
    const std::vector<Ref<HeroGearCustomization>>& RegisteredCustomizations() const { return customizations; }

    // The part pipeline.
    static Color GetHeroGearVariantColor(const std::string& itemId, int variantIndex, const GameConfig& gameConfig);
    static std::map<EquipmentSlot, std::string> GetEquipmentVisualIds(const EquipmentMap* equipment,
                                                                      const GameConfig& gameConfig);
    static std::map<EquipmentSlot, std::string> GetEquipmentVisualIdsWithDefaults(const EquipmentMap* equipment,
                                                                                  const GameConfig& gameConfig);
    /// The look to build for this equipment, in visual ids.
    HeroGearCustomizationConfig GetCustomizationConfig(const EquipmentMap& equipmentItemIds, bool onlySpecificEquipment,
                                                       bool useDefaultIfEmpty) const;
    /// With temporary parts in place of those whose bundles are still to download, or, with the defaults, missing.
    HeroGearCustomizationConfig GetCurrentlyBuildableCustomizationConfig(const HeroGearCustomizationConfig& config,
                                                                         bool useDefaultForMissingEquipment);
    bool NeedsDownload(const HeroGearCustomizationConfig& config);
    /// The look to build for this equipment when all that it needs is on the device; false otherwise.
    bool ResolveBuildableLook(const EquipmentMap& equipment, bool onlySpecificEquipment, bool useDefaultIfEmpty,
                              HeroGearCustomizationConfig& look);
    std::vector<std::string> GetBundleNamesToDownload(const HeroGearCustomizationConfig& config);

    /// From the equipment to a loaded build: `onLoaded` once the parts are in; when some had to download first, a
    /// second time through `onDownloaded` once they are on the device. A download that fails is retried a bounded
    /// number of times and reported once; the temporary parts stay.
    void LoadAndInstantiatePartsAsync(const EquipmentMap& equipmentItemIds, Node& root, PartsLoaded onLoaded,
                                      std::function<void()> onDownloaded, bool onlySpecificEquipment,
                                      bool useDefaultIfEmpty, const std::string& assetBundleGroup);
    /// Every part is asked for at once; `onLoaded` runs when each has arrived or failed, failures left out.
    void LoadAndInstantiatePartsAsync(const HeroGearCustomizationConfig& customizationConfig, Node& root,
                                      std::function<void(HeroGearBuildConfig)> onLoaded,
                                      const std::string& assetBundleGroup);

    AtlasRenderer* GetAtlasRenderer() const { return atlasRenderer.Get(); }
    TextureBaker& GetTextureBaker() { return textureBaker; }
    const HeroGearConfig* GetHeroGearConfig() const { return heroGearConfig; }
    const GameConfig* GetGameConfig() const { return gameConfig; }
    const UserProgressionData* GetUserProgressionData() const { return userProgressionData; }

private:
    struct Request {
        const Node* blueprint = nullptr;
        EquipmentMap equipment;
        bool useDefaultIfEmpty = false;
        bool onlySpecificEquipment = false;
        bool keepUpdated = false;
        bool overrideAtlasTextures = false;
        bool atlasTextures = false;
        bool uiSortingLayer = false;
        bool zeroPosition = true;
    };

    void OnFrame() override;
    void OnDestroy() override;
    HeroGearCustomization* Instantiate(Node& targetRoot, const Request& request, const std::string& assetBundleGroup,
                                       BuildDone onBuildDone, std::function<void(HeroGearCustomization&)> beforeCreate);
    static EquipmentMap ReduceToHead(const EquipmentMap& equipment);
    /// Appends the part of the slot, in its variant's colour, when the slot has a visual id.
    void TryAddGearPart(HeroGearCustomizationConfig& config, const std::map<EquipmentSlot, std::string>& visualIds,
                        const EquipmentMap& equipment, EquipmentSlot slot) const;
    std::vector<std::string> GetBundlesToDownload(const HeroGearCustomizationConfig& config) const;
    /// `onComplete` runs once the download has brought something: the avatar is then built again.
    void StartDownload(const std::vector<std::string>& bundleNames, std::function<void()> onComplete);
    bool NoneArrived(const std::vector<std::string>& bundleNames);

    Ref<AtlasRenderer> atlasRenderer;
    TextureBaker textureBaker;
    const GameConfig* gameConfig = nullptr;
    std::vector<Ref<HeroGearCustomization>> customizations;
    std::unique_ptr<IBlueprintLoader> blueprintLoader;
    UserProgressionData* userProgressionData = nullptr;
    std::unique_ptr<IHeroGearDownloads> downloads;
    const Universe* universe = nullptr;
    bool progressionIsDirty = false;
    const HeroGearConfig* heroGearConfig = nullptr;
    HeroGearPartsConfig* heroGearPartsConfig = nullptr;
};

}  // namespace grix
