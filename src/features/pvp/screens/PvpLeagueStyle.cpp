/*
 * Colours a node, and switches its decorations, to match the look of a player's league. The static
 * entry points work out a visuals id, turn it into a palette from the menu setup and hand that
 * palette to each style component found under a root node. Each component then reads its own
 * palette element to decide which colours or children it touches. An empty id stands for the
 * default look all along this path, so a league lookup that finds nothing still ends in a usable
 * palette.
 */
#include "features/pvp/screens/PvpLeagueStyle.h"

#include <algorithm>

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "messages/state/PvpStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/UIGradient.h"

namespace grix {

void PvpLeagueStyle::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, paletteElement);
}

void PvpLeagueStyle::OnStart() {
    BindStyle();
    style.ReadDefaultColors();
}

void PvpLeagueStyle::BindStyle() {
    // Only Decoration elements pass true here.
    style.Init(GetNode(), paletteElement == PvpLeaguePaletteElement::Decoration);
}

std::string PvpLeagueStyle::GetLeagueName(std::string_view visualsId, int leagueIndex, const MenuSetup& menuSetup) {
    // A look without a name counts the same as no look at all: both fall through to the numbered
    // name.
    const auto look = std::ranges::find(menuSetup.pvpLeagueVisuals, visualsId, &PvpLeagueVisuals::id);
    if (look != menuSetup.pvpLeagueVisuals.end() && !look->name.empty()) {
        return LocalizationUtil::GetString(look->name);
    }
    StringReplaceParameters league;
    // League indices are 0-based while the shown number starts at 1, so index 0 reads as league 1.
    league.AddParameter("league", leagueIndex + 1);
    return LocalizationUtil::GetString("term:pvp/league_number", league);
}

std::string PvpLeagueStyle::GetLeagueVisualId(const UserProgressionData& userProgressionData) {
    const PvpProgressionData& pvp = userProgressionData.pvp;
    // While the season is ending, the league the player moves to decides the look, not the one
    // just played. Without a season result the current league is used.
    if (pvp.IsSeasonEnding()) {
        if (const PvpSeasonResult* result = pvp.GetLastSeasonResult()) {
            // A league index without a configuration falls back to the default look.
            const PvpLeagueDto* next = pvp.GetPvpLeagueConfigData(result->newLeagueIndex);
            return next != nullptr ? next->leagueVisualId : std::string();
        }
    }
    return pvp.GetCurrentLeagueVisualId();
}

void PvpLeagueStyle::UpdateStyle(std::string_view visualsId, bool boostedSeason, Node& root, const MenuSetup& menuSetup,
                                 bool includeInactive) {
    // Resolved before the lookup, so callers may pass an empty id for the default look.
    const std::string id = visualsId.empty() ? menuSetup.pvpLeagueVisualsDefault.id : std::string(visualsId);
    const PvpLeagueVisuals visuals = menuSetup.GetPvpLeagueVisuals(id);
    for (PvpLeagueStyle* leagueStyle : root.GetComponentsInChildren<PvpLeagueStyle>(includeInactive)) {
        leagueStyle->BindStyle();
        leagueStyle->Apply(visuals.palette, boostedSeason);
    }
}

void PvpLeagueStyle::UpdateStyleWithCurrentLeague(const UserProgressionData& userProgressionData, Node& root,
                                                  const MenuSetup& menuSetup, bool includeInactive) {
    UpdateStyle(GetLeagueVisualId(userProgressionData), PvpProgressionData::IsSeasonBoosted(), root, menuSetup,
                includeInactive);
}

void PvpLeagueStyle::Apply(const PvpLeaguePalette& palette, bool boostedSeason) {
    // Binding again here lets the palette be applied to a component whose OnStart has not run yet,
    // such as one on an inactive node. Both calls therefore repeat with every restyle.
    BindStyle();
    style.ReadDefaultColors();

    Node& node = GetNode();
    // A gradient takes precedence: on a node that has both, the image keeps its colour. Elements
    // without a case in the chosen switch are left as they are.
    if (auto* gradient = node.GetComponent<UIGradient>()) {
        switch (paletteElement) {
            case PvpLeaguePaletteElement::Background:
                // The four corners go top left, top right, bottom left, bottom right, so a
                // vertical blend repeats each colour in pairs and a horizontal one alternates
                // them.
                gradient->SetColors(palette.backgroundTop, palette.backgroundTop, palette.backgroundBottom,
                                    palette.backgroundBottom);
                break;
            case PvpLeaguePaletteElement::HorizontalGradient:
                gradient->SetColors(palette.horizontalGradientLeft, palette.horizontalGradientRight,
                                    palette.horizontalGradientLeft, palette.horizontalGradientRight);
                break;
            case PvpLeaguePaletteElement::VerticalGradient:
                gradient->SetColors(palette.verticalGradientTop, palette.verticalGradientTop,
                                    palette.verticalGradientBottom, palette.verticalGradientBottom);
                break;
            case PvpLeaguePaletteElement::DuelBackground:
                gradient->SetColors(palette.duelBackgroundLeft, palette.duelBackgroundRight, palette.duelBackgroundLeft,
                                    palette.duelBackgroundRight);
                break;
            default:
                break;
        }
    } else if (auto* image = node.GetComponent<engine::UiImage>()) {
        switch (paletteElement) {
            case PvpLeaguePaletteElement::Background:
                image->SetColor(palette.backgroundBottom);
                break;
            case PvpLeaguePaletteElement::Frame:
                image->SetColor(palette.frame);
                break;
            case PvpLeaguePaletteElement::PopupHeaderBackground:
                image->SetColor(palette.popupHeaderBackground);
                break;
            default:
                break;
        }
    }

    // The child switches below depend only on the element, so they also work on nodes with neither
    // gradient nor image.
    if (paletteElement == PvpLeaguePaletteElement::BoostedSeasonDecoration) {
        for (Node* child : node.Children()) {
            child->SetActive(boostedSeason);
        }
    }
    if (paletteElement == PvpLeaguePaletteElement::Decoration && node.ChildCount() > 0) {
        // Clamped to the last child: with 3 children and a decoration index of 5, min(2, 5) shows
        // child 2. A negative index matches no child and hides them all.
        const int shown = std::min(node.ChildCount() - 1, palette.decorationIndex);
        for (int i = 0; i < node.ChildCount(); ++i) {
            node.GetChild(i).SetActive(i == shown);
        }
    }
}

}  // namespace grix
