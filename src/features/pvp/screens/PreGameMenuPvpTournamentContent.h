#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class GameConfig;
class MenuSetup;
class MenuSystems;
class PreGameMenuPvpOpponent;
class PregameMenuPvpOpponentOverlay;
class UserProgression;
struct Encounter;

/// The pre-game screen's block for a tournament duel: the opponent's name, title, health, buffs, power and creatures.
/// The pre-game screen makes it from the tournament's content on the first duel it shows and keeps it until it clears.
class PreGameMenuPvpTournamentContent : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig, const MenuSetup& menuSetup,
              MenuSystems& menuSystems, const std::string& assetBundleGroup, PregameMenuPvpOpponentOverlay* overlay);
    void UpdateShowForHeroChallenge(const std::shared_ptr<Encounter>& encounter);

    Ref<PreGameMenuPvpOpponent> opponent;
    OptionalRef<engine::Label> opponentTeamPower;

private:
    const GameConfig* gameConfig = nullptr;
    std::string assetBundleGroup;
    PregameMenuPvpOpponentOverlay* pvpOverlayContainer = nullptr;
};

}  // namespace grix
