/*
 * Fills a portrait's picture and rating from either a duel's encounter or a leaderboard player.
 */
#include "features/pvp/screens/PvpPortrait.h"

#include <string>

#include "base/Archive.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"

namespace grix {

void PvpPortrait::Describe(Archive& archive) {
    GRIX_FIELDS(archive, portrait, ratingRoot, ratingText);
}

void PvpPortrait::Init(const PvpEncounter* pvpEncounter) {
    // Returns before touching anything, so a portrait used before keeps its old picture and
    // rating.
    if (pvpEncounter == nullptr) {
        return;
    }
    // An encounter without a match clears the picture but still shows the opponent's rating.
    portrait->SetSprite(pvpEncounter->match != nullptr ? pvpEncounter->match->opponentAvatar : nullptr);
    ratingText->SetText(std::to_string(pvpEncounter->opponentRating));
}

void PvpPortrait::Init(const PvpLeaderboardPlayer& player) {
    ratingText->SetText(std::to_string(player.rating));
    // A player without an avatar gets a null sprite, which replaces any earlier picture.
    portrait->SetSprite(player.avatar != nullptr ? player.avatar->sprite.Get() : nullptr);
}

}  // namespace grix
