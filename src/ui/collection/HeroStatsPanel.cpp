/*
 * Writes a set of hero stats into the panel's text rows and ties each row's details button to a
 * breakdown of that stat. Init stores the menu objects and subscribes the buttons; until it has
 * run, new stats are kept but not written. The last stats passed in stay as the panel's own copy,
 * which feeds the breakdown and is the old side of the next comparison, so a comparison has to be
 * made before the new stats are stored.
 */
#include "ui/collection/HeroStatsPanel.h"

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "ui/collection/StatDetailsTooltip.h"
#include "ui/collection/StatWidgets.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsStats.h"

namespace grix {

void HeroStatText::Describe(Archive& archive) {
    GRIX_FIELDS(archive, heroStat, heroStatText);
}

void HeroStatsPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, heroStatTexts);
}

void HeroStatsPanel::Init(const MenuSetup& newMenuSetup, MenuSystems& newMenuSystems,
                          const UserProgressionData& newUserProgressionData, const Universe& newUniverse) {
    menuSetup = &newMenuSetup;
    menuSystems = &newMenuSystems;
    userProgressionData = &newUserProgressionData;
    universe = &newUniverse;
    for (const HeroStatText& row : heroStatTexts) {
        if (engine::Button* details = row.heroStatText->detailsButton.Get()) {
            // The handler captures the stat by value and looks its numbers up when tapped, so it
            // shows the latest stats rather than those at Init.
            const HeroStatsData::HeroStat stat = row.heroStat;
            details->onClick.Subscribe(this, [this, stat] { ShowStatDetailsTooltip(stat); });
        }
    }
}

void HeroStatsPanel::ShowStatDetailsTooltip(HeroStatsData::HeroStat heroStat) {
    const StatWithContributions* stat = statsWithContribution ? statsWithContribution->GetStat(heroStat) : nullptr;
    StatDetailsTooltip* tooltip = menuSystems != nullptr ? menuSystems->GetStatDetailsTooltip() : nullptr;
    if (stat != nullptr && tooltip != nullptr) {
        tooltip->Show(*stat);
        shownDetails = tooltip;
    }
}

void HeroStatsPanel::OnDisable() {
    // The tooltip may have been closed by other means since this panel opened it, so it is closed
    // here only while still open.
    if (shownDetails && shownDetails->IsOpen()) {
        shownDetails->Close();
    }
    shownDetails = nullptr;
}

void HeroStatsPanel::ShowHeroStats(const StatsWithContributions& stats) {
    // Stored before the setup check, so that stats given before Init still count as the old side
    // of a later comparison.
    statsWithContribution = stats;
    if (menuSetup == nullptr) {
        return;
    }
    for (const HeroStatText& row : heroStatTexts) {
        const StatWithContributions* stat = stats.GetStat(row.heroStat);
        if (stat == nullptr || !stat->statInfo) {
            continue;
        }
        StatsText& text = *row.heroStatText;
        // The flag before `false` marks a raised stat: 120 with buffs against 100 without gives
        // true, 100 against 100 gives false.
        UIUtils::SetBuffedStatText(text.text.Get(), text.bonusText.Get(), stat->valueWithBuffs, 0,
                                   stat->valueWithBuffs - stat->valueWithoutBuffs > 0, false, *menuSetup,
                                   *stat->statInfo);
    }
}

void HeroStatsPanel::ShowHeroStatsWithDiffAgainstCurrent(const StatsWithContributions& stats, Node& effectRoot,
                                                         const Node& positiveTextBlueprint,
                                                         const Node& negativeTextBlueprint) {
    // Show replaces the stored stats, so the differences are taken first; afterwards both sides
    // would be equal and no popup would rise.
    const OrderedMap<HeroStatsData::HeroStat, int> changed =
        StatsWithContributions::GetChangedHeroStats(statsWithContribution ? &*statsWithContribution : nullptr, stats);
    Show(stats, &changed, effectRoot, positiveTextBlueprint, negativeTextBlueprint);
}

void HeroStatsPanel::Show(const StatsWithContributions& stats,
                          const OrderedMap<HeroStatsData::HeroStat, int>* changedStats, Node& effectRoot,
                          const Node& positiveTextBlueprint, const Node& negativeTextBlueprint) {
    ShowHeroStats(stats);
    if (changedStats == nullptr) {
        return;
    }
    for (const HeroStatText& row : heroStatTexts) {
        const auto found = changedStats->find(row.heroStat);
        // The map also holds stats that did not change, with the value 0.
        if (found == changedStats->end() || found->second == 0) {
            continue;
        }
        const int change = found->second;
        // Zero is ruled out above, so below 1 means a loss: -5 takes the negative blueprint, 3 the
        // positive one.
        UIUtils::TextChangePopup(row.heroStatText->text->GetNode().Position(), 0, change, effectRoot,
                                 change < 1 ? negativeTextBlueprint : positiveTextBlueprint);
    }
}

}  // namespace grix
