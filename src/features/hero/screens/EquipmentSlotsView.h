#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/heroes/EquipmentMap.h"
#include "content/heroes/EquipmentSlot.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class GameConfig;
class HeroGearManager;
class ModelToUIImage;
class MenuSetup;
class RedDot;
class UiTweenAnimation;
class UserProgression;
struct ItemConfig;

/// A slot's gear-level badge: the slot's icon with the level written on it.
class EquipmentCategoryLevelIcon : public Component {
public:
    void Describe(Archive& archive) override;

    /// Made from the menu setup's badge template under `parent`; null when the template is missing.
    static EquipmentCategoryLevelIcon* Instantiate(EquipmentSlot slot, int level, Node& parent,
                                                   const MenuSetup& menuSetup);
    void Setup(EquipmentSlot slot, int level, const MenuSetup& menuSetup);

    Ref<engine::UiImage> icon;
    Ref<engine::Label> level;
};

/// The icon of one piece of gear: the piece on its own, a rarity frame, a colour dot or a gear-level badge, and an
/// already-owned mark. A waiting mark fades in when the piece takes long to appear.
class EquipmentIcon : public Component {
public:
    void Describe(Archive& archive) override;

    /// Without a manager the piece's picture stands for it.
    void Setup(const ItemConfig& item, EquipmentSlot slot, HeroGearManager* heroGearManager, const MenuSetup& menuSetup,
               std::string assetBundleGroup);
    void SetAlreadyOwned(bool alreadyOwned);
    bool IsInstantiated() const { return instantiated; }
    /// The rarity group shown, -1 for none.
    int ShownRarityGroup() const;

    /// One rarity's frame, by rarity index.
    struct RarityObjectGroup {
        std::vector<Ref<Node>> objects;
        void Describe(Archive& archive);
    };

    Ref<Node> locator;
    Ref<Node> pendingGroup;
    Ref<engine::UiImage> pendingImage;
    Ref<Node> contentGroup;
    Ref<engine::UiImage> contentImage;
    OptionalRef<Node> rarityIconsGroup;
    OptionalRef<Node> alreadyOwnedGroup;
    OptionalRef<Node> gearLevelGroup;
    OptionalRef<Node> gearLevelContainer;
    std::vector<RarityObjectGroup> rarityObjectGroups;
    OptionalRef<Node> colorGroup;
    OptionalRef<engine::UiImage> colorImage;
    OptionalRef<UiTweenAnimation> transitionAnimation;
    /// Draws the piece under the locator into the content image, seen from the slot's camera angle.
    OptionalRef<ModelToUIImage> modelToUiImage;

protected:
    void OnEnable() override;

private:
    Routine RevealSequence();

    bool instantiated = false;
};

/// One equipment slot beside the hero: the worn piece's icon, a not-owned mark, the slot's gear-level badge, a red
/// dot and a tooltip header.
class EquipmentHolder : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(bool owned, bool hasLevel, EquipmentSlot newSlot);
    EquipmentSlot GetSlot() const { return slot; }

    Ref<Node> itemContainer;
    Ref<Node> categoryLevelIconContainer;
    Ref<Node> levelGroup;
    OptionalRef<UiTweenAnimation> showLevelTween;
    OptionalRef<UiTweenAnimation> hideLevelTween;
    Ref<Node> notOwnedGroup;
    Ref<Node> hasLevelGroup;
    OptionalRef<engine::Label> tooltipHeader;
    OptionalRef<RedDot> redDot;
    EquipmentSlot slot = EquipmentSlot::Weapon;
};

/// The hero's equipment slots, one holder per slot in slot order from the weapon on; a press on a slot reports the
/// piece shown, the slot and where its icon stands.
class EquipmentView : public Component {
public:
    using SlotPressed = std::function<void(const ItemConfig* item, EquipmentSlot slot, engine::Rect iconRect)>;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig, const MenuSetup& menuSetup,
              SlotPressed onSlotPressed, std::string assetBundleGroup, HeroGearManager* heroGearManager = nullptr);
    /// Without `force`, slots whose piece and colour are unchanged keep their icons.
    void PopulateEquipment(const EquipmentMap& equipment, bool force);
    void ShowGearLevel();
    void HideGearLevel();
    Vector2 GetEquipmentSlotPosition(EquipmentSlot slot) const;
    /// The holder of the slot; null when the view has none.
    const Node* GetEquipmentSlotNode(EquipmentSlot slot) const;

    const EquipmentMap& CurrentEquipment() const { return currentEquipment; }
    /// How many slot icons were made since Init, for the tests of what a repeated look keeps.
    int IconsBuilt() const { return iconsBuilt; }

    std::vector<Ref<EquipmentHolder>> equipmentHolders;
    OptionalRef<Node> equipmentIconBlueprint;

private:
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    SlotPressed onSlotPressed;
    std::string assetBundleGroup;
    HeroGearManager* heroGearManager = nullptr;
    EquipmentMap currentEquipment;
    bool hasCurrent = false;
    /// The level each slot's badge shows, -1 before its first.
    std::vector<int> shownLevels;
    int iconsBuilt = 0;
};

/// A place in a promotional layout where a whole outfit stands as a small hero.
class EquipmentSetHolder : public Component {
public:
    void Describe(Archive& archive) override;

    /// A hero wearing only these pieces.
    void Setup(const EquipmentMap& equipmentMap, HeroGearManager* heroGearManager, const std::string& assetBundleGroup);
    /// The whole hero for the screens, in this look.
    void SetupCompleteSet(const EquipmentMap& equipmentMap, HeroGearManager* heroGearManager,
                          const std::string& assetBundleGroup);

    Ref<Node> locator;
};

}  // namespace grix
