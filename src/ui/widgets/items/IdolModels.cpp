/*
 * Builds the plate that shows an idol or an idol mold with its rank, and dresses the 3D model on
 * it. The public functions in IdolUtils choose a plate template and end in one of two builders,
 * one working from an item's config and one from a bare asset with a given rank and rarity. Both
 * empty the root, make the plate, write the rank and let PlaceModel put in the model or fall back
 * to the icon. Dressing runs through a callback, since only a made model has the components that
 * take materials and meshes.
 */
#include "ui/widgets/items/IdolModels.h"

#include <functional>
#include <string>

#include "base/Archive.h"
#include "content/catalogue/Item.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

/// The slot of an idol, or of the idol that a mold makes; null for any other item.
const IdolConfig* IdolPartOf(const ItemConfig& item) {
    // The result points into the item's own data or that of the idol its mold refers to, so it
    // must not outlive them.
    if (item.idol) {
        return &*item.idol;
    }
    if (item.mold && item.mold->idol != nullptr && item.mold->idol->idol) {
        return &*item.mold->idol->idol;
    }
    return nullptr;
}

// A template, so that it accepts each of the differently typed lists of graphics; empty entries
// are skipped.
template <class Refs>
void ApplyMaterial(Refs& graphics, const std::shared_ptr<engine::Material>& material) {
    for (auto& graphic : graphics) {
        if (graphic) {
            graphic->SetMaterial(material);
        }
    }
}

/// The item's own template dressed by the item, or its icon on the plate when it has none.
void PlaceModel(IdolModelWithRank& plate, const Item* asset, const std::string& assetBundleGroup,
                const std::function<void(Node&)>& dress) {
    Node* blueprint = asset != nullptr ? asset->LoadBlueprint(assetBundleGroup) : nullptr;
    Node* model = blueprint != nullptr ? RenderUtil::InstantiateBlueprint(blueprint, plate.model.Get()) : nullptr;
    if (plate.icon) {
        // Icon and model exclude each other. With neither a model nor an asset, the icon's node is
        // shown with no sprite.
        plate.icon->GetNode().SetActive(model == nullptr);
        plate.icon->SetSprite(model == nullptr && asset != nullptr ? asset->icon.Get() : nullptr);
    }
    // The dressing callback runs only for a made model, and before this function returns, so
    // callers may capture their locals by reference.
    if (model != nullptr) {
        model->SetActive(true);
        dress(*model);
    }
}

constexpr Color kUnseenIconColor(0.05f, 0.06f, 0.12f, 0.85f);

// Empties the root before making the plate, so a repeated call replaces the old plate instead of
// adding one. The root is emptied even when no plate can be made, and callers must handle the
// null.
IdolModelWithRank* MakePlate(const Node* plateTemplate, Node& root) {
    RenderUtil::DestroyChildrenAndUnparent(&root);
    auto* plate = RenderUtil::InstantiateBlueprint<IdolModelWithRank>(plateTemplate, &root);
    if (plate != nullptr) {
        plate->GetNode().SetActive(true);
    }
    return plate;
}

/// Dressing by content: an idol by its rarity and slot, a mold by its rarity, its idol's slot and its idol's look.
void DressByContent(const ItemConfig& item, Node& model) {
    // Items that are neither an idol nor the mold of one keep the look of their template.
    const IdolConfig* idol = IdolPartOf(item);
    if (idol == nullptr) {
        return;
    }
    if (auto* idolModel = model.GetComponent<IdolModel>()) {
        idolModel->Setup(item.rarity, idol->slot, false);
    }
    if (item.mold) {
        if (auto* moldModel = model.GetComponent<IdolMoldModel>()) {
            moldModel->Setup(idol->visualId);
        }
    }
}

