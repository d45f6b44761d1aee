#pragma once

#include <optional>
#include <vector>

#include "base/OrderedMap.h"
#include "content/heroes/HeroStatsData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/collection/StatsWithContributions.h"

namespace grix {

class MenuSetup;
class MenuSystems;
class StatDetailsTooltip;
class StatsText;
class UserProgressionData;
struct Universe;

/// One row of the hero's stats panel: which stat, and where it is written.
struct HeroStatText {
    HeroStatsData::HeroStat heroStat = HeroStatsData::HeroStat::Hp;
    Ref<StatsText> heroStatText;

    void Describe(Archive& archive);
};

/// The hero's stats, one row each, marked where boosts raise them; a row's details button opens its breakdown, and
/// on request the gain or loss of each stat that changed rises from its value.
class HeroStatsPanel : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, MenuSystems& menuSystems, const UserProgressionData& userProgressionData,
              const Universe& universe);
    void ShowHeroStats(const StatsWithContributions& stats);
    /// With a popup for each stat that changed since the stats shown before.
    void ShowHeroStatsWithDiffAgainstCurrent(const StatsWithContributions& stats, Node& effectRoot,
                                             const Node& positiveTextBlueprint, const Node& negativeTextBlueprint);
    void Show(const StatsWithContributions& stats, const OrderedMap<HeroStatsData::HeroStat, int>* changedStats,
              Node& effectRoot, const Node& positiveTextBlueprint, const Node& negativeTextBlueprint);
    void ShowStatDetailsTooltip(HeroStatsData::HeroStat heroStat);

    std::vector<HeroStatText> heroStatTexts;

protected:
    /// The breakdown that a row opened goes with the panel's screen.
    void OnDisable() override;

private:
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    const UserProgressionData* userProgressionData = nullptr;
    const Universe* universe = nullptr;
    std::optional<StatsWithContributions> statsWithContribution;
    Ref<StatDetailsTooltip> shownDetails;
};

}  // namespace grix
