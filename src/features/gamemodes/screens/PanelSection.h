#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "content/ZTContentAsset.h"
#include "core/assets/AssetBundleReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

class GameModesMenu;
struct LiveEventProgressionData;

/// The festival panels' templates of the panel section, by phase and world for the boss arena's backgrounds.
struct FestivalPanelConfigSetup {
    struct WorldBackgroundList {
        std::vector<AssetBundleBlueprintReference> worldBackgrounds;

        void Describe(Archive& archive);
    };

    AssetBundleBlueprintReference festivalBossPanelContainerReference;
    AssetBundleBlueprintReference festivalBossPanelReference;
    AssetBundleBlueprintReference smallFestivalBossArenaReference;
    AssetBundleBlueprintReference festivalEventProgressPanelReference;
    AssetBundleBlueprintReference festivalEventCreaturesPanelReference;
    std::vector<WorldBackgroundList> festivalPanelBackgrounds;

    void Describe(Archive& archive);
};

/// The templates of the panel rows of the game-modes screen and the festival screens. Held by the menu setup.
struct PanelConfigSetup : ZTContentAsset {
    AssetBundleBlueprintReference storeSectionReference;
    AssetBundleBlueprintReference panelSectionReference;
    AssetBundleBlueprintReference liveEventsPanelSectionReference;
    AssetBundleBlueprintReference messageSectionReference;
    AssetBundleBlueprintReference splitPanelHolderReference;
    AssetBundleBlueprintReference splitSectionHeaderReference;
    AssetBundleBlueprintReference metaEventPanelReference;
    AssetBundleBlueprintReference gameModePanelTreasureCavesWideReference;
    AssetBundleBlueprintReference gameModePanelBountiesWideReference;
    AssetBundleBlueprintReference gameModePanelBountyMobsWideReference;
    AssetBundleBlueprintReference gameModePanelGuildBossPromoReference;
    AssetBundleBlueprintReference gameModePanelEmptyReference;
    FestivalPanelConfigSetup festivalPanelConfigSetup;

    void Describe(Archive& archive) override;
};

/// Rows of game-mode panels under one root, chosen by a named display location and, on the festival screens, the
/// festival. Every call composes the rows again and rebuilds the panels only when the rows differ from those shown,
/// so the game-modes screen calls it every frame.
class PanelSection : public Component {
public:
    static constexpr const char* GameModesMenuDisplayLocation = "gamemodesmenu";
    static constexpr const char* FestivalOverviewTopDisplayLocation = "event_overview_top";
    static constexpr const char* FestivalOverviewDisplayLocation = "event_overview";
    static constexpr const char* FestivalBossArenaOverviewDisplayLocation = "festivalbossarenaoverview";

    /// One panel of a row.
    struct PanelConfig {
        GRIX_NESTED_ENUM(Type, GameModeBossArena, GameModeTreasureCaves, GameModeBounties, GameModeBountyMobs,
                         GameModeHeroChallenge, GameModeDungeonsPromo, FestivalEvent, FestivalEventProgress,
                         FestivalEventCreatures, Empty, SpecialMessage, SplitSectionHeader);

        Type type = Type::Empty;
        std::shared_ptr<LiveEventProgressionData> liveEvent;
        bool locked = false;
        int phase = 0;
    };
    using Row = std::vector<PanelConfig>;
    using Rows = std::vector<Row>;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    void SetupIfChanged(const std::string& panelDisplayLocation,
                        const std::shared_ptr<LiveEventProgressionData>& liveEvent);
    /// The rows for the location, into the buffer not filled last.
    const Rows& GetPanelConfigsForLocation(const std::string& panelDisplayLocation,
                                           const std::shared_ptr<LiveEventProgressionData>& liveEvent);

    /// Rows differ in length or in a panel's type, lock or live event (by identity); the phase does not count.
    static bool IsDifferent(const Rows* left, const Rows* right);
    static bool IsDifferent(const Row* left, const Row* right);

    const Rows& CurrentPanelConfigs() const { return currentPanelConfigs; }

    Ref<Node> contentRoot;

private:
    void SetCurrentPanelConfigs(const Rows& rows);
    void SetupPanel(const PanelConfig& config, Node& root);
    void SetupSpecialMessage(const PanelConfig& config, Node& root);
    void SetupSplitSectionHeader(const PanelConfig& config, Node& root);
    void SetupTournamentPanel(const PanelConfig& config, Node& root);
    void SetupWideGameModePanel(const PanelConfig& config, Node& root);
    void SetupFestivalEventPanel(const PanelConfig& config, Node& root);
    void SetupFestivalBossArenaPanel(const PanelConfig& config, Node& root);
    Node* InstantiatePanel(const AssetBundleBlueprintReference& reference, Node& root) const;
    GameModesMenu* MainScreen() const;

    MenuReference menuReference;
    std::string assetBundleGroup;
    const PanelConfigSetup* panelConfigSetup = nullptr;
    const FestivalPanelConfigSetup* festivalPanelConfigSetup = nullptr;
    Rows currentPanelConfigs;
    // Two buffers in turn: the rows of the previous call stay valid while the next ones are made.
    Rows panelConfigs1;
    Rows panelConfigs2;
    Rows* panelConfigs = nullptr;
};

}  // namespace grix
