/*
 * Turns a screen's mapping into a list of downloadable content by game mode, finds an entry by its
 * mode, and can switch the entries' scene nodes so that one mode's places are left showing.
 */
#include "features/pregame/screens/PregameDownloadedContents.h"

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "ui/framework/DynamicallyLoadedContent.h"

namespace grix {

void GameModeDLCContentMappingEntry::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, value);
}

void GameModeDLCContentMapping::Describe(Archive& archive) {
    GRIX_FIELDS(archive, idListEntries);
}

void PregameDownloadedContents::Init(const GameModeDLCContentMapping& mapping) {
    // A second Init replaces the earlier list, and an empty mapping still counts as initialised.
    downloadedContents = GameModeIdList<DynamicallyLoadedContentView>(mapping);
    initialised = true;
}

DynamicallyLoadedContentView* PregameDownloadedContents::GetContentForGameMode(GameMode gameMode) const {
    return downloadedContents.GetEntry(
        [gameMode](const GameModeIdListEntry<DynamicallyLoadedContentView>& entry) { return entry.id == gameMode; });
}

void PregameDownloadedContents::DebugShowForGameMode(GameMode gameMode) const {
    // Hiding is a pass of its own before anything is shown, so a locator shared by two modes ends
    // up visible when either is asked for. A mode without content leaves the listed places hidden.
    for (const GameModeIdListEntry<DynamicallyLoadedContentView>& entry : downloadedContents.idListEntries) {
        if (entry.entry == nullptr) {
            continue;
        }
        if (Node* locator = entry.entry->locator.Get()) {
            locator->SetActive(false);
        }
        if (Node* crestLocator = entry.entry->crestLocator.Get()) {
            crestLocator->SetActive(false);
        }
    }
    if (DynamicallyLoadedContentView* shown = GetContentForGameMode(gameMode)) {
        if (Node* locator = shown->locator.Get()) {
            locator->SetActive(true);
        }
        if (Node* crestLocator = shown->crestLocator.Get()) {
            crestLocator->SetActive(true);
        }
    }
}

}  // namespace grix
