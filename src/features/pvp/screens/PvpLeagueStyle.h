#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "presentation/effects/DynamicStyle.h"
#include "ui/framework/MenuSetupRecords.h"

namespace grix {

class MenuSetup;
class UserProgressionData;

/// Gives a node the colours of a PvP league: designers put it on backgrounds, frames, gradients and decorations,
/// each naming the palette entry it stands for, and screens restyle a whole tree for a league's look or for the
/// player's current league whenever they open, refill a list or open a popup.
class PvpLeagueStyle : public Component {
public:
    void Describe(Archive& archive) override;

    /// Restyles every league style under `root` with the palette of that league look (the default look for an
    /// empty or unknown id).
    static void UpdateStyle(std::string_view visualsId, bool boostedSeason, Node& root, const MenuSetup& menuSetup,
                            bool includeInactive);
    static void UpdateStyleWithCurrentLeague(const UserProgressionData& userProgressionData, Node& root,
                                             const MenuSetup& menuSetup, bool includeInactive);
    /// The league look to show now: while a season ends, that of the league the player plays next.
    static std::string GetLeagueVisualId(const UserProgressionData& userProgressionData);
    /// The display name of a league: its look's, or "League" and its number (from 1) where its look names none or
    /// the menu setup has no look of that id, rather than another league's name or the look's id.
    static std::string GetLeagueName(std::string_view visualsId, int leagueIndex, const MenuSetup& menuSetup);

    void Apply(const PvpLeaguePalette& palette, bool boostedSeason);

    PvpLeaguePaletteElement paletteElement = PvpLeaguePaletteElement::Background;

protected:
    void OnStart() override;

private:
    void BindStyle();

    DynamicStyle style;
};

}  // namespace grix
