/*
 * Small components that change how a tile looks: rarity frames, rank stars, colour grading
 * materials, and lookups from an id to a material or sprite. The frame and star components work on
 * child nodes, the first by replacing them and the second by switching them on and off. The
 * grading components pass their images to shared helpers along with a material or the menu setup,
 * so menuSetup must be set before they show anything.
 */
#include "ui/widgets/items/ItemLooks.h"

#include <string>

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/animation/Animator.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {

// Rarity frames

void RarityFrame::Describe(Archive& archive) {
    GRIX_FIELDS(archive, commonFrame, rareFrame, epicFrame, legendaryFrame, mythicalFrame);
}

const Node* RarityFrame::GetFrameForRarity(Rarity rarity) const {
    switch (rarity) {
        case Rarity::Rare:
            return rareFrame.Get();
        case Rarity::Epic:
            return epicFrame.Get();
        case Rarity::Legendary:
            return legendaryFrame.Get();
        case Rarity::Mythical:
            return mythicalFrame.Get();
        // Common, and any value without a case of its own, gets the common frame.
        default:
            return commonFrame.Get();
    }
}

void RarityFrame::UpdateRarity(Rarity rarity) {
    // Everything under this node is removed, so it should hold nothing but the frame.
    RenderUtil::DestroyChildren(&GetNode(), true);
    RenderUtil::InstantiateBlueprint(GetFrameForRarity(rarity), &GetNode());
}

// Rank stars

void RankView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rankStarsGroup);
}

void RankView::SetRank(int rank) {
    ShowStars(rank, false);
}

void RankView::RankUp(int rank) {
    ShowStars(rank, true);
}

void RankView::ShowStars(int rank, bool animateNew) {
    const std::vector<Node*> stars = rankStarsGroup->Children();
    for (int index = 0; index < static_cast<int>(stars.size()); ++index) {
        Node& star = *stars[static_cast<std::size_t>(index)];
        // Ranks count from zero: rank 0 shows one star, rank 2 shows three, and -1 shows none.
        const bool shown = index <= rank;
        star.SetActive(shown);
        engine::Animator* animator = star.GetComponent<engine::Animator>();
        if (animator == nullptr || !animator->IsActiveAndEnabled()) {
            continue;
        }
        animator->SetBool("Visible", shown);
        // Just the stars gained since the last call play their entrance. Going from rank 1 to 3
        // triggers indexes 2 and 3, while 0 and 1 simply stay visible.
        if (animateNew && shown && index > oldRank) {
            animator->SetTrigger("Show");
        }
    }
    // Set after the loop, which compares against the old value. SetRank stores it too, so a later
    // RankUp animates from the rank on screen.
    oldRank = rank;
}

// Colour grading

void RarityLutImages::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lutImages, useBrightOption);
}

void RarityLutImages::Show(Rarity rarity) {
    UIUtils::RarityLUT(lutImages, rarity, *menuSetup, useBrightOption);
}

void SpellSlotLutImages::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lutImages);
}

void SpellSlotLutImages::Show(SpellSlotType spellSlot) {
    UIUtils::SpellSlotLUT(lutImages, spellSlot, *menuSetup);
}

void SpellSlotLutImages::ShowInventory() {
    // The inventory has no slot type to grade by, so the epic rarity material is used throughout.
    UIUtils::LutImages(lutImages, menuSetup->GetRarityMaterial(Rarity::Epic, false));
}

// Collections

void MaterialCollection::IdToSprite::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, material);
}

void MaterialCollection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, materials);
}

std::shared_ptr<engine::Material> MaterialCollection::Get(const std::string& id) const {
    for (const IdToSprite& entry : materials) {
        // With duplicate ids the first entry wins.
        if (entry.id == id) {
            return entry.material;
        }
    }
    GrixLogger::LogWarning("[MaterialCollection] Material not found for id: " + id + " in " + Name());
    return nullptr;
}

std::string MaterialCollection::GetIdAt(int index) const {
    // An index out of range, such as -1 or count(), gives an empty string.
    return index >= 0 && index < count() ? materials[static_cast<std::size_t>(index)].id : std::string();
}

void SpriteCollection::IdToSprite::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, sprite);
}

void SpriteCollection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sprites);
}

const engine::Sprite* SpriteCollection::Get(const std::string& id, const std::string& defaultId) const {
    // Returns the entry and not its sprite, so that an id listed with no sprite still counts as
    // found and causes neither a warning nor a fallback.
    const auto find = [this](const std::string& wanted) -> const IdToSprite* {
        for (const IdToSprite& entry : sprites) {
            if (entry.id == wanted) {
                return &entry;
            }
        }
        return nullptr;
    };
    if (const IdToSprite* entry = find(id)) {
        return entry->sprite;
    }
    // Logged even when the default then supplies a sprite, so a missing id can still be noticed.
    GrixLogger::LogWarning("[SpriteCollection] Sprite not found for id: " + id + " in " + Name());
    if (defaultId.empty()) {
        return nullptr;
    }
    const IdToSprite* fallback = find(defaultId);
    return fallback != nullptr ? fallback->sprite : nullptr;
}

// Small pieces

void IconAmount::Describe(Archive& archive) {
    GRIX_FIELDS(archive, icon, amount);
}

void IconAmount::Show(const engine::Sprite* sprite, int value) {
    // Without a sprite the icon keeps the picture it has, and just the number changes.
    if (sprite != nullptr) {
        icon->SetSprite(sprite);
    }
    amount->SetText(std::to_string(value));
}

void RuneHolder::Describe(Archive& archive) {
    GRIX_FIELDS(archive, button, symbol, hole, tutorialHighlight);
}

}  // namespace grix
