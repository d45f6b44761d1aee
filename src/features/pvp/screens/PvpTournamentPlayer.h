#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

struct AvatarEntry;

/// The small card of one side of a bout: the player's or guild's name, a title, the avatar or icon, and the banner of
/// the own side or of the opponent. A tap on the avatar runs what its owner gave.
class PvpTournamentPlayer : public Component {
public:
    void Describe(Archive& archive) override;

    /// An empty name or title hides its label; without `onAvatarClicked` the card's button is off.
    void Show(const std::string& playerName, const std::string& playerTitle, bool isMe, const AvatarEntry* avatarEntry,
              std::function<void()> onAvatarClicked);
    void OnAvatarClicked();
    void EnableOnAvatarClickedIfHasCallback();

    OptionalRef<engine::Label> name;
    OptionalRef<engine::Label> title;
    OptionalRef<Node> avatarLocator;
    OptionalRef<Node> boutWonGroup;
    OptionalRef<Node> playerBanner;
    OptionalRef<Node> opponentBanner;

private:
    std::function<void()> onAvatarClicked;
};

}  // namespace grix
