/*
 * Looks up what a live event adds to the screens of a game mode and puts it under a scene node. A
 * lookup goes from the event id to its visuals, then from the game mode to a decoration, and then
 * to one of that decoration's two blueprints. The public setup methods differ only in the
 * blueprint they choose and in taking one event or several; all of them end in `Decorate`. The
 * node's own children serve as the record of whether it has been decorated.
 */
#include "content/catalogue/modes/LiveEventConfiguration.h"

#include "content/catalogue/Chest.h"
#include "content/catalogue/FindEntry.h"
#include "core/engine/RenderUtil.h"

namespace grix {
namespace {

using DecorationKind = LazyBlueprint GameModeDecoration::*;

// `kind` is a pointer to member that picks the blueprint, so the game-modes screen and the menu
// header share one path. The result tells whether the event has such a decoration, not whether
// this call created one.
bool Decorate(DecorationKind kind, std::string_view liveEventConfigId, LocationType gameMode,
              const LiveEventConfiguration* configuration, Node* root) {
    if (root == nullptr || configuration == nullptr) {
        return false;
    }
    const LiveEventVisuals* visuals = configuration->GetVisuals(liveEventConfigId);
    const GameModeDecoration* decoration = visuals != nullptr ? visuals->GetGameModeDecorations(gameMode) : nullptr;
    // An entry for the game mode may have just one of its two blueprints set. The event then
    // counts as decorating one screen and not the other.
    if (decoration == nullptr || !(decoration->*kind).IsSet()) {
        return false;
    }

    // Keeps repeated calls from stacking copies. An existing child stays even if it came from
    // another event or game mode, so a root that is to show something else must be emptied first.
    if (root->ChildCount() == 0) {
        RenderUtil::InstantiateBlueprint((decoration->*kind).Get(), root);
    }
    return true;
}

// With several decorating events the first in the list wins, since its blueprint fills the root
// and the later ones find a child there. An empty list or a null configuration hides the root.
void DecorateForAll(DecorationKind kind, const std::vector<std::string>& liveEventConfigIds, LocationType gameMode,
                    const LiveEventConfiguration* configuration, Node* root) {
    if (root == nullptr) {
        return;
    }
    bool isDecorated = false;
    for (const std::string& id : liveEventConfigIds) {
        isDecorated |= Decorate(kind, id, gameMode, configuration, root);
    }
    root->SetActive(isDecorated);
}

}  // namespace

void EventConnectPanelColors::Describe(Archive& archive) {
    GRIX_FIELDS(archive, topLeft, topRight, bottomRight, bottomLeft);
}

void GameModeDecoration::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gameMode, gmsDecoration, menuHeaderDecoration);
}

void ItemChests::Describe(Archive& archive) {
    GRIX_FIELDS(archive, itemId, chest);
}

const GameModeDecoration* LiveEventVisuals::GetGameModeDecorations(LocationType gameMode) const {
    return FindEntry(gameModeDecorations, &GameModeDecoration::gameMode, gameMode);
}

// Null has two meanings here: the item has no entry, or its entry has no chest.
const Chest* LiveEventVisuals::GetItemChest(std::string_view itemId) const {
    const ItemChests* entry = FindEntry(itemChests, &ItemChests::itemId, itemId);
    return entry != nullptr ? entry->chest : nullptr;
}

// Leaves the root's active state alone, unlike the overload for several events, so the caller has
// to act on the result.
bool LiveEventVisuals::SetupEventGmsDecoration(std::string_view liveEventConfigId, LocationType gameMode,
                                               const LiveEventConfiguration* liveEventConfiguration,
                                               Node* decorationRoot) {
    return Decorate(&GameModeDecoration::gmsDecoration, liveEventConfigId, gameMode, liveEventConfiguration,
                    decorationRoot);
}

bool LiveEventVisuals::SetupEventHeaderDecoration(std::string_view liveEventConfigId, LocationType gameMode,
                                                  const LiveEventConfiguration* liveEventConfiguration,
                                                  Node* decorationRoot) {
    return Decorate(&GameModeDecoration::menuHeaderDecoration, liveEventConfigId, gameMode, liveEventConfiguration,
                    decorationRoot);
}

void LiveEventVisuals::SetupEventGmsDecoration(const std::vector<std::string>& liveEventConfigIds,
                                               LocationType gameMode,
                                               const LiveEventConfiguration* liveEventConfiguration,
                                               Node* decorationRoot) {
    DecorateForAll(&GameModeDecoration::gmsDecoration, liveEventConfigIds, gameMode, liveEventConfiguration,
                   decorationRoot);
}

void LiveEventVisuals::SetupEventHeaderDecoration(const std::vector<std::string>& liveEventConfigIds,
                                                  LocationType gameMode,
                                                  const LiveEventConfiguration* liveEventConfiguration,
                                                  Node* decorationRoot) {
    DecorateForAll(&GameModeDecoration::menuHeaderDecoration, liveEventConfigIds, gameMode, liveEventConfiguration,
                   decorationRoot);
}

void LiveEventVisuals::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, connectPanelColors, gameModeDecorations, itemChests);
}

const LiveEventVisuals* LiveEventConfiguration::GetVisuals(std::string_view liveEventConfigId) const {
    return FindEntry(visuals, &LiveEventVisuals::liveEventId, liveEventConfigId);
}

void LiveEventConfiguration::Describe(Archive& archive) {
    GRIX_FIELDS(archive, visuals);
}

}  // namespace grix
