#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/quests/GameConfigQuestInstances.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class ModalComponent;
class OnlineButton;
class PlayerInfoElement;
class SoundPlayer;
class SoundSetup;
class UserProgression;
class UserProgressionData;
struct ItemConfig;
struct MenuReference;
struct RewardResult;
struct Universe;

/// The rewards that invited friends' play has earned: what the completed referral reward quests give, the friends
/// who earned it, and one button that claims them all and flies them to the top bar.
class ReferralRewardPopup : public Component, public IMenuView {
public:
    /// Each completed referral reward quest with the number of times it may be claimed.
    using ClaimableQuests = std::vector<std::pair<QuestInstancePtr, int>>;
    using RewardResults = std::vector<std::shared_ptr<RewardResult>>;

    static constexpr std::string_view kAssetBundleGroup = "ReferralRewardPopup";
    static constexpr float kCloseDelaySeconds = 1;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);
    void Show(ClaimableQuests claimable, std::vector<std::string> players);
    void OnClaimButton();
    void Close() override;
    bool IsOpen() const override;

    /// Results of the premium currency alone merge into one, which comes after the others.
    static RewardResults GetCombinedRewards(const RewardResults& results, const GameConfig& gameConfig);

    Ref<ModalComponent> modal;
    Ref<Node> rewardsContainer;
    std::vector<Ref<PlayerInfoElement>> playerElements;
    Ref<Node> additionalPlayers;
    Ref<engine::Label> additionalPlayersText;
    Ref<OnlineButton> claimButton;
    OptionalRef<engine::Label> debugInfoText;

private:
    void PopulateRewards();
    void PopulateFriends(const std::vector<std::string>& players);
    /// The guaranteed items of every claim to come, added up.
    std::vector<std::pair<const ItemConfig*, int>> GetRewards() const;
    void ClaimRewards(const ClaimableQuests& claimable);
    void ClaimQuestTimes(const QuestInstancePtr& quest, int times);
    void OnQuestClaimsDone();
    void ShowRewardsAndClose();
    void HideClaimedRewardsFromTopBar(const RewardResults& combined);
    void ShowClaimedRewards(const RewardResults& combined);
    void UpdateDebugInfo();

    const Universe* universe = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const SoundSetup* soundSetup = nullptr;
    ClaimableQuests quests;
    bool isClaiming = false;
    int pendingQuests = 0;
    RewardResults claimedResults;
};

}  // namespace grix
