#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class MenuSetup;
struct UnitType;

/// Shows one unit in a developer scene as the menus show it: its unit card, and its bare model in its menu pose, for
/// looking at a unit without opening the collection. A developer flips `refresh` after changing the unit or the
/// switches, and `clearPool` to start the effects from an empty pool.
class DevUnitViewer : public Component {
public:
    ~DevUnitViewer() override;

    void Describe(Archive& archive) override;

    /// Empties both roots and builds again what the switches ask for.
    void Refresh();

    /// The unit to show.
    const UnitType* unitType = nullptr;
    /// One-shot switches, cleared on the frame that acts on them.
    bool refresh = false;
    bool clearPool = false;
    bool useUnitCard = true;
    bool useJustUnit = false;
    OptionalRef<Node> justUnitRoot;
    OptionalRef<Node> unitCardRoot;
    /// The unit card copied under `unitCardRoot`.
    Ref<Node> unitCardBlueprint;
    /// The menu look a unit card needs; the running client's when the scene sets none.
    const MenuSetup* menuSetup = nullptr;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void ShowUnitCard();
    void ShowJustUnit();
    void OnModelLoaded(Node* blueprint, int load);
    const MenuSetup* GetMenuSetup();

    /// The number of the latest model load: an earlier one that arrives late is dropped.
    int modelLoads = 0;
    std::string assetBundleGroup = "DevUnitViewer";
};

}  // namespace grix
