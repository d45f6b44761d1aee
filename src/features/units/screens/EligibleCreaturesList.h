#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class UnitCard;
class UserProgressionData;
struct ItemConfig;
struct MenuReference;
struct UnitTypeConfig;

/// One unit of an eligible-creatures list: its card, marked when it still needs a higher rank or ability level.
class EligibleCreatureElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const UnitTypeConfig* unitType, bool isValidRank, bool isValidLevel,
               const std::vector<const UnitTypeConfig*>& sortedUnitsForNavigation,
               const UserProgressionData& userProgressionData, const GameConfig& gameConfig, const MenuSetup& menuSetup,
               MenuSystems& menuSystems, const std::string& assetBundleGroup);
    /// Without marks.
    void Setup(const UnitTypeConfig* unitType, const std::vector<const UnitTypeConfig*>& sortedUnitsForNavigation,
               const UserProgressionData& userProgressionData, const GameConfig& gameConfig, const MenuSetup& menuSetup,
               MenuSystems& menuSystems, const std::string& assetBundleGroup);
    /// Opens the unit's profile over the current screens, with the listed units to page through.
    void OnClicked();
    void Clear();

    const UnitTypeConfig* GetUnit() const { return unitTypeConfig; }

    OptionalRef<Node> unitCardBlueprint;
    Ref<Node> unitCardRoot;
    OptionalRef<Node> notAvailableGroup;
    OptionalRef<Node> rankUpGroup;
    OptionalRef<Node> levelUpGroup;
    std::function<void()> onClick;

protected:
    void OnDestroy() override { Clear(); }

private:
    UnitCard* unitCard = nullptr;
    MenuSystems* menuSystems = nullptr;
    const UnitTypeConfig* unitTypeConfig = nullptr;
    std::vector<const UnitTypeConfig*> sortedUnitsForNavigation;
    std::string assetBundleGroup;
};

/// The units that can use one item, one card each; the item card's eligible-creatures tab and store elements show
/// it. Which units are eligible is the finder's decision.
class EligibleCreaturesList : public Component {
public:
    static constexpr const char* kAssetBundleGroup = "unit-item-card";

    void Describe(Archive& archive) override;

    void Init(const UserProgressionData& userProgressionData, const GameConfig& gameConfig, const MenuSetup& menuSetup,
              MenuSystems& menuSystems);
    void Init(const MenuReference& menuReference);
    void Show(const ItemConfig* item);
    /// Lets every element go and hides the list.
    void Clear();
    int GetNumberOfCreatures() const { return shown; }
    const std::vector<EligibleCreatureElement*>& Elements() const { return elements; }

    Ref<Node> dynamicList;
    Ref<EligibleCreatureElement> elementBlueprint;

private:
    const UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    /// Made once and reused; the first `shown` are in use.
    std::vector<EligibleCreatureElement*> elements;
    int shown = 0;
};

}  // namespace grix
