#pragma once

#include <vector>

#include "content/GameMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/DynamicallyLoadedContent.h"
#include "ui/framework/GameModeIdList.h"

namespace grix {

/// One game mode's downloadable block and crest in a screen's mapping.
struct GameModeDLCContentMappingEntry {
    GameMode id = GameMode::Campaign;
    OptionalRef<DynamicallyLoadedContentView> value;

    void Describe(Archive& archive);
};

/// The list, in a screen's template, of the downloadable block and crest of each game mode that the screen shows.
class GameModeDLCContentMapping : public Component {
public:
    void Describe(Archive& archive) override;

    std::vector<GameModeDLCContentMappingEntry> idListEntries;
};

/// The downloadable content of each game mode of one screen, as its mapping lists them, in the mapping's order.
class PregameDownloadedContents {
public:
    PregameDownloadedContents() = default;
    explicit PregameDownloadedContents(const GameModeDLCContentMapping& mapping) { Init(mapping); }

    void Init(const GameModeDLCContentMapping& mapping);
    bool IsInitialised() const { return initialised; }
    /// The first content of the mode; null without one.
    DynamicallyLoadedContentView* GetContentForGameMode(GameMode gameMode) const;
    bool HasContentForGameMode(GameMode gameMode) const { return GetContentForGameMode(gameMode) != nullptr; }
    /// For developers: only the given mode's places show.
    void DebugShowForGameMode(GameMode gameMode) const;

    GameModeIdList<DynamicallyLoadedContentView> downloadedContents;

private:
    bool initialised = false;
};

}  // namespace grix
