#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Control;
class Label;
}  // namespace engine

class GlobalInput;
class Settings;
struct GameEndData;

/// The part of the post-game menu that every mode shares: the level's name, the win text, and the retry, replay and
/// continue buttons, which the menu keeps from being pressed while its rewards are revealed.
class PostGameSharedContent : public Component {
public:
    static constexpr std::string_view kNavigationBlockId = "PostGameButtons";

    void Describe(Archive& archive) override;

    void Init(Settings* newSettings, GlobalInput* input) {
        settings = newSettings;
        globalInput = input;
    }
    /// The replay button starts hidden; the menu decides about it.
    void Show(const GameEndData& gameEndData, bool wasRaid, bool canRetry);
    /// Continue is shown and can be pressed.
    bool IsContinueAvailable() const;
    /// Also blocks the global navigation until the buttons are enabled again.
    void DisableButtonInteraction();
    void EnableButtonInteraction();

    Node& RetryButton() const { return *retryButton; }
    Node& ReplayButton() const { return *replayButton; }
    /// The crest with the level and its result, which some modes hide for their own.
    Node& WinningGroup() const { return *winningGroup; }
    Node& ContinueButton() const { return *continueButton; }
    /// The win's title; null before the template binds it.
    const Node* WinText() const;

private:
    Ref<Node> retryButton;
    Ref<Node> replayButton;
    Ref<Node> continueButton;
    Ref<engine::Control> continueControl;
    Ref<engine::Control> replayControl;
    Ref<Node> winningGroup;
    Ref<engine::Label> levelText;
    Ref<engine::Label> winText;

    Settings* settings = nullptr;
    GlobalInput* globalInput = nullptr;
};

}  // namespace grix
