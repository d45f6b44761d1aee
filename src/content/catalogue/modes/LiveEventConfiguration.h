#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/ZTContentAsset.h"
#include "content/catalogue/LazyAssets.h"
#include "content/world/LocationConfig.h"
#include "engine/math/Color.h"

namespace grix {

struct Chest;
struct LiveEventConfiguration;

struct EventConnectPanelColors {
    Color topLeft;
    Color topRight;
    Color bottomRight;
    Color bottomLeft;

    void Describe(Archive& archive);
};

/// What an event adds to the screens of one game mode.
struct GameModeDecoration {
    LocationType gameMode = LocationType::Campaign;
    /// For the game-modes screen.
    LazyBlueprint gmsDecoration;
    LazyBlueprint menuHeaderDecoration;

    void Describe(Archive& archive);
};

struct ItemChests {
    std::string itemId;
    const Chest* chest = nullptr;

    void Describe(Archive& archive);
};

/// The look of one live event.
struct LiveEventVisuals {
    /// The id of the event's config.
    std::string liveEventId;
    EventConnectPanelColors connectPanelColors;
    std::vector<GameModeDecoration> gameModeDecorations;
    std::vector<ItemChests> itemChests;

    const GameModeDecoration* GetGameModeDecorations(LocationType gameMode) const;
    const Chest* GetItemChest(std::string_view itemId) const;

    // Whether the event, given by the id of its config, decorates the game mode. The decoration is put under the root
    // unless that already has a child.
    static bool SetupEventGmsDecoration(std::string_view liveEventConfigId, LocationType gameMode,
                                        const LiveEventConfiguration* liveEventConfiguration, Node* decorationRoot);
    static bool SetupEventHeaderDecoration(std::string_view liveEventConfigId, LocationType gameMode,
                                           const LiveEventConfiguration* liveEventConfiguration, Node* decorationRoot);

    // The same for several events. The root is shown exactly when one of them decorates the game mode.
    static void SetupEventGmsDecoration(const std::vector<std::string>& liveEventConfigIds, LocationType gameMode,
                                        const LiveEventConfiguration* liveEventConfiguration, Node* decorationRoot);
    static void SetupEventHeaderDecoration(const std::vector<std::string>& liveEventConfigIds, LocationType gameMode,
                                           const LiveEventConfiguration* liveEventConfiguration, Node* decorationRoot);

    void Describe(Archive& archive);
};

/// The looks of all live events.
struct LiveEventConfiguration : ZTContentAsset {
    std::vector<LiveEventVisuals> visuals;

    const LiveEventVisuals* GetVisuals(std::string_view liveEventConfigId) const;

    void Describe(Archive& archive) override;
};

}  // namespace grix
