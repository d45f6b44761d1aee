/*
 * Turns the unit filter of an idol into text labels and lays them out on two rows.
 * SetupRestrictions empties both rows and then hands over one text for each kind of restriction
 * that the filter holds. AddRestriciton offers a text to the first row and then to the second, and
 * TryAddRestriction measures the row with the new label in it and takes the label out again if the
 * row has become too wide. Since the texts compete for the same space, the order of the filter
 * checks decides which of them find room.
 */
#include "features/idols/screens/IdolRestrictions.h"

#include "base/Archive.h"
#include "base/Strings.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/units/UnitFilter.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {

void IdolRestrictions::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, restrictionBlueprint, restrictionLine1, restrictionLine2);
}

bool IdolRestrictions::SetupRestrictions(const ItemConfig* idol, const MenuSetup& menuSetup,
                                         const GameConfig& gameConfig) {
    // The width is cut to whole units, so a line of 250.9 counts as 250.
    const int lineWidth = static_cast<int>(restrictionLine1->GetNode().GetRect().Width());
    return SetupRestrictions(idol, menuSetup, gameConfig, lineWidth);
}

bool IdolRestrictions::SetupRestrictions(const ItemConfig* idol, const MenuSetup& menuSetup,
                                         const GameConfig& gameConfig, int lineWidth) {
    // Labels from an earlier call would otherwise stay and use up the width. With no idol, both
    // rows simply stay hidden.
    for (engine::Row* line : {&*restrictionLine1, &*restrictionLine2}) {
        RenderUtil::DestroyChildren(&line->GetNode(), true);
        line->GetNode().SetActive(false);
    }
    if (idol == nullptr) {
        return true;
    }
    const UnitFilter filter = UnitFilter::CreateIdolFilter(idol);
    if (filter.unitRaces && !filter.unitRaces->empty()) {
        AddRestriciton(UIUtils::GetCreatureRaceSingularString(*filter.unitRaces, menuSetup, UIUtils::ListType::Or),
                       lineWidth);
    }
    if (filter.unitRoles && !filter.unitRoles->empty()) {
        AddRestriciton(UIUtils::GetCreatureRoleString(*filter.unitRoles, menuSetup, UIUtils::ListType::Or), lineWidth);
    }
    // A unit is named only when the filter lists exactly one; with two or more, no unit label is
    // added.
    if (filter.onlyUnits && filter.onlyUnits->size() == 1) {
        if (const UnitTypeConfig* unit = gameConfig.GetUnit(filter.onlyUnits->front(), true)) {
            const UnitType* asset = unit->GetUnitAsset();
            AddRestriciton(asset != nullptr ? asset->GetDisplayNameUpper() : ToUpper(unit->id), lineWidth);
        }
    }
    if (filter.element != UnitElement::ALL) {
        AddRestriciton(MenuSetup::GetUnitElementDisplayName(filter.element), lineWidth);
    }
    return true;
}

void IdolRestrictions::AddRestriciton(const std::string& text, int lineWidth) {
    // Each text starts again at the first line, so a short one can still fit there after a longer
    // one has gone to the second.
    if (!TryAddRestriction(text, *restrictionLine1, lineWidth)) {
        TryAddRestriction(text, *restrictionLine2, lineWidth);
    }
}

bool IdolRestrictions::TryAddRestriction(const std::string& text, engine::Row& line, int lineWidth) {
    line.GetNode().SetActive(true);
    Node* label = RenderUtil::InstantiateBlueprint(restrictionBlueprint.Get(), &line.GetNode());
    if (label == nullptr) {
        return false;
    }
    label->SetActive(true);
    if (auto* textLabel = label->GetComponentInChildren<engine::Label>(true)) {
        textLabel->SetText(text);
    }
    // The length read next has to include the new label, so the layout is rebuilt first. With a
    // lineWidth of 300, a row of exactly 300 keeps the label and one of 301 loses it.
    engine::Layout::RebuildNow(line.GetNode());
    if (line.PreferredLength(engine::Axis::Horizontal) > static_cast<float>(lineWidth)) {
        label->DestroyNow();
        return false;
    }
    return true;
}

}  // namespace grix
