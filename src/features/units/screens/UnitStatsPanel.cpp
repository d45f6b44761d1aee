/*
 * Writes a unit's stats into the panel's rows and counts a stat up when it changed for the unit
 * already shown. Init must come first, because it stores the setup, the systems and the
 * introduction progress that the other methods use. ShowUnitStats keeps a copy of the stats it was
 * given; the next call compares against that copy, and a click on a row's details button reads it
 * through ShowDetails. Disabling the panel closes the tooltip it opened.
 */
#include "features/units/screens/UnitStatsPanel.h"

#include "base/Archive.h"
#include "base/Require.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "ui/collection/StatDetailsTooltip.h"
#include "ui/collection/StatWidgets.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/animation/UiTweenAnimation.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsStats.h"

namespace grix {

void UnitStatsPanelRow::Describe(Archive& archive) {
    GRIX_FIELDS(archive, statType, statsText);
}

void UnitStatsPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, rows);
}

void UnitStatsPanel::Init(FtueProgression& ftue, const MenuSetup& setup, MenuSystems& systems) {
    ftueProgression = &ftue;
    menuSetup = &setup;
    menuSystems = &systems;
    for (const UnitStatsPanelRow& row : rows) {
        if (row.statsText && row.statsText->detailsButton) {
            // Copied, so that the click handler does not hold a reference to the loop's row.
            const UnitStatType statType = row.statType;
            row.statsText->detailsButton->onClick.Subscribe(this, [this, statType] { ShowDetails(statType); });
        }
    }
}

void UnitStatsPanel::ShowDetails(UnitStatType statType) {
    // Looked up at the click, so the tooltip shows the stats last written and not those at Init.
    // Before the first ShowUnitStats there are none, and nothing opens.
    const StatWithContributions* stat = shownStats ? shownStats->GetStat(statType) : nullptr;
    StatDetailsTooltip* tooltip = menuSystems->GetStatDetailsTooltip();
    if (stat != nullptr && tooltip != nullptr) {
        tooltip->Show(*stat);
        shownDetails = tooltip;
    }
}

void UnitStatsPanel::OnDisable() {
    if (shownDetails && shownDetails->IsOpen()) {
        shownDetails->Close();
    }
    shownDetails = nullptr;
}

void UnitStatsPanel::ShowUnitStats(const StatsWithContributions& stats, const UnitConfig& unit) {
    const MenuSetup& setup = Required(menuSetup, "the unit stat panel is initialised");
    // Ends animations left from an earlier refresh, which would otherwise write old values over
    // the new ones. The counting is started on the label, so each label's routines are stopped as
    // well.
    StopAllRoutines();
    for (const UnitStatsPanelRow& row : rows) {
        if (row.statsText) {
            row.statsText->text->StopAllRoutines();
        }
    }
    const std::string& unitId = unit.Type().id;
    // Without old stats for this unit there is nothing to compare with, so another unit's numbers
    // are not counted from.
    if (unitId != shownUnitId) {
        shownStats.reset();
    }
    shownUnitId = unitId;
    // Moved out first, because the next line overwrites shownStats while the old values are still
    // needed for the comparison.
    const std::optional<StatsWithContributions> oldStats = std::move(shownStats);
    shownStats = stats;
    const auto changed = StatsWithContributions::GetChangedUnitStats(oldStats ? &*oldStats : nullptr, stats);

    for (const UnitStatsPanelRow& row : rows) {
        const StatWithContributions* stat = stats.GetStat(row.statType);
        if (!row.statsText || stat == nullptr || !stat->statInfo) {
            continue;
        }
        StatsText& text = *row.statsText;
        const DisplayableStat& info = *stat->statInfo;
        // The threshold itself is enough to show the row: with a threshold of 5, a value of 4 is
        // hidden and 5 is shown.
        const bool shown = stat->valueWithBuffs >= info.ftue.showTreshold;
        text.GetNode().SetActive(shown);
        if (!shown) {
            continue;
        }
        const bool buffed = stat->valueWithBuffs > stat->valueWithoutBuffs;
        UIUtils::SetBuffedStatText(text.text.Get(), text.bonusText.Get(), stat->valueWithBuffs,
                                   stat->valueWithBuffs - stat->valueWithoutBuffs, buffed, false, setup, info);
        // Away from the screen the new value stands as just written; on it the value counts up to it.
        if (changed.contains(row.statType) && GetNode().IsActiveInHierarchy()) {
            const StatWithContributions* old = oldStats->GetStat(row.statType);
            StartRoutine(AnimateStatIncrease(&text, old != nullptr ? old->valueWithBuffs : 0, stat->valueWithBuffs,
                                             buffed, info));
        }
        // Needs a value above the threshold, so with a threshold of 5 the introduction starts from
        // 6.
        if (info.hasFtue() && stat->valueWithBuffs > info.ftue.showTreshold &&
            !ftueProgression->IsStepCompleted(info.ftue.ftueStep)) {
            if (text.statShowSequence) {
                const UnitProfileMenu* profile = menuSystems->GetUnitProfileMenu(false);
                text.statShowSequence->StartUnlock(profile != nullptr && profile->IsSummoning());
            }
            // Marked even when the row has no unlock sequence, so the step is not tried again at
            // the next refresh.
            ftueProgression->SetStepCompleted(info.ftue.ftueStep, true);
        }
    }
}

// The stat info is taken by value because the routine goes on after the caller's stats may be
// gone.
engine::Routine UnitStatsPanel::AnimateStatIncrease(Ref<StatsText> text, int from, int to, bool buffed,
                                                    DisplayableStat info) {
    co_await engine::Wait::Seconds(kCountUpDelay);
    text->text->SetColor(menuSetup->statChangedColor);
    // Each value counted is written as the stat is shown, so that a percentage keeps its sign.
    engine::Label* label = text->text.Get();
    // Not awaited, so the count runs beside the colour wait below: it starts after 0.4 seconds and
    // lasts 1, and the colour is settled at about 2.4.
    UIUtils::CountUpText(*label, from, to, kCountUpSeconds, 0, {}, [label, info = std::move(info)](int value) {
        label->SetText(UIUtils::StatToString(info, value));
    });
    if (text->uiTweenAnimation) {
        text->uiTweenAnimation->Play();
    }
    co_await engine::Wait::Seconds(kChangedColorSeconds);
    // A buffed stat keeps the changed colour for good; an unbuffed one returns to normal.
    text->text->SetColor(buffed ? menuSetup->statChangedColor : menuSetup->statNormalColor);
}

}  // namespace grix
