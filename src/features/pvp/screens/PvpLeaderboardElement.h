#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class LayoutElement;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
struct PvpLeaderboardPlayer;
struct PvpOpponentProgressionData;

/// One player's row on the arena leaderboard: place (a medal's background for the first three), name, title,
/// rating, portrait and, for the top rows, the line-up; the player's own row is highlighted. A press opens the
/// player's profile.
class PvpLeaderboardElement : public Component {
public:
    void Describe(Archive& archive) override;

    /// `position` is 1-based; without opponent data the row shows no title and no line-up.
    void Init(int64_t position, const PvpLeaderboardPlayer& player, const PvpOpponentProgressionData* playerData,
              MenuSystems& menuSystems, const MenuSetup& menuSetup, const GameConfig& gameConfig);
    void OnPressed();
    void SetShowContent(bool showContent);
    /// The line-up's models are drawn past the list's mask: they show only while the whole row is in view.
    void OnFullyVisible(bool fullyVisible);

    const std::string& UserId() const { return userId; }
    bool IsMe() const { return me; }

    OptionalRef<Node> content;
    Ref<engine::Label> positionText;
    OptionalRef<engine::Label> positionTop3Text;
    Ref<engine::Label> nameText;
    OptionalRef<engine::Label> titleText;
    Ref<engine::Label> ratingText;
    OptionalRef<Node> avatarLocator;
    OptionalRef<Node> lineupRoot;
    OptionalRef<Node> lineupIconBlueprint;
    OptionalRef<Node> evenBackground;
    OptionalRef<Node> oddBackground;
    OptionalRef<Node> bronzeBackground;
    OptionalRef<Node> silverBackground;
    OptionalRef<Node> goldBackground;
    OptionalRef<Node> highlight;
    OptionalRef<engine::LayoutElement> layoutElement;
    float regularHeight = 64;
    float lineupHeight = 112;

private:
    MenuSystems* menuSystems = nullptr;
    std::string userId;
    bool me = false;
    std::string avatarId;
};

}  // namespace grix
