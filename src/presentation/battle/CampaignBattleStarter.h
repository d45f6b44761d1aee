#pragma once

#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "sdk/web/Error.h"

namespace grix {

struct Encounter;
struct StartEncounterResponse;
class UserProgression;

/// Leads from the world scene straight into the next battle of the campaign: the first encounter of the main story
/// that the player has not won yet. It waits until the loader is idle, since the loader refuses another scene while
/// it loads. When no such encounter can be built, it says why and tries again on OK.
// TODO(WorldMap): the world map replaces this starter.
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
    void OnStarted(const std::shared_ptr<Encounter>& encounter, const std::optional<StartEncounterResponse>& response,
                   const MaybeError& error);

    bool waiting = true;
};

}  // namespace grix
