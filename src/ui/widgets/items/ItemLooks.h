#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "content/ZTContentAsset.h"
#include "content/items/ItemType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Button;
class Label;
class Material;
class Sprite;
class UiImage;
}  // namespace grix::engine

namespace grix {

class MenuSetup;

/// One frame template per rarity, made on demand under its own node (the unit draft screens).
class RarityFrame : public Component {
public:
    void Describe(Archive& archive) override;

    /// Poor, Common and Uncommon share the common frame.
    const Node* GetFrameForRarity(Rarity rarity) const;
    /// Replaces the frame under this node.
    void UpdateRarity(Rarity rarity);

    Ref<Node> commonFrame;
    Ref<Node> rareFrame;
    Ref<Node> epicFrame;
    Ref<Node> legendaryFrame;
    Ref<Node> mythicalFrame;
};

/// A row of rank stars, each with an animator; rank 0 shows one star.
class RankView : public Component {
public:
    void Describe(Archive& archive) override;

    void SetRank(int rank);
    /// As SetRank, and the stars gained since the last rank play their show animation.
    void RankUp(int rank);

    /// Its children are the stars, in order.
    Ref<Node> rankStarsGroup;

private:
    void ShowStars(int rank, bool animateNew);

    int oldRank = 0;
};

/// Gives images the colour grading of a rarity (idol panels).
class RarityLutImages : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& setup) { menuSetup = &setup; }
    void Show(Rarity rarity);

    std::vector<Ref<engine::UiImage>> lutImages;
    bool useBrightOption = false;

private:
    const MenuSetup* menuSetup = nullptr;
};

/// Gives images the colour grading of a hero-spell slot (spell slot panels), or that of the inventory.
class SpellSlotLutImages : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& setup) { menuSetup = &setup; }
    void Show(SpellSlotType spellSlot);
    void ShowInventory();

    std::vector<Ref<engine::UiImage>> lutImages;

private:
    const MenuSetup* menuSetup = nullptr;
};

/// Materials by id, as designed (the border colours of quests).
struct MaterialCollection : ZTContentAsset {
    struct IdToSprite {
        std::string id;
        std::shared_ptr<engine::Material> material;

        void Describe(Archive& archive);
    };

    std::vector<IdToSprite> materials;

    int count() const { return static_cast<int>(materials.size()); }
    /// That of the first entry with the id; none, with a warning, without one.
    std::shared_ptr<engine::Material> Get(const std::string& id) const;
    /// The id at that place; empty past the end.
    std::string GetIdAt(int index) const;

    void Describe(Archive& archive) override;
};

/// Sprites by id, as designed (the icons of quest objectives).
struct SpriteCollection : ZTContentAsset {
    struct IdToSprite {
        std::string id;
        const engine::Sprite* sprite = nullptr;

        void Describe(Archive& archive);
    };

    std::vector<IdToSprite> sprites;

    /// That of the first entry with `id`; without one a warning, then that of `defaultId` when it is not empty.
    const engine::Sprite* Get(const std::string& id, const std::string& defaultId) const;

    void Describe(Archive& archive) override;
};

/// A sprite with a number.
class IconAmount : public Component {
public:
    void Describe(Archive& archive) override;

    /// Keeps the sprite it has when given none.
    void Show(const engine::Sprite* sprite, int amount);

    Ref<engine::UiImage> icon;
    Ref<engine::Label> amount;
};

/// The designed parts of one rune slot of the unit profile.
class RuneHolder : public Component {
public:
    void Describe(Archive& archive) override;

    /// Opens the slot's gem card.
    Ref<engine::Button> button;
    Ref<engine::UiImage> symbol;
    /// Receives the gem's model.
    Ref<Node> hole;
    Ref<Node> tutorialHighlight;
};

}  // namespace grix
