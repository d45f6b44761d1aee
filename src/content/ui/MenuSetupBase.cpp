/*
 * Finds PvP titles and the looks of the pre- and post-game screens by id in two designed lists.
 * Both lookups scan from the front, so the first of two entries with the same id wins. They return
 * pointers into the lists, which stay valid only while the list is unchanged. A title's name takes
 * one more step, from its term key to the localized text.
 */
#include "content/ui/MenuSetupBase.h"

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"

namespace grix {

std::string PvpTitleVisuals::GetLocalizedPvpTitleName() const {
    return name.empty() ? std::string() : LocalizationUtil::GetString(name, false);
}

void PvpTitleVisuals::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, name);
}

void IdToVisualOverrideAsset::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, visualOverrideAsset);
}

void LevelVisualOverrides::Describe(Archive& archive) {
    GRIX_FIELDS(archive, visualOverrides);
}

void MenuSetupBase::Describe(Archive& archive) {
    GRIX_FIELDS(archive, pvpTitleVisuals, prePostGameMenuVisualOverrides);
}

const PvpTitleVisuals* MenuSetupBase::GetPvpTitleVisuals(std::string_view titleId) const {
    if (titleId.empty()) {
        return nullptr;
    }
    for (const PvpTitleVisuals& title : pvpTitleVisuals) {
        if (title.id == titleId) {
            return &title;
        }
    }
    return nullptr;
}

std::string MenuSetupBase::GetPvpTitleName(std::string_view titleId) const {
    const PvpTitleVisuals* title = GetPvpTitleVisuals(titleId);
    return title != nullptr ? title->GetLocalizedPvpTitleName() : std::string();
}

// Unlike the title lookup, this has no early exit for an empty id, which is compared like any
// other.
const LazyAsset<const LevelVisualOverrideAsset>* MenuSetupBase::GetPrePostGameMenuVisualOverride(
    std::string_view assetId) const {
    for (const IdToVisualOverrideAsset& entry : prePostGameMenuVisualOverrides.visualOverrides) {
        if (entry.id == assetId) {
            return &entry.visualOverrideAsset;
        }
    }
    return nullptr;
}

}  // namespace grix