IdolModelWithRank* InstantiateForItem(const ItemConfig& item, Node& root, const Node* plateTemplate,
                                      const std::string& assetBundleGroup, bool unseen, bool applyUnseen) {
    IdolModelWithRank* plate = MakePlate(plateTemplate, root);
    if (plate == nullptr) {
        return nullptr;
    }
    // The rank label and its group are used unchecked, so a plate template must have both
    // assigned; only the icon is treated as optional.
    plate->rank->SetText(std::to_string(item.GetMoldRank()));
    plate->rankGroup->SetActive(true);
    // Without applyUnseen the icon keeps its template's colour. With it, a seen item is set to
    // white explicitly.
    if (plate->icon && applyUnseen) {
        // An item without a model of its own that the player has not seen stands as its dark outline.
        plate->icon->SetColor(unseen ? kUnseenIconColor : Color::White());
    }
    PlaceModel(*plate, item.GetItemAsset(), assetBundleGroup, [&](Node& model) {
        DressByContent(item, model);
        if (applyUnseen) {
            // Comes after DressByContent, which dresses the model as seen, so this second pass
            // decides. For an unseen idol it covers the idol's renderers or unseen meshes, while
            // the body renderer is not assigned again.
            IdolModel::TryApply(item, &model, unseen);
            if (item.mold && item.mold->idol != nullptr) {
                IdolMoldModel::TryApply(&model, item.mold->idol->id, unseen);
            }
        }
    });
    return plate;
}

}  // namespace

void IdolModelWithRank::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, model, rank, rankGroup, referenceRect, icon);
}

void IdolModel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, idolRenderers, bodyRenderer, commonBodyMaterial, rareBodyMaterial, epicBodyMaterial,
                legendaryBodyMaterial, mythicalBodyMaterial, leftSideGroup, commonLeftMaterial, rareLeftMaterial,
                epicLeftMaterial, legendaryLeftMaterial, mythicalLeftMaterial, rightSideGroup, commonRightMaterial,
                rareRightMaterial, epicRightMaterial, legendaryRightMaterial, mythicalRightMaterial, unseenMeshes,
                unseenMaterial, unseenLegendaryEffect, unseenLegendaryEffectLocator, unseenLegendarySymbol);
}

// Can be called repeatedly on one model: each call sets the symbol and the side groups anew and
// removes the previous call's effect. The graphics it does not reach keep the material they had.
void IdolModel::Setup(Rarity rarity, IdolSlot slot, bool unseen) {
    const bool legendary = rarity == Rarity::Legendary;
    if (unseenLegendarySymbol) {
        unseenLegendarySymbol->SetActive(unseen && legendary);
    }
    // Removed before the unseen case is considered, so effects never pile up and a model that
    // turns seen loses its effect.
    if (madeUnseenEffect.Get() != nullptr) {
        RenderUtil::DestroyAndUnparent(madeUnseenEffect.Get());
        madeUnseenEffect = nullptr;
    }
    if (unseen) {
        if (legendary && unseenLegendaryEffect) {
            // The effect hangs on its locator, or on this model's own node when no locator is
            // assigned.
            Node* parent = unseenLegendaryEffectLocator ? unseenLegendaryEffectLocator.Get() : &GetNode();
            if (Node* effect = RenderUtil::InstantiateBlueprint(unseenLegendaryEffect.Get(), parent)) {
                effect->SetActive(true);
                UIUtils::InheritSortingLayer(*effect, false);
                madeUnseenEffect = effect;
            }
        }
        // Designed unseen meshes take the material in place of the idol's renderers, which are
        // covered only when that list is empty.
        if (!unseenMeshes.empty()) {
            ApplyMaterial(unseenMeshes, unseenMaterial);
        } else {
            ApplyMaterial(idolRenderers, unseenMaterial);
        }
    } else {
        // Only Right picks the right materials and any other slot gets the left ones: a Rare idol
        // in the Left slot takes rareLeftMaterial with rareBodyMaterial.
        const bool right = slot == IdolSlot::Right;
        Materials side;
        Materials body;
        switch (rarity) {
            case Rarity::Common:
                side = right ? commonRightMaterial : commonLeftMaterial;
                body = commonBodyMaterial;
                break;
            case Rarity::Rare:
                side = right ? rareRightMaterial : rareLeftMaterial;
                body = rareBodyMaterial;
                break;
            case Rarity::Epic:
                side = right ? epicRightMaterial : epicLeftMaterial;
                body = epicBodyMaterial;
                break;
            case Rarity::Legendary:
                side = right ? legendaryRightMaterial : legendaryLeftMaterial;
                body = legendaryBodyMaterial;
                break;
            case Rarity::Mythical:
                side = right ? mythicalRightMaterial : mythicalLeftMaterial;
                body = mythicalBodyMaterial;
                break;
            // Any other rarity leaves both materials null, so the check below changes nothing on
            // the model.
            default:
                break;
        }
        // The side material decides for the body too: when it is not assigned, the body keeps its
        // current material even if one was found for it.
        if (side != nullptr) {
            if (bodyRenderer) {
                bodyRenderer->SetMaterial(body);
            }
            ApplyMaterial(idolRenderers, side);
        }
    }
    // The side groups follow the slot whether the idol is seen or not, so an unseen idol still
    // shows its side.
    if (leftSideGroup) {
        leftSideGroup->SetActive(slot == IdolSlot::Left);
    }
    if (rightSideGroup) {
        rightSideGroup->SetActive(slot == IdolSlot::Right);
    }
}

