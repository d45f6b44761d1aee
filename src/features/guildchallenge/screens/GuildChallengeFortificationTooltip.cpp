/*
 * Fills the tooltip of one fortification tier with unit icons, archer figures and a header, then
 * switches its node on. Show picks one of the tier's level ids, clears the old icons, tallies the
 * units of both grids, works out a level for each unit type and makes one icon per type. The shade
 * is stretched and the pointer aimed last, once the frame holds its new content. Icons load under
 * one shared asset group name, which OnDisable unloads.
 */
#include "features/guildchallenge/screens/GuildChallengeFortificationTooltip.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/guilds/FortificationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationElement.h"
#include "features/units/screens/UnitIcon.h"
#include "ui/framework/ModalComponent.h"
#include "ui/widgets/popups/StingerPopUp.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {

namespace {

// Adds to the given list instead of starting a new one, so that a second grid is tallied on top of
// the first. Types are matched by pointer: items A, B, A give A with 2 and B with 1.
void CountGrid(const GridDefinition& grid, std::vector<GuildChallengeFortificationTooltip::UnitTypeCount>& counts) {
    for (const Wave& wave : grid.waves) {
        for (const std::shared_ptr<WaveItem>& item : wave.units_new.Values()) {
            // Empty slots and items without a unit type are left out, so that the sort and the
            // icons may dereference the type of any entry.
            if (item == nullptr || item->unitType == nullptr) {
                continue;
            }
            auto found = std::find_if(counts.begin(), counts.end(),
                                      [&](const auto& count) { return count.unitType == item->unitType; });
            if (found != counts.end()) {
                ++found->count;
            } else {
                counts.push_back({item->unitType, 1});
            }
        }
    }
}

int EnemyLevelOf(const FortificationTierConfig& tier, const Level& level, const UnitType& unitType, Side side) {
    int enemyLevel = tier.enemyLevel;
    if (const UnitDifficulty* adjustment = level.GetUnitLevelAdjustment(&unitType, side)) {
        // The percentage is taken of the tier's level in whole numbers, multiplied before it is
        // divided. At tier level 50 an adjustment of -10 gives -5 and level 45 as a percentage,
        // but level 40 as a flat change.
        const int change = adjustment->isPercent ? tier.enemyLevel * adjustment->enemyLevelAdjustment / 100
                                                 : adjustment->enemyLevelAdjustment;
        // A large negative adjustment ends at level 0 instead of below it.
        enemyLevel = std::max(0, enemyLevel + change);
    }
    return enemyLevel;
}

/// Stretches `shade` over the whole screen, from wherever its parent stands: the screen as its root canvas covers it.
void CoverScreen(Node& shade) {
    engine::Canvas* canvas = shade.GetComponentInParent<engine::Canvas>();
    const Node* parent = shade.Parent();
    if (canvas == nullptr || parent == nullptr) {
        return;
    }
    // The screen's corners are brought into the parent's space and written as distances from the
    // parent's own edges, to which the shade is anchored. A parent from -100 to 100 on a screen
    // from -500 to 700 gives offsets of -400 and 600.
    const Rect screen = engine::WorldRectOf(canvas->Root().GetNode().GetRect());
    const Vector2 min(parent->InverseTransformPoint(Vector3(screen.Min(), 0)));
    const Vector2 max(parent->InverseTransformPoint(Vector3(screen.Max(), 0)));
    const Rect around = parent->GetRect().LocalRect();
    RectTransform& rect = shade.GetRect();
    rect.SetAnchors({0, 0}, {1, 1});
    // The corners are sorted per axis, as a mirrored parent would swap them.
    rect.SetOffsets(glm::min(min, max) - around.Min(), glm::max(min, max) - around.Max());
}

}  // namespace

void GuildChallengeFortificationTooltip::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, stingerPopUp, unitIconsRoot, archerIconRoot, unitIconBlueprint, headerText, archerStrengthText,
                archerGrowthText, defensiveGroup, offensiveGroup, modalComponent, fade);
    GRIX_METHODS(archive, Hide);
}

