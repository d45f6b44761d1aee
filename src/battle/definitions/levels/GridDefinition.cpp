/*
 * Keeps the cells of a grid in one flat vector and provides the operations on its waves. Cells are
 * reached through GetSlot, whose index depends on sizeX, so sizes and slots have to change
 * together. New waves take the grid's current size, and Resize passes a new size on to both wave
 * lists.
 */
#include "battle/definitions/levels/GridDefinition.h"

#include <algorithm>

namespace grix {

void GridSlotDefinition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, isVoid, isBlockerVoid, tileEffectsDisabled);
    // The member has another name than the stored field, so it stays out of the list above.
    archive.Field("spawner", spawner2);
}

void GridDefinition::InitGrid() {
    slots.assign(static_cast<size_t>(sizeX * sizeY), {});
}

GridSlotDefinition& GridDefinition::GetSlot(int x, int y) {
    // On a grid 8 wide, x = 2 and y = 1 give slot 10. An index outside the vector throws
    // std::out_of_range.
    return slots.at(x + y * sizeX);
}

const GridSlotDefinition& GridDefinition::GetSlot(int x, int y) const {
    return slots.at(x + y * sizeX);
}

void GridDefinition::Resize(int newSizeX, int newSizeY) {
    std::vector<GridSlotDefinition> resized(static_cast<size_t>(newSizeX * newSizeY));
    for (int y = 0; y < std::min(sizeY, newSizeY); ++y) {
        for (int x = 0; x < std::min(sizeX, newSizeX); ++x) {
            // GetSlot still counts with the old sizeX here, so the sizes may change only after
            // this loop.
            resized[x + y * newSizeX] = std::move(GetSlot(x, y));
        }
    }
    slots = std::move(resized);
    sizeX = newSizeX;
    sizeY = newSizeY;

    for (std::vector<Wave>* list : {&waves, &reinforcements}) {
        for (Wave& wave : *list) {
            wave.Resize(sizeX, sizeY);
        }
    }
}

void GridDefinition::ResetGrid() {
    for (GridSlotDefinition& slot : slots) {
        slot.Reset();
    }
}

void GridDefinition::AddWave(std::vector<Wave>& list) const {
    list.emplace_back(sizeX, sizeY);
}

void GridDefinition::InsertWave(std::vector<Wave>& list, int index) const {
    const bool exists = index >= 0 && index < std::ssize(list);
    // With three waves, index 1 inserts before the second, while -1 and 3 append.
    list.emplace(exists ? list.begin() + index : list.end(), sizeX, sizeY);
}

void GridDefinition::RemoveWave(std::vector<Wave>& list, int index) {
    Require(index >= 0 && index < std::ssize(list), "the wave exists");
    list.erase(list.begin() + index);
}

void GridDefinition::ResetWave(std::vector<Wave>& list, int index) const {
    list.at(index) = Wave(sizeX, sizeY);
}

int GridDefinition::ReplaceUnit(Wave& wave, const UnitType* from, const UnitType* to) {
    int replaced = 0;
    for (const std::shared_ptr<WaveItem>& item : wave.units_new.Values()) {
        if (item->unitType == from) {
            // Only the type changes; the form, stats and instance data of the placement stay.
            item->unitType = to;
            ++replaced;
        }
    }
    return replaced;
}

int GridDefinition::ReplaceUnit(std::vector<Wave>& list, const UnitType* from, const UnitType* to) {
    int replaced = 0;
    for (Wave& wave : list) {
        replaced += ReplaceUnit(wave, from, to);
    }
    return replaced;
}

int GridDefinition::ReplaceUnit(const UnitType* from, const UnitType* to) {
    return ReplaceUnit(waves, from, to) + ReplaceUnit(reinforcements, from, to);
}

}  // namespace grix
