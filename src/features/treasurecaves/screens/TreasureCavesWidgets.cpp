/*
 * Builds the urn display and the status line of the cave screens. TreasureCavesSetup maps a rarity
 * and a size to an urn blueprint, and TreasureCavesUrnWithItem puts that art under its root with
 * optional hit points and an optional item amount. TreasureCavesStatusText picks one of three
 * localized sentences from the wins and the score. Its icon comes from
 * TreasureCavesTexts::IconTag, which turns an item into text.
 */
#include "features/treasurecaves/screens/TreasureCavesWidgets.h"

#include "base/Archive.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"

namespace grix {

// The urn art

const Node* TreasureCavesSetup::UrnTrio::GetUrn(UrnSize size) const {
    switch (size) {
        case UrnSize::Small:
            return small.Get();
        case UrnSize::Medium:
            return medium.Get();
        case UrnSize::Large:
            return large.Get();
    }
    // Reached when the value matches none of the sizes above; Setup then shows no art.
    return nullptr;
}

void TreasureCavesSetup::UrnTrio::Describe(Archive& archive) {
    GRIX_FIELDS(archive, small, medium, large);
}

const Node* TreasureCavesSetup::GetUrn(Rarity rarity, UrnSize size) const {
    switch (rarity) {
        case Rarity::Mythical:
            return mythicalUrns.GetUrn(size);
        case Rarity::Legendary:
            return legendaryUrns.GetUrn(size);
        case Rarity::Epic:
            return epicUrns.GetUrn(size);
        // Every rarity not named above falls back to the rare urns, so a rarity without a case of
        // its own still gets art.
        default:
            return rareUrns.GetUrn(size);
    }
}

void TreasureCavesSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rareUrns, epicUrns, legendaryUrns, mythicalUrns);
}

// One urn

void TreasureCavesUrnWithItem::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, hpGroup, itemGroup, hpAmount, itemAmount, itemIcon, urnRoot, setup);
}

// Empties the container first, so it holds one urn at most, and stays empty if the blueprint
// yields none; the caller must then expect null. The urn lives under the container, so a later
// call with the same container destroys it and the old pointer must not be used again. No hit
// points are passed, which hides that group.
TreasureCavesUrnWithItem* TreasureCavesUrnWithItem::Instantiate(const Node* blueprint, Rarity rarity, UrnSize size,
                                                                const ItemConfig* scoreItem, std::optional<int> amount,
                                                                Node& container, const MenuSetup& menuSetup,
                                                                const std::string& assetBundleGroup) {
    RenderUtil::DestroyChildren(&container);
    auto* urn = RenderUtil::InstantiateBlueprint<TreasureCavesUrnWithItem>(blueprint, &container);
    if (urn != nullptr) {
        urn->Setup(rarity, size, std::nullopt, scoreItem, amount, menuSetup, assetBundleGroup);
    }
    return urn;
}

void TreasureCavesUrnWithItem::Setup(Rarity rarity, UrnSize size, std::optional<int> hitPoints,
                                     const ItemConfig* scoreItem, std::optional<int> amount,
                                     const MenuSetup& /*menuSetup*/, const std::string& /*assetBundleGroup*/) {
    // The art stays while the urn keeps its rarity and size: the screens set their urns up at every refresh.
    if (const Node* art = setup.GetUrn(rarity, size); art != shownArt || art == nullptr) {
        RenderUtil::DestroyChildren(urnRoot.Get());
        shownArt = nullptr;
        if (art != nullptr) {
            if (Node* made = RenderUtil::InstantiateBlueprint(art, urnRoot.Get())) {
                made->SetActive(true);
                // Recorded only once the instance exists. After a failed attempt shownArt stays
                // null, and the next Setup tries again.
                shownArt = art;
            }
        }
    }
    // Presence decides, not the value: 0 hit points still show as "0", while an absent value hides
    // the group. The amount below follows the same rule.
    hpGroup->SetActive(hitPoints.has_value());
    if (hitPoints) {
        hpAmount->SetText(std::to_string(*hitPoints));
    }
    itemGroup->SetActive(amount.has_value());
    if (amount) {
        itemAmount->SetText(std::to_string(*amount));
        // Without a score item or its visuals the sprite is set to null, so an icon from an
        // earlier Setup does not linger beside the new amount.
        const Item* visuals = scoreItem != nullptr ? scoreItem->ToItemVisuals().visuals : nullptr;
        itemIcon->SetSprite(visuals != nullptr ? visuals->icon.Get() : nullptr);
    }
}

// The status line

void TreasureCavesStatusText::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, label);
}

std::string TreasureCavesStatusText::GetText(int currentWins, int winsNeeded, bool targetReached,
                                             int scoreNeeded) const {
    StringReplaceParameters parameters;
    // Must be tested before the plain targetReached case, which would otherwise take this one and
    // announce 0 wins to go.
    if (targetReached && currentWins == winsNeeded) {
        return LocalizationUtil::GetString("term:treasure_caves/treasure_caves_post_status_all_reached");
    }
    if (targetReached) {
        // With 3 wins of 5 the number is 2. The score is left out here, as its target is already
        // met.
        parameters.AddParameter("number", winsNeeded - currentWins);
        return LocalizationUtil::GetString("term:treasure_caves/treasure_caves_post_status_score_goal_reached",
                                           parameters);
    }
    parameters.AddParameter("amount", scoreNeeded);
    parameters.AddParameter("currency_icon", TreasureCavesTexts::IconTag(scoreItem));
    parameters.AddParameter("times", winsNeeded - currentWins);
    return LocalizationUtil::GetString("term:treasure_caves/treasure_caves_post_status_get_more", parameters);
}

void TreasureCavesStatusText::ShowText(int currentWins, int winsNeeded, bool targetReached, int scoreNeeded) {
    if (label) {
        label->SetText(GetText(currentWins, winsNeeded, targetReached, scoreNeeded));
    }
    // Activates the node even without a label; the text is set first, so the line does not appear
    // with an old sentence.
    GetNode().SetActive(true);
}

void TreasureCavesStatusText::Hide() {
    GetNode().SetActive(false);
}

// Gives the text that stands for an item inside a sentence. An icon path such as "emoji:gem"
// yields "gem", the part after the prefix; any other path, or missing visuals, yields the display
// name, and a null item an empty string.
std::string TreasureCavesTexts::IconTag(const ItemConfig* item) {
    if (item == nullptr) {
        return {};
    }
    const Item* visuals = item->ToItemVisuals().visuals;
    constexpr std::string_view kGlyph = "emoji:";
    if (visuals != nullptr && visuals->icon.Path().starts_with(kGlyph)) {
        return visuals->icon.Path().substr(kGlyph.size());
    }
    return item->GetDisplayName();
}

}  // namespace grix
