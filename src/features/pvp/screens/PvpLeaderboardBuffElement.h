#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/pvp/screens/PvpLeaderboardMenu.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSetup;

/// A row of a leaderboard that names the places from which a position buff and a daily reward are in force, with the
/// buff's stat icons and the reward's items. The arena leaderboard and the live events' leaderboards insert it
/// between the player rows.
class PvpLeaderboardBuffElement : public Component {
public:
    void Describe(Archive& archive) override;

    /// Whether it shows anything: not for a level whose buff is missing or has no effect and that has no daily
    /// reward. `next` is the level after, null after the last.
    bool Init(const PvpLeaderboardMenu::BuffRewardLevel& current, const PvpLeaderboardMenu::BuffRewardLevel* next,
              const GameConfig& gameConfig, const MenuSetup& menuSetup, const std::string& assetBundleGroup);

    /// A level makes a row with an effective buff or a daily reward.
    static bool HasContent(const PvpLeaderboardMenu::BuffRewardLevel& level, const GameConfig& gameConfig);
    /// "10:" for one place, "10 - 20:" for a range, "10 - :" for an open end; `next` is 0-based like `position`.
    static std::string PositionText(int position, const int* next);

    Ref<engine::Label> positionText;
    Ref<Node> buffRoot;
    OptionalRef<Node> dailyRewardGroup;
    OptionalRef<Node> dailyRewardContainer;
    OptionalRef<Node> weeklyRewardGroup;
    OptionalRef<Node> weeklyRewardContainer;
    Ref<Node> statBuffIconBlueprint;
};

/// The line where promotion or demotion starts, with its condition.
class PvpLeaderboardDividerElement : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<engine::Label> informationText;
};

}  // namespace grix
