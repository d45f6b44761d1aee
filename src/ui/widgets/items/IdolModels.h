#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Graphic;
class Label;
class Material;
class Sprite;
class UiImage;
}  // namespace engine

class MenuSetup;
struct Item;
struct ItemConfig;
enum class IdolSlot;

/// The plate that carries an idol or mold model with its rank printed beside it.
class IdolModelWithRank : public Component {
public:
    void Describe(Archive& archive) override;

    /// Receives the model.
    Ref<Node> model;
    Ref<engine::Label> rank;
    /// The plate itself, hidden when the rank is not to be shown.
    Ref<Node> rankGroup;
    OptionalRef<RectTransform> referenceRect;
    /// Shows the item's icon where the item has no model of its own.
    OptionalRef<engine::UiImage> icon;
};

/// On every idol and mold model: its pieces take the materials of the item's rarity and side, or the look of an idol
/// that the player has not seen yet.
class IdolModel : public Component {
public:
    using Materials = std::shared_ptr<engine::Material>;

    void Describe(Archive& archive) override;

    void Setup(Rarity rarity, IdolSlot slot, bool unseen);
    /// Dresses `node` when it carries the component: an idol by its own rarity and slot, a mold by its rarity and its
    /// idol's slot; any other item is left alone.
    static void TryApply(const ItemConfig& item, Node* node, bool unseen);

    /// The side pieces.
    std::vector<Ref<engine::Graphic>> idolRenderers;
    OptionalRef<engine::Graphic> bodyRenderer;
    Materials commonBodyMaterial, rareBodyMaterial, epicBodyMaterial, legendaryBodyMaterial, mythicalBodyMaterial;
    OptionalRef<Node> leftSideGroup;
    Materials commonLeftMaterial, rareLeftMaterial, epicLeftMaterial, legendaryLeftMaterial, mythicalLeftMaterial;
    OptionalRef<Node> rightSideGroup;
    Materials commonRightMaterial, rareRightMaterial, epicRightMaterial, legendaryRightMaterial, mythicalRightMaterial;
    /// Take the unseen material; the side pieces do when this is empty.
    std::vector<Ref<engine::Graphic>> unseenMeshes;
    Materials unseenMaterial;
    OptionalRef<Node> unseenLegendaryEffect;
    OptionalRef<Node> unseenLegendaryEffectLocator;
    OptionalRef<Node> unseenLegendarySymbol;

private:
    Ref<Node> madeUnseenEffect;
};

/// On the model of an idol of a random kind: the icon of the rarity it will have.
class IdolModelRandom : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<Node> rarityIcon;
};

/// One look of the idol inside a mold.
struct IdolMoldPreview {
    std::string idolId;
    const engine::Sprite* mesh = nullptr;
    Vector3 position;
    /// Euler angles in degrees.
    Vector3 rotation;
    Vector3 scale = Vector3(1, 1, 1);

    void Describe(Archive& archive);
};

/// On every mold model: the preview of the idol it makes.
class IdolMoldModel : public Component {
public:
    void Describe(Archive& archive) override;

    /// Shows the entry of the idol's visual id, the last one that matches; none for an empty id.
    void Setup(const std::string& idolId);
    /// An unseen mold shows no preview.
    static void TryApply(Node* node, const std::string& idolId, bool unseen);

    OptionalRef<engine::UiImage> idolMeshFilter;
    std::vector<IdolMoldPreview> idolModels;
};

/// On a unit card's idol slot: the pieces take the materials of a rarity.
class IdolRarityLut : public Component {
public:
    void Describe(Archive& archive) override;

    void LutForRarity(Rarity rarity, const MenuSetup& menuSetup);

    std::vector<Ref<engine::Graphic>> applyBaseMaterial;
    OptionalRef<engine::Graphic> applyBodyMaterial;
};

/// Making idol and mold models on their rank plates. Each function first empties `root`.
namespace IdolUtils {

/// On the menu setup's plate, dressed for the player having seen the item or not.
void InstatiateIdolWithRankUnseen(const ItemConfig& item, Node& root, bool unseen, const MenuSetup& menuSetup,
                                  const std::string& assetBundleGroup);
IdolModelWithRank* InstantiateIdolWithRank(const ItemConfig& itemConfig, Node& root, const Node* plateTemplate,
                                           const std::string& assetBundleGroup);
IdolModelWithRank* InstantiateIdolWithRank(const ItemConfig& itemConfig, Node& root, const MenuSetup& menuSetup,
                                           const std::string& assetBundleGroup);
IdolModelWithRank* InstantiateIdolWithRankOffset(const ItemConfig& itemConfig, Node& root, const MenuSetup& menuSetup,
                                                 const std::string& assetBundleGroup);
/// An idol of no particular kind: the asset's model dressed as a Right idol of the rarity, with the given rank.
IdolModelWithRank* InstantiateIdolWithRank(const Item& itemAsset, Node& root, int rank, Rarity rarity,
                                           const Node* plateTemplate, const std::string& assetBundleGroup,
                                           bool hideRarityIcon, bool hideRank);
IdolModelWithRank* InstantiateIdolWithRank(const Item& itemAsset, Node& root, int rank, Rarity rarity,
                                           bool hideRarityIcon, bool hideRank, const MenuSetup& menuSetup,
                                           const std::string& assetBundleGroup);
/// Scales the container and pins its first child's top left corner at the offset.
void PositionIdol(Node& container, float scale, float xOffset, float yOffset);

}  // namespace IdolUtils

}  // namespace grix
