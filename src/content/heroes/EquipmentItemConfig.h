#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "content/heroes/EquipmentSlot.h"
#include "content/schedules/TimeSlot.h"
#include "content/store/ProductCost.h"
#include "engine/math/Color.h"

namespace grix {

/// A named outfit, which may be offered for a limited time. Owned by the content.
struct EquipmentSetConfig {
    std::string id;
    std::string name;
    std::string description;
    std::string wardrobeVisualizationId;
    std::optional<TimeSlot> activeTimeSlot;
    std::string previewEquipmentVariantId;

    bool IsAvailable(DateTime time) const;
    bool HasExpired(DateTime time) const;

    std::string GetDisplayName() const;
    std::string GetDisplayDescription() const;
};

/// One colour variant of a piece of gear.
struct EquipmentItemVariantConfig {
    /// The price of unlocking it; without one the price follows from the item's rarity.
    std::optional<ProductCost> cost;
    std::string iconItemVisualId;
    bool showGreenDotIfCanAffordUnlockCost = false;
    bool notAvailable = false;
    int sortOrder = 0;
    std::string overRideGearRgbString;
    std::string overrideIconRgbString;
    /// Read from the two texts when the content is bound to its assets.
    std::optional<Color> overrideGearRgb;
    std::optional<Color> overrideIconRgb;

    std::optional<Color> GetOverrideGearColor() const { return overrideGearRgb; }
    std::optional<Color> GetOverrideIconColor() const { return overrideIconRgb; }
};

struct EquipmentStatsConfig {
    int health = 0;
    int mana = 0;
    int spellPower = 0;
};

/// The part of an item that makes it something the hero wears.
struct EquipmentItemConfig {
    EquipmentSlot slot = EquipmentSlot::Weapon;
    int minHeroLevel = 0;
    /// The piece is its slot's default.
    bool startEquipped = false;
    std::string visualId;
    const EquipmentSetConfig* set = nullptr;
    /// Not 0 only in the items that ItemConfig::CloneToEquipmentVariant gives.
    int variantIndex = 0;
    /// One bit for each variant that is owned from the start.
    int64_t defaultUnlockedVariants = 0;
    int gearLevel = 0;
    std::vector<EquipmentItemVariantConfig> variants;

    EquipmentItemConfig Clone() const { return *this; }

    /// Null for an index that the piece has no variant for.
    const EquipmentItemVariantConfig* GetVariant(int index) const;

    bool IsAvailable(DateTime time) const;
    bool HasExpired(DateTime time) const;
    bool IsSet(std::string_view setId) const;
};

}  // namespace grix
