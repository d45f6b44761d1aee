/*
 * Edits the placements of one wave, where a cell may hold no item, or an item without a unit type.
 * An item without a type takes up its cell, but CopyUnit does not copy it and GetNumUnits does not
 * count it.
 */
#include "battle/definitions/levels/Wave.h"

#include <algorithm>

#include "battle/definitions/UnitType.h"

namespace grix {

UnitForm WaveItem::GetUnitFormToSpawn() const {
    return unitForm == UnitForm::Invalid && unitType != nullptr ? unitType->data.startingForm : unitForm;
}

// False means that nothing changed. Instance data goes through Copy instead of plain assignment.
bool WaveItem::Set(const WaveItem& other) {
    if (*this == other) {
        return false;
    }
    *this = {other.unitType, other.unitForm, other.overrideStats, other.unitStats, other.instanceData.Copy()};
    return true;
}

bool WaveItem::Reset() {
    // Remembered before the next statement clears the type; only instanceData survives it.
    const bool hadType = unitType != nullptr;
    *this = {.instanceData = instanceData};
    return hadType;
}

void WaveItem::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitType, unitForm, overrideStats, unitStats, instanceData);
}

void Wave::Reset(int newSizeX, int newSizeY) {
    units_new.Clear();
    Resize(newSizeX, newSizeY);
}

void Wave::Resize(int newSizeX, int newSizeY) {
    sizeX = newSizeX;
    sizeY = newSizeY;
    units_new.Resize(sizeX * sizeY);
}

void Wave::MoveUnit(int fromX, int fromY, int toX, int toY) {
    // Held first, because the next line overwrites the target. Two units trade places, and an
    // empty target leaves the source cell empty.
    std::shared_ptr<WaveItem> displaced = GetUnit(toX, toY);
    SetUnit(toX, toY, GetUnit(fromX, fromY));
    SetUnit(fromX, fromY, std::move(displaced));
}

bool Wave::CopyUnit(int fromX, int fromY, int toX, int toY) {
    const std::shared_ptr<WaveItem> source = GetUnit(fromX, fromY);
    if (source == nullptr || source->unitType == nullptr) {
        return false;
    }

    if (GetUnit(toX, toY) == nullptr) {
        SetUnit(toX, toY, std::make_shared<WaveItem>());
    }
    const std::shared_ptr<WaveItem> target = GetUnit(toX, toY);
    // Copying onto an equal item changes nothing and gives false.
    return target != nullptr && target->Set(*source);
}

bool Wave::RemoveUnit(int x, int y) {
    const bool heldItem = GetUnit(x, y) != nullptr;
    SetUnit(x, y, nullptr);
    return heldItem;
}

int Wave::GetNumUnits() const {
    return static_cast<int>(
        std::ranges::count_if(units_new.Values(), [](const auto& item) { return item->unitType != nullptr; }));
}

}  // namespace grix
