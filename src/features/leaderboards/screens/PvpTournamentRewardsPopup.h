#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
class ScrollView;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class ModalComponent;
class RewardContainer;
struct LeaderboardRewardConfig;
struct ParticipationRewardTierConfig;
struct PvpLeagueSeasonEndPosition;
struct PvpTrophy;
struct Chest;
struct Reward;
struct Universe;

/// The texts of a rewards overview, already localised where they are texts.
struct PvpTournamentRewardsPopupConfig {
    std::string promotionalAssetId;
    std::string scrollablePromotionalAssetId;
    std::string header;
    std::string subheader;
    std::string description;
    std::string detail;
};

/// A header of hero levels over the rows that belong to them.
class PvpTournamentRewardsGroupElement : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<Node> heroLevelHeader;
    OptionalRef<engine::Label> heroLevel;
    Ref<Node> container;
};

/// One reward by final standing: the chest with a position, percentage or hero-level label.
class PositionBasedRewardElement : public Component {
public:
    /// One of the two label slots at the top left.
    struct IconAndText {
        OptionalRef<Node> container;
        OptionalRef<Node> leaderboardIconContainer;
        OptionalRef<Node> heroLevelIconContainer;
        OptionalRef<Node> participationIconContainer;
        OptionalRef<engine::Label> text;

        void Describe(Archive& archive);
    };

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, const Reward* reward, const GameConfig& gameConfig,
              const std::string& topLeftText1, const std::string& topLeftText2, bool isCurrentReward,
              std::function<void()> onPressed, const std::string& assetBundleGroup);
    /// Labelled by the position rules: the percentage, else the range of positions since the row above.
    void Init(const MenuSetup& menuSetup, const Reward* reward, const GameConfig& gameConfig,
              std::optional<int> topPercent, std::optional<int> topPositionAbove, std::optional<int> topPosition,
              bool isCurrentReward, std::function<void()> onPressed, const std::string& assetBundleGroup);
    void InitForShowingHeroLevel(const MenuSetup& menuSetup, const Reward* reward, const GameConfig& gameConfig,
                                 const std::string& topLeftText1, const std::string& topLeftText2, bool isCurrentReward,
                                 std::function<void()> onPressed, const std::string& assetBundleGroup);
    void InitReward(const MenuSetup& menuSetup, const Reward* reward, const std::string& assetBundleGroup);
    void OnChestButtonPressed();

    /// Positions from 0, shown from 1: "5" for a single place, "3 - 5" for several.
    static std::string GetPositionRangeString(int highPosition, int lowPosition);

    IconAndText topLeftIconAndText1;
    IconAndText topLeftIconAndText2;
    OptionalRef<engine::Label> chestLevelText;
    OptionalRef<engine::Label> chestNameText;
    OptionalRef<Node> chestContainer;
    OptionalRef<Node> currentRewardContent;

private:
    const GameConfig* gameConfig = nullptr;
    std::function<void()> onPressed;
};

/// One arena season-end band: its positions, trophy points, title, trophy and chest.
class PvpTrophyElement : public Component {
public:
    /// One group of a label.
    struct LabelGroup {
        OptionalRef<Node> container;
        OptionalRef<engine::Label> text;

        void Describe(Archive& archive);
    };

    void Describe(Archive& archive) override;

    void ShowForPvpLeagueSeason(int leaguePositionIndex, const std::vector<PvpLeagueSeasonEndPosition>& leaguePositions,
                                bool boosted, std::function<void()> onChestButton, const Universe& universe,
                                const MenuSetup& menuSetup, const GameConfig& gameConfig,
                                const std::string& assetBundleGroup);
    void Show(const std::string& assetBundleGroup, const std::string& position, std::function<void()> onChestButton,
              const std::string& points, bool shouldShowPointsAsBoosted, const std::string& title,
              const PvpTrophy* trophy, const Chest* chest);
    void OnChestButton();

    OptionalRef<engine::Label> titleText;
    OptionalRef<Node> titleGroup;
    OptionalRef<Node> trophyContainer;
    OptionalRef<Node> chestRoot;
    Color regularTrophyPointsTextColor = Color::White();
    Color boostedTrophyPointsTextColor = Color::Yellow();
    LabelGroup pointsGroup;
    LabelGroup positionGroup;
    OptionalRef<Node> heroLevelAndParticipationGroup;

private:
    std::function<void()> onChestButton;
};

