#pragma once

#include <string>
#include <vector>

#include "battle/definitions/skills/SkillTargeting.h"

// The rules by which a rank of a skill narrows its candidate cells. A rule about units leaves empty cells and the back
// line in the list, unless it says otherwise.
namespace grix {

struct UnitType;

/// Keeps units in one of these forms. Unmatched units, when they alone are asked for, must also be at rest.
struct OnlyFormsFilterModifier : TargetFilterModifier {
    std::vector<UnitForm> forms;

    void Filter(Board& board, CellList& filtered, Unit* source, const SkillProperties& properties,
                const CellList& previouslyTargeted) const override;
    void Describe(Archive& archive) override;
};

/// Drops walls.
struct RemoveWallsFilterModifier : TargetFilterModifier {
    /// Only when a charging unit is among the candidates.
    bool onlyIfAttackingExists = false;

    void Filter(Board& board, CellList& filtered, Unit* source, const SkillProperties& properties,
                const CellList& previouslyTargeted) const override;
    GRIX_EXPOSED_FIELDS(TargetFilterModifier, onlyIfAttackingExists);
};

/// Keeps cells by their row, and may then shift them.
struct RowsOnlyFilterModifier : TargetFilterModifier {
    /// Empty for all.
    std::vector<int> rows;
    /// Drops this many last rows and the back line, unless nothing else would be left.
    int removeLastRows = 0;
    /// Keeps as many front rows as the caster is tall.
    bool unitSizeFirstRows = false;
    /// Keeps the last row and the back line.
    bool lastRow = false;
    /// Moves each cell back by this many rows, and drops it if the cast has aimed there before.
    int offsetTargetsRow = 0;
    bool dontFilterTaunters = false;

    void Filter(Board& board, CellList& filtered, Unit* source, const SkillProperties& properties,
                const CellList& previouslyTargeted) const override;
    void Describe(Archive& archive) override;
    void Expose(ObjectPopulator& populator) override;
};

/// Keeps the cells in the caster's columns, or all others.
struct SameColumnFilterModifier : TargetFilterModifier {
    bool inverted = false;

    void Filter(Board& board, CellList& filtered, Unit* source, const SkillProperties& properties,
                const CellList& previouslyTargeted) const override;
    void Describe(Archive& archive) override;
};

/// Drops the first rows of walls that stand in the caster's way.
struct SkipWallFilterModifier : TargetFilterModifier {
    /// In rows; negative for all.
    int nofWallsToSkip = 0;

    /// A row counts when all that stands in the source's columns there is walls. A weak spot is never skipped.
    static void SkipWalls(const Board& targetBoard, CellList& filtered, Vector2i sourcePos, int sourceSizeX,
                          int nofWallsToSkip);

    void Filter(Board& board, CellList& filtered, Unit* source, const SkillProperties& properties,
                const CellList& previouslyTargeted) const override;
    GRIX_EXPOSED_FIELDS(TargetFilterModifier, nofWallsToSkip);
};

/// Keeps units by their stats.
struct TargetStatsFilterModifier : TargetFilterModifier {
    /// The unit has turns left before it attacks.
    bool hasWait = false;

    void Filter(Board& board, CellList& filtered, Unit* source, const SkillProperties& properties,
                const CellList& previouslyTargeted) const override;
    void Describe(Archive& archive) override;
};

/// Keeps only the units that have such a buff, or with `exclude` everything but those.
struct UnitBuffsFilterModifier : TargetFilterModifier {
    BuffGroup buffGroup = BuffGroup::None;
    std::string specificBuffId;
    bool exclude = false;

    void Filter(Board& board, CellList& filtered, Unit* source, const SkillProperties& properties,
                const CellList& previouslyTargeted) const override;
    void Describe(Archive& archive) override;
};

/// Keeps or drops the units of an element.
struct UnitElementFilterModifier : TargetFilterModifier {
    GRIX_NESTED_ENUM(IncludeExclude, Include, Exlude);

    IncludeExclude inclusion = IncludeExclude::Include;

    // Where the element comes from; the first that is set counts
    bool sameAsSourceElement = false;
    bool sameAsUnitInFront = false;
    /// The one that the player picked.
    bool fromSkillProperties = false;
    UnitElement element = UnitElement::NONE;

    bool onlyEthereal = false;

    void Filter(Board& board, CellList& filtered, Unit* source, const SkillProperties& properties,
                const CellList& previouslyTargeted) const override;
    GRIX_EXPOSED_FIELDS(TargetFilterModifier, inclusion, sameAsSourceElement, sameAsUnitInFront, fromSkillProperties,
                        element, onlyEthereal);

private:
    UnitElement GetTargetElement(const Board& board, const Unit* source, const SkillProperties& properties) const;
};

/// Keeps the units that carry one of the tags.
struct UnitTagsFilterModifier : TargetFilterModifier {
    UnitTags tags = UnitTags::None;
    /// Keeps instead the units that carry no other tag than these.
    bool allUnitFlagsMustMatch = false;

    bool TagsOk(UnitTags unitTags) const;

    void Filter(Board& board, CellList& filtered, Unit* source, const SkillProperties& properties,
                const CellList& previouslyTargeted) const override;
    GRIX_EXPOSED_FIELDS(TargetFilterModifier, tags, allUnitFlagsMustMatch);
};

/// Drops the units that charge an attack.
struct UnmatchedUnitFilterModifier : TargetFilterModifier {
    void Filter(Board& board, CellList& filtered, Unit* source, const SkillProperties& properties,
                const CellList& previouslyTargeted) const override;
};

/// Keeps walls.
struct WallsOnlyFilterModifier : TargetFilterModifier {
    /// Only those made of the player's creatures.
    bool playerOnly = false;
    std::vector<const UnitType*> skipList;

    void Filter(Board& board, CellList& filtered, Unit* source, const SkillProperties& properties,
                const CellList& previouslyTargeted) const override;
    void Describe(Archive& archive) override;
    void Expose(ObjectPopulator& populator) override;
};

/// A set of tags as an asset, for designed data to refer to.
struct UnitTagsWrapper : ZTContentAsset {
    UnitTags unitTags = UnitTags::None;

    void Describe(Archive& archive) override;
};

}  // namespace grix
