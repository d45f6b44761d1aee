/*
 * Runs the banner as one timed routine: Show resets the nodes and starts Present, which waits out
 * the delay, reveals the content, fills it for the event and finally calls Close. Being open is
 * simply the node's active state, so the banner already counts as open during the delay, before
 * its content appears. A victory is silent unless Init has supplied a sound player.
 */
#include "presentation/battle/hud/GameVictoryOutro.h"

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/sound/SoundPlayer.h"

namespace grix {

using engine::Wait;

void GameVictoryOutro::Describe(Archive& archive) {
    GRIX_FIELDS(archive, topText, nameText, animator, content, coinFlipGroup, coinFlipAnimator, winnerPortrait,
                loserPortrait, textHideDuration, coinFlipDelay, coinFlipExtendDuration);
}

void GameVictoryOutro::Show(Event event, std::string message1, std::string message2, float delay, bool playerWins,
                            const engine::Sprite* avatarPlayer, const engine::Sprite* avatarOpponent,
                            bool showingOutro) {
    if (coinFlipGroup) {
        coinFlipGroup->SetActive(false);
    }
    if (nameText) {
        nameText->GetNode().SetActive(false);
    }
    GetNode().SetActive(true);
    content->SetActive(false);
    // A Present still waiting from an earlier Show would otherwise close the new banner too early.
    StopAllRoutines();
    StartRoutine(Present(event, std::move(message1), std::move(message2), delay, playerWins, avatarPlayer,
                         avatarOpponent, showingOutro));
}

// The messages are taken by value because the routine outlives the call to Show. The sprites are
// plain pointers and must stay alive until the portraits are set.
engine::Routine GameVictoryOutro::Present(Event event, std::string message1, std::string message2, float delay,
                                          bool playerWins, const engine::Sprite* avatarPlayer,
                                          const engine::Sprite* avatarOpponent, bool showingOutro) {
    float hideDuration = textHideDuration;
    if (delay > 0) {
        co_await Wait::Seconds(delay);
    }
    content->SetActive(true);

    if (event == Event::CoinFlip) {
        if (animator) {
            animator->SetTrigger(coinflipTrigger);
        }
        topText->SetText(message1);
        if (nameText) {
            nameText->GetNode().SetActive(true);
            nameText->SetText(message2);
        }
        co_await Wait::Seconds(coinFlipDelay);
        // Read only once: after the first flip the portraits hold whatever was set below, perhaps
        // swapped, and no longer the template's looks.
        if (!sideLooksTaken) {
            // The template draws the player as the winner and the opponent as the loser.
            playerLook = winnerPortrait->GetSprite();
            opponentLook = loserPortrait->GetSprite();
            sideLooksTaken = true;
        }
        const engine::Sprite* player = avatarPlayer != nullptr ? avatarPlayer : playerLook;
        const engine::Sprite* opponent = avatarOpponent != nullptr ? avatarOpponent : opponentLook;
        // If the opponent wins, the two sprites trade places: the opponent's goes to
        // winnerPortrait and the player's to loserPortrait.
        winnerPortrait->SetSprite(playerWins ? player : opponent);
        loserPortrait->SetSprite(playerWins ? opponent : player);
        if (coinFlipGroup) {
            coinFlipGroup->SetActive(true);
        }
        if (coinFlipAnimator) {
            coinFlipAnimator->SetBool(kPlayerWinParameter, playerWins);
        }
        hideDuration += coinFlipExtendDuration;
    } else {
        if (animator) {
            animator->SetTrigger(startTrigger);
        }
        if (soundPlayer != nullptr) {
            soundPlayer->OnGameVictoryOutro(showingOutro);
        }
        topText->SetText(LocalizationUtil::GetString("term:game_hud/you_win"));
    }

    // For a coin flip with delay 1, coinFlipDelay 1.5, textHideDuration 2 and
    // coinFlipExtendDuration 0.5, the content appears at 1 second, the portraits at 2.5, and the
    // banner closes at 5.
    co_await Wait::Seconds(hideDuration);
    Close();
}

void GameVictoryOutro::Close() {
    StopAllRoutines();
    GetNode().SetActive(false);
}

bool GameVictoryOutro::IsOpen() const {
    return GetNode().IsActive();
}

}  // namespace grix
