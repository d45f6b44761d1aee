#pragma once

#include <string>

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Animator;
class Label;
class Sprite;
class UiImage;
}  // namespace engine

class SoundPlayer;

/// The banner over a battle: "You win!" when the enemy falls and, at the start of a battle whose first side was drawn,
/// the first turn's moves and who starts, with both portraits. An overlay held by the menu registry, not an entry of
/// the modal stack; it closes itself once its texts have been read.
class GameVictoryOutro : public Component, public IMenuView {
public:
    GRIX_NESTED_ENUM(Event, Victory, CoinFlip);

    /// The animator's triggers of the two events; the animator keys its parameters by name.
    static constexpr std::string_view startTrigger = "Victory";
    static constexpr std::string_view coinflipTrigger = "CoinFlip";
    static constexpr std::string_view kPlayerWinParameter = "PlayerWin";

    void Describe(Archive& archive) override;

    void Init(SoundPlayer* player) { soundPlayer = player; }

    /// `message1` heads the banner and `message2` is the name line of a coin flip, both shown as given. With
    /// `playerWins` the player's avatar is the winner's portrait. `showingOutro` tells the sound that a boss outro
    /// follows the victory.
    void Show(Event event, std::string message1, std::string message2, float delay, bool playerWins,
              const engine::Sprite* avatarPlayer, const engine::Sprite* avatarOpponent, bool showingOutro);
    void Close() override;
    bool IsOpen() const override;
    /// The registry may release it once it is closed.
    bool CanBeReleased() const { return !IsOpen(); }

private:
    engine::Routine Present(Event event, std::string message1, std::string message2, float delay, bool playerWins,
                            const engine::Sprite* avatarPlayer, const engine::Sprite* avatarOpponent,
                            bool showingOutro);

    Ref<engine::Label> topText;
    OptionalRef<engine::Label> nameText;
    OptionalRef<engine::Animator> animator;
    /// Holds the banner; it appears after the delay.
    Ref<Node> content;
    OptionalRef<Node> coinFlipGroup;
    OptionalRef<engine::Animator> coinFlipAnimator;
    Ref<engine::UiImage> winnerPortrait;
    Ref<engine::UiImage> loserPortrait;
    /// The template's looks of each side, for a side without an avatar of its own.
    const engine::Sprite* playerLook = nullptr;
    const engine::Sprite* opponentLook = nullptr;
    bool sideLooksTaken = false;
    float textHideDuration = 2;
    /// How long the coin flip spins before its winner shows, and how much longer the banner then stays.
    float coinFlipDelay = 0;
    float coinFlipExtendDuration = 0;

    SoundPlayer* soundPlayer = nullptr;
};

}  // namespace grix
