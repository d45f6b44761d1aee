#pragma once

#include <optional>
#include <string>

#include "base/Enum.h"
#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class MenuSetup;
struct ItemConfig;

namespace engine {
class Label;
class UiImage;
}  // namespace engine

/// The urn art of the caves by rarity and size: an uncommon or common cave gets the rare urns.
struct TreasureCavesSetup {
    GRIX_NESTED_ENUM(UrnSize, Small = 0, Medium = 1, Large = 2);

    /// The small, medium and large urn of one rarity.
    struct UrnTrio {
        Ref<Node> small;
        Ref<Node> medium;
        Ref<Node> large;

        /// None for a size that is none of the three.
        const Node* GetUrn(UrnSize size) const;
        void Describe(Archive& archive);
    };

    UrnTrio rareUrns;
    UrnTrio epicUrns;
    UrnTrio legendaryUrns;
    UrnTrio mythicalUrns;

    const Node* GetUrn(Rarity rarity, UrnSize size) const;
    void Describe(Archive& archive);
};

/// An urn of a cave's rarity and size, labelled with a score item and its amount when it has one, and with hit points
/// when it has them. Its template carries the urn art of every rarity and size.
class TreasureCavesUrnWithItem : public Component {
public:
    using UrnSize = TreasureCavesSetup::UrnSize;

    void Describe(Archive& archive) override;

    /// Replaces the children of `container` by a new urn made from `blueprint`, labelled with the amount when one is
    /// given; null without a blueprint.
    static TreasureCavesUrnWithItem* Instantiate(const Node* blueprint, Rarity rarity, UrnSize size,
                                                 const ItemConfig* scoreItem, std::optional<int> amount,
                                                 Node& container, const MenuSetup& menuSetup,
                                                 const std::string& assetBundleGroup);
    void Setup(Rarity rarity, UrnSize size, std::optional<int> hitPoints, const ItemConfig* scoreItem,
               std::optional<int> amount, const MenuSetup& menuSetup, const std::string& assetBundleGroup);

    Ref<Node> hpGroup;
    Ref<Node> itemGroup;
    Ref<engine::Label> hpAmount;
    Ref<engine::Label> itemAmount;
    Ref<engine::UiImage> itemIcon;
    Ref<Node> urnRoot;
    TreasureCavesSetup setup;

private:
    /// The art under `urnRoot`, made by the last set-up.
    const Node* shownArt = nullptr;
};

/// The one line under a cave's fight: the wins still needed, or the score still missing.
class TreasureCavesStatusText : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const ItemConfig* newScoreItem) { scoreItem = newScoreItem; }
    /// Writes the line into the label and shows the widget.
    void ShowText(int currentWins, int winsNeeded, bool targetReached, int scoreNeeded);
    void Hide();
    /// The line itself, as `ShowText` writes it.
    std::string GetText(int currentWins, int winsNeeded, bool targetReached, int scoreNeeded) const;

    OptionalRef<engine::Label> label;

private:
    const ItemConfig* scoreItem = nullptr;
};

namespace TreasureCavesTexts {

/// The inline icon of an item: the picture of an item drawn as a glyph, else its name.
std::string IconTag(const ItemConfig* item);

}  // namespace TreasureCavesTexts

}  // namespace grix
