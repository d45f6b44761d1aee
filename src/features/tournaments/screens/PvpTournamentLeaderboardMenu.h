#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class GameConfig;
class LeaderboardMenu;
class MenuSetup;
class MenuSystems;
class Settings;
class UserProgression;
class ViewSemaphore;
struct ChestConfig;
struct LiveEventProgressionData;
struct PvpLeaderboard;
struct PvpLeaderboardPlayer;
struct Universe;

/// A plain row of the tournament's leaderboard: place, name, title, points and avatar, lit for the player's own.
class PvpTournamentLeaderboardElement : public Component {
public:
    void Describe(Archive& archive) override;

    /// `position` is shown as it is given.
    void Init(const MenuSetup& menuSetup, int64_t position, const PvpLeaderboardPlayer& player,
              const Universe& universe, bool isMe, std::function<void()> onPressed);
    void OnPressed();

    OptionalRef<engine::Label> positionText;
    OptionalRef<engine::Label> nameText;
    OptionalRef<engine::Label> pointsText;
    OptionalRef<engine::Label> titleText;
    OptionalRef<Node> avatarLocator;
    OptionalRef<Node> highlight;

private:
    std::function<void()> onPressed;
};

/// The tournament screen's leaderboard tab: the generic leaderboard of the tournament's board, behind a fetching and
/// an offline notice. Made once with the tournament screen.
class PvpTournamentLeaderboardMenu : public Component {
public:
    static constexpr const char* kAssetBundleGroup = "PvpTournamentLeaderboardMenu";

    void Describe(Archive& archive) override;

    void Init(const Universe& universe, const MenuSetup& menuSetup, MenuSystems& menuSystems,
              UserProgression& userProgression, Settings* settings, ViewSemaphore& viewSemaphore,
              const GameConfig& gameConfig);
    void Show(std::shared_ptr<LiveEventProgressionData> liveEvent);
    void Close();
    void Clear();
    const PvpLeaderboard* Leaderboard() const { return leaderboard.get(); }

    /// The panel of what the player's place earns now: the chest, if any, and "place: chest" or "place: no chest".
    static void SetupSeasonalRewardsPanel(const ChestConfig* chest, Node& chestGroup, Node& chestLocator,
                                          engine::Label& text, std::optional<int> percent,
                                          std::optional<int64_t> position, bool getsReward);

    OptionalRef<Node> hasLeaderboardGroup;
    OptionalRef<Node> fetchingLeaderboardGroup;
    OptionalRef<Node> offlineGroup;
    Ref<LeaderboardMenu> leaderboardMenu;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnGetLeaderboard(const std::string& leaderboardId, const std::shared_ptr<PvpLeaderboard>& page);
    void UpdateGroups();

    UserProgression* userProgression = nullptr;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::shared_ptr<PvpLeaderboard> leaderboard;
};

}  // namespace grix
