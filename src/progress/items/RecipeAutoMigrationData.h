#pragma once

#include <vector>

#include "progress/ProgressRecord.h"

namespace grix {

struct Recipe;

/// Finds the items that a content update converts into others. Part of UserProgressionData; it stores nothing.
struct RecipeAutoMigrationData : ProgressRecord {
    /// The first group with a recipe that the player can craft. Null without one, and once a full player state has
    /// arrived, in which the server has converted them.
    const std::vector<const Recipe*>* GetNextAutoMigrationRecipes() const;
};

}  // namespace grix
