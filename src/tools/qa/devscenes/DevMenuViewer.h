#pragma once

#include <memory>
#include <string>

#include "base/Enum.h"
#include "engine/scene/Component.h"

namespace grix {

class Globals;
struct GameEndData;
struct Level;
struct LocationConfig;

/// Opens one screen as soon as its developer scene starts, fed from the real player record and, for the post-battle
/// screens, from a canned battle result: for looking at a screen without playing to it. The records that a canned
/// result points to are its own, and last as long as it does.
class DevMenuViewer : public Component {
public:
    GRIX_NESTED_ENUM(Menu, BountyMenu, TreasureCaves, TreasureCavesPost, CrusadeMenu, CrusadeMenuPost, Store);

    static constexpr const char* kCannedCrusadeId = "crusade_config_legendary";
    static constexpr const char* kCannedCaveId = "treasure_caves_config_rare";

    DevMenuViewer();
    ~DevMenuViewer() override;

    void Describe(Archive& archive) override;

    /// The won treasure-caves battle that the caves' post-battle view shows.
    std::shared_ptr<GameEndData> CannedTreasureCavesResult(Globals& root);
    /// The won crusade battle, with two sacrifices and a box claimed, of a copy of the player's crusade: the player's
    /// own record stays as it is.
    std::shared_ptr<GameEndData> CannedCrusadeResult(Globals& root);

    Menu menu = Menu::BountyMenu;
    /// The records that the screens show; the ones of the original tool by default.
    std::string bountyProgressId = "bounty_common_rare";
    std::string treasureCaveId = kCannedCaveId;
    std::string crusadeProgressId = kCannedCrusadeId;

protected:
    void OnCreate() override;

private:
    void ShowPostGame(std::shared_ptr<GameEndData> result, Globals& root);
    /// Round values of an empty level made here, started at today's local midnight, as a replay.
    std::shared_ptr<GameEndData> WonRound(Globals& root, const std::shared_ptr<struct Encounter>& encounter);

    std::unique_ptr<Level> emptyLevel;
    std::unique_ptr<LocationConfig> location;
};

}  // namespace grix
