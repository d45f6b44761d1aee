/*
 * Answers whether a set is on offer at a given time, and looks up its display texts. A piece of
 * gear holds no dates of its own: it asks the set it points to, so a piece without a set counts as
 * available and unexpired at any time.
 */
#include "content/heroes/EquipmentItemConfig.h"

#include "core/text/LocalizationUtil.h"

namespace grix {

bool EquipmentSetConfig::IsAvailable(DateTime time) const {
    return !activeTimeSlot || activeTimeSlot->InSlot(time);
}

bool EquipmentSetConfig::HasExpired(DateTime time) const {
    return activeTimeSlot && activeTimeSlot->HasEnded(time);
}

std::string EquipmentSetConfig::GetDisplayName() const {
    return LocalizationUtil::GetString(name);
}

std::string EquipmentSetConfig::GetDisplayDescription() const {
    return LocalizationUtil::GetString(description);
}

// The pointer leads into `variants`, so it is valid only as long as that vector is left unchanged.
const EquipmentItemVariantConfig* EquipmentItemConfig::GetVariant(int index) const {
    return index >= 0 && index < std::ssize(variants) ? &variants[index] : nullptr;
}

bool EquipmentItemConfig::IsAvailable(DateTime time) const {
    return set == nullptr || set->IsAvailable(time);
}

bool EquipmentItemConfig::HasExpired(DateTime time) const {
    return set != nullptr && set->HasExpired(time);
}

bool EquipmentItemConfig::IsSet(std::string_view setId) const {
    return set != nullptr && set->id == setId;
}

}  // namespace grix
