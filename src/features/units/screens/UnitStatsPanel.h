#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/units/UnitEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/collection/StatsWithContributions.h"

namespace grix {

class FtueProgression;
class MenuSetup;
class MenuSystems;
class StatDetailsTooltip;
class StatsText;
struct UnitConfig;

/// One row of the unit stat panel: the stat it shows and its parts.
struct UnitStatsPanelRow {
    UnitStatType statType = UnitStatType::Strength;
    Ref<StatsText> statsText;

    void Describe(Archive& archive);
};

/// The stats of a unit on its profile. A refresh of the same unit counts the changed stats up; another unit's are
/// written at once. A stat that needs an introduction shows once it passes its threshold, and is revealed once.
class UnitStatsPanel : public Component {
public:
    static constexpr float kCountUpDelay = 0.4f;
    static constexpr float kCountUpSeconds = 1;
    static constexpr float kChangedColorSeconds = 2;

    void Describe(Archive& archive) override;

    /// Makes each row's details button open the stat tooltip.
    void Init(FtueProgression& ftue, const MenuSetup& setup, MenuSystems& systems);
    void ShowUnitStats(const StatsWithContributions& stats, const UnitConfig& unit);

    std::vector<UnitStatsPanelRow> rows;

protected:
    /// The breakdown that a row opened goes with the panel's screen.
    void OnDisable() override;

private:
    engine::Routine AnimateStatIncrease(Ref<StatsText> text, int from, int to, bool buffed, DisplayableStat info);
    void ShowDetails(UnitStatType statType);

    FtueProgression* ftueProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::string shownUnitId;
    std::optional<StatsWithContributions> shownStats;
    Ref<StatDetailsTooltip> shownDetails;
};

}  // namespace grix
