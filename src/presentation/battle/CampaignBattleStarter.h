#pragma once

#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "sdk/web/Error.h"

namespace grix {

struct Encounter;
struct StartEncounterResponse;
class UserProgression;

/// Leads from the intro's scene straight into the next battle of the campaign: the first encounter of the main story
/// that the player has not won yet. The world scene has the map, whose steps open their pre-game screens. It waits
/// until the loader is idle, since the loader refuses another scene while it loads. When no such encounter can be
/// built, it says why and tries again on OK.
///
/// A battle whose start needs the server is not started while the game is not logged in, and a start that gets no
/// answer before the encounter-starting blocker runs out is waited for no longer in silence: either way the player is
/// told that the server cannot be reached and may try again. Nothing is spent before the server is reached.
// TODO(IntroMain2): the intro, played in its scene, replaces this starter.
class CampaignBattleStarter : public Component {
public:
    void Describe(Archive& archive) override;

    /// Starts the next battle now; false, after showing why, when there is none to start.
    bool StartNextBattle();

    /// Gives a campaign encounter the player's campaign line-up for its level's colours and the line-up's spells,
    /// the Sun spell first, as the pre-game screen would. The encounter has a level.
    static void TakeCampaignLineup(Encounter& encounter, UserProgression& progression);

    /// In the intro: before the first battle, the creatures whose stones the player holds are summoned, each into the
    /// line-up where its element has none, and the player joins the new first-time experience's control group.
    // TODO(IntroMain2): the intro's chest sequence replaces this.
    bool fromIntro = false;

protected:
    void OnFrame() override;

private:
    void TryAgain() { waiting = true; }
    /// The server-unreachable popup, whose answer tries again.
    void ShowServerUnreachable();
    /// While a start waits for its answer: the player may only wait on, since the start is on its way.
    void WaitOn();
    void OnStarted(const std::shared_ptr<Encounter>& encounter, const std::optional<StartEncounterResponse>& response,
                   const MaybeError& error);

    bool waiting = true;
    /// A start is on its way to the server, and how long it has waited for its answer.
    bool starting = false;
    float startingSeconds = 0;
    /// The server-unreachable popup is on show.
    bool toldUnreachable = false;
};

}  // namespace grix
