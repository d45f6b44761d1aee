#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/units/screens/UnitCard.h"

namespace grix {

class GameConfig;
class MenuSetup;
class UnitCardBg;
class UserProgressionData;

/// A cell of the collection's long lists, which lives as long as the collection and holds a unit card only while it
/// is scrolled into sight: the card comes from the pool of cards, and its model's bundle group is let go of when the
/// cell leaves the view. Under the card stands the joined background of the owned units around it.
class UnitCardCollectionContainer : public Component {
public:
    using UnitClicked = std::function<void(UnitCard*)>;

    static constexpr const char* kAssetGroupPrefix = "collection_";

    void Describe(Archive& archive) override;

    void Init(UserProgressionData& userProgressionData, const GameConfig& gameConfig, const MenuSetup& menuSetup,
              const UnitCardConfig& unitCardConfig);
    /// From the cell's culling; a change only.
    void OnSetVisible(bool visible);
    /// For the next card that the cell takes.
    void SetUnitClickedListener(UnitClicked handler) { onUnitClicked = std::move(handler); }
    /// Gives the card back and unloads the model's group.
    void Release();
    void UpdateAnimationState();

    UnitCard* GetUnitCard() const { return unitCard.Get(); }
    UnitCardBg* GetBackground() const { return unitCardBg.Get(); }
    bool IsVisible() const { return visible; }
    const UnitCardConfig& GetConfig() const { return unitCardConfig; }

    Ref<Node> unitCardRoot;
    Ref<Node> unitCardBackgroundRoot;

private:
    /// The rectangle of the list that the cell is culled by, whose mask cuts the card; null outside a list.
    engine::RectTransform* ListArea() const;
    void GiveBackCard();

    UnitCardConfig unitCardConfig;
    OptionalRef<UnitCardBg> unitCardBg;
    OptionalRef<UnitCard> unitCard;
    /// The card given back last, which the cell asks the pool for first: it shows this unit already.
    OptionalRef<UnitCard> lastCard;
    UnitClicked onUnitClicked;
    const MenuSetup* menuSetup = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    bool visible = false;
};

/// The collection's cells by unit id, made once from the menu setup's cell template and moved where a fill wants
/// them, so that refilling the collection makes no cell again.
class UnitCardCollectionContainerCache {
public:
    explicit UnitCardCollectionContainerCache(const MenuSetup& menuSetup) : menuSetup(&menuSetup) {}

    /// The unit's cell, under `parent` at `siblingIndex`; a new one goes last.
    UnitCardCollectionContainer* GetContainer(const std::string& unitId, Node& parent, int siblingIndex,
                                              UnitCardCollectionContainer::UnitClicked onUnitClicked);
    UnitCardCollectionContainer* GetContainer(const std::string& unitId) const;
    /// Every cell gives its card back; the cells stay.
    void ReleaseData();
    /// Destroys the cells of units that the content no longer has.
    void DropUnitsGoneFrom(const GameConfig& gameConfig);
    const std::map<std::string, Ref<UnitCardCollectionContainer>>& Containers() const { return containers; }

private:
    const MenuSetup* menuSetup;
    std::map<std::string, Ref<UnitCardCollectionContainer>> containers;
};

}  // namespace grix
