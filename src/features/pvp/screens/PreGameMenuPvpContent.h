#pragma once

#include <memory>
#include <string>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class FilteredUnitView;
class GameConfig;
class MenuSetup;
class PreGameMenuPvpOpponent;
class PregameMenuPvpOpponentOverlay;
class UserProgression;
struct Encounter;
struct MenuReference;
struct UnitCardConfig;

/// The pre-game screen's block for an arena duel: the opponent's place, rating, health, buffs, power and creatures,
/// and the rating that a win gains and a loss costs. The loss follows the player's rating-loss buff while it shows.
/// The pre-game screen makes it from the arena's content on the first duel it shows and keeps it until it clears.
class PreGameMenuPvpContent : public Component {
public:
    /// How often the rating loss is worked out again.
    static constexpr float kRatingLossIntervalSeconds = 1;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup,
              PregameMenuPvpOpponentOverlay* overlay);
    void UpdateShow(std::shared_ptr<Encounter> encounter);

    /// The card look of a recorded opponent's creatures, shared by the arena's and the tournament's blocks.
    static UnitCardConfig OpponentCardConfig(const std::string& assetBundleGroup, int equipmentLevel);

    OptionalRef<FilteredUnitView> unitCards;
    OptionalRef<engine::Label> ratingGain;
    OptionalRef<engine::Label> ratingLoss;
    Ref<PreGameMenuPvpOpponent> opponent;

protected:
    void OnFrame() override;

private:
    void UpdateRatingLoss();

    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    std::string assetBundleGroup;
    PregameMenuPvpOpponentOverlay* pvpOverlayContainer = nullptr;
    std::shared_ptr<Encounter> encounter;
    IntervalScheduler updateRatingLossTextScheduler{kRatingLossIntervalSeconds};
};

}  // namespace grix
