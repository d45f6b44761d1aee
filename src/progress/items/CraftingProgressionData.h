#pragma once

#include "progress/ProgressRecord.h"

namespace grix {

struct Recipe;

/// Tells how far the player is with the materials of an idol. Part of UserProgressionData; it stores nothing.
struct CraftingProgressionData : ProgressRecord {
    /// How many kinds of mold material the recipe needs, and how many of those are held in full.
    void GetMaterialCollectionProgressForMold(const Recipe& recipe, int& progress, int& needed) const;
};

}  // namespace grix
