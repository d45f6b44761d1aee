/*
 * Lists the designed tab data for the archive and looks up a tab's setup by its visual id.
 */
#include "features/quests/screens/QuestSetup.h"

#include "base/Archive.h"
#include "engine/render/images/Sprite.h"

namespace grix {

void SectionConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, showHeader, showEmptySection, hideCompletedQuests);
}

void TabSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tabVisualId, icon, tabHeaderBlueprintReference, tabContentBlueprintReference, tabDetailsPopup,
                redDotConfig, sectionConfig, showNumEntries);
}

void QuestSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, questOverviewMenuTabs);
}

// The first setup with the id wins, and an unknown id gives null. The pointer leads into the
// vector, so it holds only until that list changes.
const TabSetup* QuestSetup::GetTabSetup(const std::string& id) const {
    for (const TabSetup& setup : questOverviewMenuTabs) {
        if (setup.tabVisualId == id) {
            return &setup;
        }
    }
    return nullptr;
}

}  // namespace grix
