#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Enum.h"
#include "content/items/ItemAmountConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "messages/config/PvpConfigDto.h"
#include "progress/buffs/SimpleBuffEffect.h"
#include "progress/leaderboards/PeriodProgressionData.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Animator;
class Label;
}  // namespace grix::engine

namespace grix {

class MenuSetup;
class MenuSystems;
class UserProgression;
class UserProgressionData;
struct Universe;

/// Tells the player that the place in a league moved and that the position buff or the daily reward got better: the
/// place counts from the old to the new, the buff and reward now in force show with their time left, and the places
/// that earn them are named. The arena's duel panel opens it, and the festivals in their own style for a better daily
/// reward. Made once by the menu registry.
class PvpStatusUpdatedPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    GRIX_NESTED_ENUM(Style, Pvp, Festival);

    /// A node that shows only in one style.
    struct StyleAsset {
        Style style = Style::Pvp;
        OptionalRef<Node> asset;

        void Describe(Archive& archive);
    };

    static constexpr const char* kAssetBundleGroup = "PvpStatusUpdatedPopup";
    static constexpr int kDepth = 300;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const MenuSetup& menuSetup, UserProgression& userProgression,
              const Universe& universe);
    /// `position` is the new 0-based place and `positionChange` the new minus the old; league limits of -1 and -1
    /// show no league move. Without buffs or rewards their part stays hidden.
    void Show(const std::string& promotionalAssetId, int64_t position, int64_t positionChange, int overPositionPromoted,
              int underPositionDemoted, std::optional<SimpleBuffEffect> buffs,
              std::optional<SimpleBuffEffect> buffChange, DateTime buffEndTime,
              std::optional<std::vector<ItemAmountConfig>> rewards,
              std::optional<std::vector<ItemAmountConfig>> rewardChange, DateTime rewardEndTime,
              std::optional<std::vector<PvpPositionBuffConfigDto>> positionBuffs,
              std::optional<std::vector<PositionRewardProgressionData>> positionRewards, bool pvpCoins,
              std::function<void()> onBack, const std::string& uiTrackingId, Style style);
    void Back();
    void OnButtonPressed() { Back(); }

    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    /// The places that share the reward and buff of `position`: `high` is the first place of the next interval, -1
    /// past the last boundary; all 0-based.
    void GetInterval(int64_t position, int64_t& low, int64_t& high) const;
    void RefreshLeagueUpIndicator(int64_t position);

    OptionalRef<engine::Animator> animator;
    Ref<Node> promotionalAssetRoot;
    std::vector<StyleAsset> styleAssets;
    Ref<Node> buffGroup;
    Ref<Node> rewardGroup;
    OptionalRef<Node> buffGroupBottomSingle;
    OptionalRef<Node> buffGroupBottomDouble;
    OptionalRef<Node> rewardGroupBottomSingle;
    OptionalRef<Node> rewardGroupBottomDouble;
    Ref<Node> rewardContainer;
    Ref<Node> buffRoot;
    Ref<engine::Label> buffTimeLeftText;
    Ref<engine::Label> rewardTimeText;
    OptionalRef<engine::Label> buffTimeInfoText;
    Ref<engine::Label> positionText;
    Ref<engine::Label> positionIntervalText;
    Ref<Node> textContainer;
    OptionalRef<Node> buffUpdateGroup;
    OptionalRef<Node> coinUpdateGroup;
    OptionalRef<Node> statusUpdateGroup;
    OptionalRef<Node> rewardUpdateGroup;
    OptionalRef<Node> leagueUpIndicator;
    OptionalRef<Node> leagueStayIndicator;
    OptionalRef<Node> leagueDownIndicator;
    OptionalRef<Node> buffChangedHighlight;
    OptionalRef<Node> rewardChangedHighlight;
    OptionalRef<Node> tooltipGroup;
    OptionalRef<Node> tooltip;
    Ref<Node> buffIconBlueprint;
    OptionalRef<Node> itemIconTextBlueprint;

protected:
    void OnFrame() override;

private:
    Routine ShowChangeSequence();
    void UpdateTimeTexts();
    void SetupRewards(const std::vector<ItemAmountConfig>& items);

    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const Universe* universe = nullptr;
    DateTime buffEndTime;
    DateTime rewardEndTime;
    std::optional<SimpleBuffEffect> buffs;
    std::optional<SimpleBuffEffect> buffChange;
    Node* rewardIcon = nullptr;
    std::optional<std::vector<ItemAmountConfig>> rewardChange;
    std::optional<std::vector<PvpPositionBuffConfigDto>> positionBuffs;
    std::optional<std::vector<PositionRewardProgressionData>> positionRewards;
    int64_t currentPosition = 0;
    int64_t positionChange = 0;
    int overPositionPromoted = -1;
    int underPositionDemoted = -1;
    std::function<void()> onBack;
    RoutineHandle changeSequence;
};

}  // namespace grix