void IdolModel::TryApply(const ItemConfig& item, Node* node, bool unseen) {
    if (node == nullptr) {
        return;
    }
    // Looks for the component on the given node and does nothing when it is absent, so callers can
    // pass any made model.
    auto* model = node->GetComponent<IdolModel>();
    if (model == nullptr) {
        return;
    }
    if (item.idol) {
        model->Setup(item.rarity, item.idol->slot, unseen);
    } else if (item.mold && item.mold->idol != nullptr && item.mold->idol->idol) {
        // A mold gives its own rarity but takes the slot from its idol: a Rare mold of a Left idol
        // is set up with Rare and Left.
        model->Setup(item.rarity, item.mold->idol->idol->slot, unseen);
    }
}

void IdolModelRandom::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, rarityIcon);
}

void IdolMoldPreview::Describe(Archive& archive) {
    GRIX_FIELDS(archive, idolId, mesh, position, rotation, scale);
}

void IdolMoldModel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, idolMeshFilter, idolModels);
}

void IdolMoldModel::Setup(const std::string& idolId) {
    if (!idolMeshFilter) {
        return;
    }
    Node& preview = idolMeshFilter->GetNode();
    // Hidden first, so an id without an entry leaves no preview from an earlier call standing.
    preview.SetActive(false);
    // The search does not stop at a match, so with two entries for one id the later one stays.
    for (const IdolMoldPreview& entry : idolModels) {
        if (entry.idolId != idolId) {
            continue;
        }
        preview.SetActive(true);
        // The entry brings its own placement along with the mesh, since position, rotation and
        // scale are all overwritten for each idol.
        idolMeshFilter->SetSprite(entry.mesh);
        preview.SetLocalPosition(entry.position);
        preview.SetLocalEulerAngles(entry.rotation);
        preview.SetLocalScale(entry.scale);
    }
}

void IdolMoldModel::TryApply(Node* node, const std::string& idolId, bool unseen) {
    if (node == nullptr) {
        return;
    }
    if (auto* model = node->GetComponent<IdolMoldModel>()) {
        // For an unseen idol the real id is held back, so the preview is not looked up by it.
        model->Setup(unseen ? std::string() : idolId);
    }
}

void IdolRarityLut::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, applyBaseMaterial, applyBodyMaterial);
}

void IdolRarityLut::LutForRarity(Rarity rarity, const MenuSetup& menuSetup) {
    const IdolMaterials& materials = menuSetup.GetRarityMeshMaterials(rarity);
    // A graphic has one material: the base material takes the first slot of each piece, the body the second of the
    // body's, which is its only one here.
    ApplyMaterial(applyBaseMaterial, materials.baseMaterial);
    if (applyBodyMaterial) {
        applyBodyMaterial->SetMaterial(materials.bodyMaterial);
    }
}

