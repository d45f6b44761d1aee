#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "progress/caves/TreasureCavesSimulationData.h"
#include "sdk/web/Error.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class BlueprintPlaceholderUtil;
class CooldownClockLock;
class CostButton;
class FilteredUnitView;
class FollowProgress;
class GameConfig;
class GameServices;
class MenuSetup;
class MenuSystems;
class SegmentedProgressBar;
class Settings;
class SoundPlayer;
class UserProgression;
struct RewardResult;
struct TreasureCaveProgressionData;

/// The auto-harvest of one cave: the three strongest line-ups with their power, the harvest that the run repeats, the
/// expected reward against the cave's best along a bar, a hint at what would raise it, the attempts, and the buttons
/// that run it for a free attempt or, while the cave rests, for play passes, offering the missing passes first.
class TreasureCavesSimulatePopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    static constexpr std::string_view menuAssetBundleGroup = "simulate-menu";
    static constexpr std::string_view uiTrackingId = "TreasureCavesSimulatePopup";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menus, SoundPlayer* soundPlayer, UserProgression& userProgression, Settings* settings,
              const MenuSetup& menuSetup, const GameConfig& gameConfig, GameServices* gameServices);
    void Show(std::function<void()> back, std::shared_ptr<TreasureCaveProgressionData> cave);
    void Back();
    void OnBackButton() { Back(); }
    void Button_Simulate();
    void OnTooltipButtonPressed();
    void UpdateAttempts();

    /// The power shown for a line-up: "-" for one that does not count.
    static std::string PowerText(int power);
    /// The marker fractions of the bar: the harvest's target and the best target the line-ups could fully harvest,
    /// each of the cave's maximum score.
    static float Fraction(int amount, int max);
    /// The play passes still to buy for one start: the first cost less what the player holds, never below zero.
    static int MissingPlayPasses(int cost, int owned);

    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        Back();
    }
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    const std::optional<TreasureCavesSimulationData>& SimulationData() const { return simulationData; }
    int ExpectedAmount() const { return expectedAmount; }

    Ref<engine::Label> hintText;
    Ref<SegmentedProgressBar> progressBar;
    Ref<engine::Label> progressBarText;
    Ref<engine::Label> harvestBubbleText;
    Ref<engine::Label> powerBubbleText;
    Ref<FilteredUnitView> lineupView1;
    Ref<FilteredUnitView> lineupView2;
    Ref<FilteredUnitView> lineupView3;
    Ref<engine::Label> team1PowerText;
    Ref<engine::Label> team2PowerText;
    Ref<engine::Label> team3PowerText;
    Ref<FollowProgress> harvestWidget;
    Ref<FollowProgress> powerWidget;
    Ref<BlueprintPlaceholderUtil> cooldownClockHolder;
    Ref<Node> tooltip;
    Ref<CostButton> playButton;
    Ref<CostButton> playPassButton;
    Ref<Node> playPassButtonGroup;
    Ref<engine::UiImage> playPassInventorySprite;
    Ref<engine::Label> playPassInventoryText;
    Ref<Node> grayPlayButton;
    Ref<Node> rewardLocator;
    Ref<Node> rewardItemIconRoot;

protected:
    void OnFrame() override;

private:
    void Populate();
    void UpdateLineupView(FilteredUnitView& view, int index);
    void ShowBuyTreasureCavesPlayPasses(int missing);
    void OnSimulated(const MaybeError& error, const std::shared_ptr<RewardResult>& result);
    std::array<FilteredUnitView*, 3> LineupViews() const;
    bool IsCheatMode() const;

    MenuSystems* menuSystems = nullptr;
    std::function<void()> onBack;
    SoundPlayer* soundPlayer = nullptr;
    UserProgression* userProgression = nullptr;
    Settings* settings = nullptr;
    GameServices* gameServices = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::shared_ptr<TreasureCaveProgressionData> treasureCaveProgressionData;
    std::optional<TreasureCavesSimulationData> simulationData;
    CooldownClockLock* cooldownClock = nullptr;
    int expectedAmount = 0;
};

}  // namespace grix