std::vector<GuildChallengeFortificationTooltip::UnitTypeCount> GuildChallengeFortificationTooltip::CountUnitTypes(
    const Level& level) {
    std::vector<UnitTypeCount> counts;
    CountGrid(level.gridDefinition, counts);
    CountGrid(level.enemyGridDefinition, counts);
    // Sorting by id makes the order of the icons independent of the order in which the waves place
    // the units.
    std::stable_sort(counts.begin(), counts.end(), [](const UnitTypeCount& a, const UnitTypeCount& b) {
        return a.unitType->data.id < b.unitType->data.id;
    });
    return counts;
}

void GuildChallengeFortificationTooltip::Show(const FortificationTierConfig& tier, const ArcherConfig* archers,
                                              RectTransform* stingerTarget, const GameConfig& gameConfig,
                                              const Universe& universe, bool offensive) {
    const std::string levelId = tier.GetRandomLevelId();
    // Without an id or a level the tooltip still opens, with its header and archers but no unit
    // icons.
    const Level* level = levelId.empty() ? nullptr : universe.GetLevel(levelId, true, "fortification tooltip");

    // Taken out at once: the frame is measured for its pointer before the frame's end, and the last tier's icons
    // would make it taller than it is once they are gone.
    RenderUtil::DestroyChildren(unitIconsRoot.Get(), true);
    if (archerIconRoot) {
        RenderUtil::DestroyChildren(archerIconRoot.Get(), true);
    }
    if (level != nullptr) {
        const Side side = offensive ? Side::Player : Side::Enemy;
        for (const UnitTypeCount& entry : CountUnitTypes(*level)) {
            if (auto* icon = RenderUtil::InstantiateBlueprint<UnitIcon>(unitIconBlueprint.Get(), unitIconsRoot.Get())) {
                icon->GetNode().SetActive(true);
                icon->Show(assetGroup, *entry.unitType, EnemyLevelOf(tier, *level, *entry.unitType, side), entry.count,
                           gameConfig);
            }
        }
    }

    // The archer's picture comes from the PvP configuration, while the strength and growth come
    // from the tier's archers.
    const UnitType* archerUnit =
        universe.pvpConfiguration != nullptr ? universe.pvpConfiguration->gcSuddenDeathUnit : nullptr;
    if (archers != nullptr && archerIconRoot && archerUnit != nullptr) {
        if (auto* icon = RenderUtil::InstantiateBlueprint<UnitIcon>(unitIconBlueprint.Get(), archerIconRoot.Get())) {
            icon->GetNode().SetActive(true);
            icon->Show(assetGroup, *archerUnit, 0, 0);
            // The model stands under the view's model root once loaded.
            for (Node* model : icon->menuUnitView->unitModelRoot->Children()) {
                model->SetLocalScale(1);
                model->SetLocalPosition({});
                model->SetLocalRotation(Quaternion(1, 0, 0, 0));
            }
        }
    }
    if (archers != nullptr) {
        if (archerStrengthText) {
            archerStrengthText->SetText(std::to_string(archers->strength));
        }
        if (archerGrowthText) {
            archerGrowthText->SetText(std::to_string(archers->growth));
        }
    }

    headerText->SetText(GuildChallengeFortificationElement::HeaderText(offensive, tier.tierIndex));
    if (defensiveGroup) {
        defensiveGroup->SetActive(!offensive);
    }
    if (offensiveGroup) {
        offensiveGroup->SetActive(offensive);
    }
    GetNode().SetActive(true);
    if (fade) {
        CoverScreen(*fade);
    }
    if (stingerPopUp) {
        stingerPopUp->SetStingerTarget(stingerTarget);
    }
}

void GuildChallengeFortificationTooltip::Hide() {
    GetNode().SetActive(false);
}

void GuildChallengeFortificationTooltip::OnDisable() {
    // The group name is a class constant, so it is shared by all tooltips of this class.
    GrixAssets::UnloadAssetBundleGroup(assetGroup);
}

}  // namespace grix
