#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/ZTContentAsset.h"
#include "core/assets/AssetBundleReference.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix::engine {
class Sprite;
}

namespace grix {

/// How a quests tab lays out its sections.
struct SectionConfig {
    bool showHeader = true;
    bool showEmptySection = false;
    bool hideCompletedQuests = false;

    void Describe(Archive& archive);
};

/// One tab of the quest overview as designed: its button's icon and badge, its header and content templates, the
/// details popup of its quests and how its lists behave.
struct TabSetup {
    std::string tabVisualId;
    const engine::Sprite* icon = nullptr;
    AssetBundleBlueprintReference tabHeaderBlueprintReference;
    AssetBundleBlueprintReference tabContentBlueprintReference;
    AssetBundleBlueprintReference tabDetailsPopup;
    std::optional<RedDotConfig> redDotConfig;
    SectionConfig sectionConfig;
    bool showNumEntries = false;

    void Describe(Archive& archive);
};

/// The designed tabs of the quest overview, found by the visual id that a layout entry names.
struct QuestSetup : ZTContentAsset {
    std::vector<TabSetup> questOverviewMenuTabs;

    void Describe(Archive& archive) override;
    const TabSetup* GetTabSetup(const std::string& id) const;
};

}  // namespace grix
