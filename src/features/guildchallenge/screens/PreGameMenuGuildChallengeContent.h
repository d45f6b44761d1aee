#pragma once

#include <memory>
#include <string>

#include "base/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class GuildChallengeFortificationElement;
class MenuSystems;
class PreGameMenu;
class PreGameMenuPvpOpponent;
class PregameMenuPvpOpponentOverlay;
class ProgressBar2;
class SwipeToClose;
class UserProgression;
struct ChannelEvent;
struct Encounter;
struct LiveEventProgressionData;
struct MenuReference;

/// The pre-game screen's block for a guild challenge duel: the defending player with the line-up's health left, both
/// fortifications, and a warning when another member of the player's guild starts the same duel meanwhile.
class PreGameMenuGuildChallengeContent : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, PregameMenuPvpOpponentOverlay* overlay,
              const std::string& assetBundleGroup, PreGameMenu* preGameMenu, SwipeToClose* closingParent);
    void UpdateShowForGuildChallenge(std::shared_ptr<Encounter> encounter);
    /// Stops listening to the challenge's channel.
    void Clear() { UnregisterEventProgression(); }

    void OnGuildEvent(const ChannelEvent& channelEvent);

    OptionalRef<PreGameMenuPvpOpponent> opponent;
    OptionalRef<engine::Label> opponentTeamPower;
    Ref<ProgressBar2> hpProgressBar;
    Ref<GuildChallengeFortificationElement> yourFortification;
    Ref<GuildChallengeFortificationElement> enemyFortification;

protected:
    void OnDestroy() override { UnregisterEventProgression(); }

private:
    void RegisterEventProgression(const LiveEventProgressionData& liveEvent);
    void UnregisterEventProgression();

    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::string assetBundleGroup;
    PreGameMenu* preGameMenu = nullptr;
    SwipeToClose* closingParent = nullptr;
    std::shared_ptr<Encounter> encounter;
    std::string registeredChannelId;
};

}  // namespace grix
