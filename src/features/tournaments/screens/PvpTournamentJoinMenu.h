#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class CostButton;
class GameConfig;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
class UserProgression;
struct LiveEventProgressionData;

/// The tournament screen's face before the player has joined: whether the player can join, needs more creatures or
/// is too late, which rules the bouts follow, and the join button.
class PvpTournamentJoinMenu : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, const GameConfig& gameConfig, UserProgression& userProgression,
              MenuSystems& menuSystems, SoundPlayer* soundPlayer, std::function<void()> onRefreshRequested);
    void Show(std::shared_ptr<LiveEventProgressionData> liveEvent);
    void OnJoinButton();
    bool IsInEndedState() const;
    /// The player may join now: neither more creatures are needed nor has the tournament ended.
    bool CanJoinNow() const;

    Ref<CostButton> joinButton;
    Ref<Node> canJoinGroup;
    Ref<Node> needCreaturesGroup;
    Ref<Node> eventEndedGroup;
    Ref<Node> standardRulesGroup;
    Ref<Node> fastRulesGroup;

protected:
    void OnFrame() override;

private:
    void ShowDeveloperError(const std::string& text) const;

    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::function<void()> onRefreshRequested;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
};

}  // namespace grix