namespace IdolUtils {

void InstatiateIdolWithRankUnseen(const ItemConfig& item, Node& root, bool unseen, const MenuSetup& menuSetup,
                                  const std::string& assetBundleGroup) {
    // The first flag is the item's state and the second turns the unseen handling on, so a seen
    // item also gets its icon colour and model set here.
    InstantiateForItem(item, root, menuSetup.idolWithRankBlueprint.Get(), assetBundleGroup, unseen, true);
}

IdolModelWithRank* InstantiateIdolWithRank(const ItemConfig& itemConfig, Node& root, const Node* plateTemplate,
                                           const std::string& assetBundleGroup) {
    // With the unseen handling off, the icon colour stays as designed and the model is dressed
    // once, as seen.
    return InstantiateForItem(itemConfig, root, plateTemplate, assetBundleGroup, false, false);
}

IdolModelWithRank* InstantiateIdolWithRank(const ItemConfig& itemConfig, Node& root, const MenuSetup& menuSetup,
                                           const std::string& assetBundleGroup) {
    return InstantiateIdolWithRank(itemConfig, root, menuSetup.idolWithRankBlueprint.Get(), assetBundleGroup);
}

IdolModelWithRank* InstantiateIdolWithRankOffset(const ItemConfig& itemConfig, Node& root, const MenuSetup& menuSetup,
                                                 const std::string& assetBundleGroup) {
    // Differs from the plain variant only in the plate template.
    return InstantiateIdolWithRank(itemConfig, root, menuSetup.offsetIdolWithRankBlueprint.Get(), assetBundleGroup);
}

IdolModelWithRank* InstantiateIdolWithRank(const Item& itemAsset, Node& root, int rank, Rarity rarity,
                                           const Node* plateTemplate, const std::string& assetBundleGroup,
                                           bool hideRarityIcon, bool hideRank) {
    IdolModelWithRank* plate = MakePlate(plateTemplate, root);
    if (plate == nullptr) {
        return nullptr;
    }
    plate->rank->SetText(std::to_string(rank));
    // The rank text is written even when its group is hidden, so showing the group later needs no
    // new text.
    plate->rankGroup->SetActive(!hideRank);
    PlaceModel(*plate, &itemAsset, assetBundleGroup, [&](Node& model) {
        if (auto* idolModel = model.GetComponent<IdolModel>()) {
            // A bare asset comes without a config to read a slot from, so the Right side is used:
            // Epic gives epicRightMaterial.
            idolModel->Setup(rarity, IdolSlot::Right, false);
        }
        if (auto* random = model.GetComponent<IdolModelRandom>(); random != nullptr && random->rarityIcon) {
            random->rarityIcon->SetActive(!hideRarityIcon);
        }
    });
    return plate;
}

IdolModelWithRank* InstantiateIdolWithRank(const Item& itemAsset, Node& root, int rank, Rarity rarity,
                                           bool hideRarityIcon, bool hideRank, const MenuSetup& menuSetup,
                                           const std::string& assetBundleGroup) {
    // The hide flags stand before the menu setup in this overload but come last in the one called,
    // so the order changes here.
    return InstantiateIdolWithRank(itemAsset, root, rank, rarity, menuSetup.idolWithRankBlueprint.Get(),
                                   assetBundleGroup, hideRarityIcon, hideRank);
}

void PositionIdol(Node& container, float scale, float xOffset, float yOffset) {
    // Applies to an empty container too, so a plate added later is scaled as well.
    container.SetLocalScale(Vector3(scale, scale, scale));
    if (container.ChildCount() == 0) {
        return;
    }
    // Moves only the first child, which is the plate when the container is a root filled by the
    // functions above; a child without a rect keeps its place.
    if (RectTransform* rect = container.GetChild(0).FindRect()) {
        rect->SetPivot(Vector2(0, 1));
        rect->SetAnchoredPosition(Vector2(xOffset, yOffset));
    }
}

}  // namespace IdolUtils

}  // namespace grix
