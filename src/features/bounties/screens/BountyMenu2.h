#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
class ScrollView;
}  // namespace grix::engine

namespace grix {

class BountyElement;
class BountySetElement;
class BountyTierElement;
class GameConfig;
class MenuSetup;
class MenuSystems;
class Settings;
class SoundPlayer;
class UserProgression;
class UserProgressionData;
struct BountyProgressionData;
struct Encounter;
struct LiveEventProgressionData;
struct RewardResult;
struct Universe;

/// The screen of one bounty lane: its tiers from the highest down, the gangs (sets) of the tier it stands on with
/// their villains' cards in the order they are hunted, the attempts and the time to the next bounty time slot, and
/// the claim of a won gang's harvest. It holds no rules: it reads the lane's record and asks the bounty service to
/// fetch it again or to claim. Made once by the menu registry; the bounty overview opens it.
class BountyMenu2 : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr int modalDepth = 100;
    static constexpr const char* assetBundleGroup = "Bountymenu";
    static constexpr const char* opponentAssetBundleGroup = "bounty_opponent";
    static constexpr const char* uiTrackingId = "BountyMenu";

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const Universe& universe,
              const GameConfig& gameConfig, SoundPlayer* soundPlayer, Settings* settings, const MenuSetup& menuSetup);
    void Show(const std::string& bountyProgressId, std::function<void()> onBack);
    void Back();
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;

    void OnBackButton() { Back(); }
    void OnShowToolTipButton();
    void OnHideToolTipButton();
    void OnCheatResetCooldownsButton();

    /// The attempts left of the lane and when they come back; all three hidden without the lane or its attempts.
    static void SetHeaderText(engine::Label& attemptsText, engine::Label& resetsText, Node& timer,
                              const BountyProgressionData* bounty);

    const std::string& GetBountyProgressId() const { return bountyProgressId; }
    const std::vector<BountyElement*>& GetBountyElements() const { return bountyElements; }
    /// The tier's element, the set's of the current tier and the k-th card of the current set, in index order.
    BountyTierElement* GetTierElementForTier(int tier) const;
    BountySetElement* GetSetElementForSet(int set) const;
    BountyElement* GetBountyElementForBounty(int bounty) const;

    Ref<engine::Label> header;
    Ref<engine::Label> attemptsText;
    Ref<engine::Label> attemptsResetText;
    Ref<Node> attemptsResetTimer;
    Ref<Node> tierRoot;
    Ref<Node> bountyTierBlueprint;
    Ref<Node> bountySetElementBlueprint;
    Ref<Node> bountyElementBlueprint;
    Ref<engine::ScrollView> scroller;
    Ref<Node> discoverableUnitsContainer;
    Ref<Node> discoverableUnitsGroup;
    Ref<Node> toolTip;
    Ref<Node> backButton;
    Ref<Node> loadingGroup;
    Ref<Node> noConnectionGroup;
    OptionalRef<Node> eventDecorationRoot;
    Ref<Node> cheatResetCooldownButton;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void RefreshMenu();
    void GetBounties(bool isCheating);
    void OnGetBounties(bool success);
    void InitTiers(const BountyProgressionData& bounty);
    void InitTier(int tier, const BountyProgressionData& bounty);
    void InitSet(int set, const BountyProgressionData& bounty);
    void InitCards(const BountyProgressionData& bounty);
    /// Moves the shown villain cards into the pool, out of the lane that is about to go.
    void ParkCards();
    /// A card from the pool, else a new one, as the last child of `parent`.
    BountyElement* TakeCard(Node& parent);
    void UpdateState(bool force);
    void UpdateVisibleCards();
    void OnPlay(std::shared_ptr<Encounter> encounter);
    void CheatCompleteEncounter(const std::shared_ptr<Encounter>& encounter);
    void ClaimSetReward();
    void ShowClaimedRewards(std::shared_ptr<RewardResult> rewardResult);
    engine::Routine FocusSequence();
    engine::Routine RewardSequence();
    std::shared_ptr<BountyProgressionData> Lane(bool required) const;
    bool CheatMode() const;
    void ShowQaError(const std::string& text) const;

    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    Settings* settings = nullptr;
    const MenuSetup* menuSetup = nullptr;

    std::string bountyProgressId;
    std::function<void()> onBack;
    IntervalScheduler updateScheduler{1.0f};
    std::vector<BountyElement*> bountyElements;
    /// Villain cards of earlier builds, kept out of view to be set up again: a card's line-up cards are the dearest
    /// part of the lane to make.
    Ref<Node> cardPool;
    std::vector<Ref<BountyElement>> pooledCards;
    std::vector<BountySetElement*> bountySetElements;
    std::vector<BountyTierElement*> bountyTierElements;
    int currentBountyIndex = 0;
    /// The bounty event last seen; compared by identity.
    std::shared_ptr<LiveEventProgressionData> liveEventCache;
    bool listeningToGetBounties = false;
    std::shared_ptr<Encounter> currentEncounter;
    BountySetElement* currentBountySetElement = nullptr;
    BountyTierElement* currentBountyTierElement = nullptr;
    /// When the screen rebuilds for the next bounty time slot.
    std::optional<DateTime> nextRefreshTime;
    bool scrollerCovered = false;
};

}  // namespace grix