/// The rewards that go with each final standing: of a leaderboard by position or top share, of the arena season
/// with trophies and titles, or of the guild challenge by hero level and participation. Two instances, a static and
/// a scrollable one; the entry points choose by the size of the list. The player's current entry is highlighted and
/// scrolled to.
class PvpTournamentRewardsPopup : public Component, public IMenuView {
public:
    enum class DescriptionType { Static = 0, Scrolling = 1 };

    /// The nodes and labels of one form of the description.
    struct DescriptionContainer {
        std::vector<Ref<Node>> elementsToActivate;
        OptionalRef<engine::Label> descriptionText;
        OptionalRef<engine::Label> detailText;

        void Describe(Archive& archive);
    };

    static constexpr int kMaxStaticEntries = 12;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const MenuSetup& menuSetup, const Universe* universe,
              const GameConfig& gameConfig);

    static void Show(MenuSystems& menuSystems, const PvpTournamentRewardsPopupConfig& config,
                     const std::vector<LeaderboardRewardConfig>& heroChallengeRewards, int currentRewardIndex,
                     std::function<void()> onClose);
    static PvpTournamentRewardsPopup* Show(MenuSystems& menuSystems, const PvpTournamentRewardsPopupConfig& config,
                                           const std::vector<PvpLeagueSeasonEndPosition>& heroArenaRewards,
                                           int currentRewardIndex, std::function<void()> onClose);
    /// Sorts the caller's tiers, and their rewards, in place: highest level and percentage first.
    static void Show(MenuSystems& menuSystems, const PvpTournamentRewardsPopupConfig& config,
                     std::vector<ParticipationRewardTierConfig>& rewardTierConfigs, int currentHeroLevel,
                     int currentParticipation, std::function<void()> onClose);

    void ShowLeaderboardRewards(const PvpTournamentRewardsPopupConfig& config, DescriptionType descriptionType,
                                const std::vector<LeaderboardRewardConfig>& rewards, int currentRewardIndex,
                                std::function<void()> onClose);
    void ShowArenaSeasonRewards(const PvpTournamentRewardsPopupConfig& config, DescriptionType descriptionType,
                                const std::vector<PvpLeagueSeasonEndPosition>& rewards, int currentRewardIndex,
                                std::function<void()> onClose);
    void ShowParticipationRewards(const PvpTournamentRewardsPopupConfig& config, DescriptionType descriptionType,
                                  std::vector<ParticipationRewardTierConfig>& rewardTierConfigs, int currentHeroLevel,
                                  int currentParticipation, std::function<void()> onClose);

    void Close() override;
    void Back();
    void OnBackButton() { Back(); }
    bool IsOpen() const override;

    /// The rows in display order, for the scroll to the current one.
    const std::vector<Ref<Node>>& ScrollTargets() const { return scrollTargets; }

    Ref<Node> rewardsRoot;
    Ref<Node> rewardElementBlueprint;
    OptionalRef<Node> heroArenaRewardElementBlueprint;
    Ref<Node> rewardGroupElementBlueprint;
    OptionalRef<Node> promotionalAssetRoot;
    OptionalRef<engine::Label> headerText;
    OptionalRef<engine::Label> topSubHeaderText;
    DescriptionContainer staticDescriptionContainer;
    DescriptionContainer scrollingDescriptionContainer;
    OptionalRef<engine::ScrollView> scrollRect;

protected:
    void OnFrame() override;

private:
    void ShowCommon(const PvpTournamentRewardsPopupConfig& config, DescriptionType descriptionType,
                    int currentRewardIndex, std::function<void()> onClose);
    void ClearRows();
    PvpTournamentRewardsGroupElement* AddGroup(bool showHeroLevel);
    void OpenPreview(std::shared_ptr<const Reward> reward);

    static constexpr const char* kAssetBundleGroup = "PvpTournamentRewardsPopup";

    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    OptionalRef<ModalComponent> modal;
    std::function<void()> onBack;
    std::vector<Ref<Node>> scrollTargets;
    int scrollToTarget = -1;
};

/// Holds the next tier's reward at the end of a score-reward bar.
class PvpTournamentProgressBar : public Component {
public:
    void Describe(Archive& archive) override;

    void SetReward(const Reward* reward, const MenuSetup& menuSetup, const std::string& assetBundleGroup);

    OptionalRef<Node> progressBar;
    OptionalRef<Node> nextChestHolder;

private:
    OptionalRef<RewardContainer> tierRewardContainer;
};

}  // namespace grix
