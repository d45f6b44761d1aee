#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class MenuSetup;
class MenuUnitView;
class UnitCardLock;
struct UnitTypeConfig;

/// A light card that shows a unit not yet owned inside its crystal, on the plate of its first rank: what a league,
/// a tier or a season lets the player discover.
class UnitCardDiscoverable : public Component {
public:
    /// The scale of the unit group of the small cards of a row of discoverable units.
    static constexpr float kSmallUnitsScale = 35;
    static constexpr float kSmallFontSize = 30;

    void Describe(Archive& archive) override;

    /// Always shows the unit as not owned.
    void Init(const UnitTypeConfig* unit, const std::string& assetBundleGroup, const MenuSetup& menuSetup,
              bool showHeader, bool smallUnits);
    /// Tints every mesh of the model, inactive ones too.
    void ColorUnit(const Color& color);

    const UnitTypeConfig* GetUnit() const { return unit; }
    UnitCardLock* GetLock() const { return unitCardLock.Get(); }

    /// Loads the model and holds its root.
    Ref<MenuUnitView> unitView;
    Ref<Node> unitGroup;
    OptionalRef<engine::Label> nameText;
    OptionalRef<engine::UiImage> basePlateLeft;
    OptionalRef<engine::UiImage> basePlateRight;
    OptionalRef<Node> basePlateLocator;
    std::vector<Ref<engine::UiImage>> ornaments;
    OptionalRef<Node> basePlateHeightOffset;
    OptionalRef<Node> unitLockedRoot;
    float unitModelScale = 1;

protected:
    void OnEnable() override;

private:
    void OnModelLoaded();

    const UnitTypeConfig* unit = nullptr;
    const MenuSetup* menuSetup = nullptr;
    OptionalRef<UnitCardLock> unitCardLock;
};

}  // namespace grix
