#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/account/ReferralProgressionData.h"
#include "sdk/web/Error.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
class ScrollView;
class TextField;
}  // namespace grix::engine

namespace grix {

class ItemIcon;
class MenuSystems;
class PageIndicators;
class ScrollRectWithSnap;
class ModalComponent;
class SubmitButton;
class SwipeToClose;
class UserProgression;
struct MenuReference;
struct RewardResult;
struct Universe;
class UserProgressionData;

/// A row that shows another player by user id: name, level, avatar and the time since a referral; it fills in when
/// the profiles arrive, and a press opens the player's profile.
class PlayerInfoElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const Universe* universe, UserProgressionData& userProgressionData, MenuSystems& menuSystems,
               const std::string& trackingContext);
    void SetPlayer(const std::string& userId);
    void SetTimestamp(DateTime timestamp);
    void UpdatePlayer();
    void OpenProfile();
    void RegisterForUpdates();
    void UnregisterForUpdates();

    OptionalRef<engine::Label> nameText;
    OptionalRef<engine::Label> levelText;
    OptionalRef<Node> avatarRoot;
    OptionalRef<Node> readyContent;
    OptionalRef<Node> loadingContent;
    OptionalRef<engine::Label> timestampText;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnProfilesUpdated();

    const Universe* universe = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    bool isRegistered = false;
    std::string userId;
    std::string trackingContext;
};

/// The row that stands for the referred players that did not fit the list.
class PlayerInfoSummaryElement : public Component {
public:
    void Describe(Archive& archive) override;

    void SetPlayers(const std::vector<ReferralPlayerInfo>& summaryItems);

    OptionalRef<engine::Label> summaryText;
};

/// The referral programme: the player's own code to share, the code of whoever invited the player to enter once,
/// the referrer once registered, and the players the player has invited, in pages.
class ReferralProgramMenu : public Component, public IMenuView {
public:
    static constexpr const char* kAssetBundleGroup = "ReferralProgramMenu";
    /// Line breaks and spaces are dropped.
    static constexpr int referralCodeInputFilter = 5;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);
    void Show();
    void Close() override;
    bool IsOpen() const override;

    void UpdateParent();
    void UpdateChildren();
    /// The friends in the player's record, by id and the time they were referred.
    std::vector<std::pair<std::string, DateTime>> ChildrenHeld() const;
    void UpdateCodeInput();
    void UpdateCodeInputHint();
    void UpdateInputButton();
    void UpdateRegisterRewardTeaser();
    void UpdateCheats();

    void SubmitCode(const std::string& code);
    void ShowRegisterReward(std::shared_ptr<RewardResult> reward);
    void ShowCodeFeedback(ReferralCodeCheckResult result);
    void ShowRegisterError(const Error& error);
    void ShowClientCheatWarning();

    void OnSubmitCodeButton();
    void OnCopyReferralCode();
    void OnShowReferralProgramTooltip();
    void OnCodeInputChanged() {}
    void OnCodeInputEnd() {}
    void OnAddParentCheatButton();
    void OnResetParentCheatButton();
    void OnAddChildCheatButton();
    void OnAddManyChildrenCheatButton();
    void OnRemoveChildCheatButton();
    void OnChildProgressCheatButton();
    void OnCheatDelayIncrease();
    void OnCheatDelayDecrease();
    std::string GetRandomUserIdForCheat();

    /// The input as the field shows it.
    const std::string& CurrentCodeInput() const { return currentCodeInput; }

    OptionalRef<ModalComponent> modal;
    Ref<engine::Label> referralCodeText;
    OptionalRef<SwipeToClose> swipeToClose;
    OptionalRef<engine::Label> headerText;
    OptionalRef<engine::Label> descriptionText;
    OptionalRef<Node> infoContainer;
    OptionalRef<Node> noParentContent;
    OptionalRef<Node> textFlasher;
    Ref<engine::TextField> parentCodeInputField;
    OptionalRef<engine::Label> inputHintText;
    Ref<SubmitButton> submitCodeButton;
    OptionalRef<Node> registerRewardTeaserContainer;
    OptionalRef<Node> registerRewardTeaser;
    OptionalRef<Node> hasParentContent;
    OptionalRef<PlayerInfoElement> parentInfoElement;
    OptionalRef<Node> noChildrenContent;
    OptionalRef<Node> hasChildrenContent;
    OptionalRef<ScrollRectWithSnap> childScrollRect;
    Ref<Node> childListRoot;
    Ref<Node> childListPageBlueprint;
    Ref<Node> childElement;
    OptionalRef<Node> childSummaryElement;
    OptionalRef<PageIndicators> pageIndicators;
    int maxChildrenWithoutPaging = 5;
    int maxChildrenPerPage = 5;
    OptionalRef<Node> referralCodeCopiedTooltip;
    OptionalRef<Node> referralProgramTooltip;
    std::vector<Ref<Node>> hideableReferralProgramObjects;
    OptionalRef<engine::Label> cheatDelayText;
    OptionalRef<engine::Label> debugMilestonesHeaderText;
    OptionalRef<engine::Label> debugMilestonesListText;
    OptionalRef<Node> cheatRoot;

protected:
    void OnFrame() override;

private:
    void OnCodeInput();
    void AfterRegistration(std::shared_ptr<RewardResult> reward, const MaybeError& error);
    void Notify(const std::string& text);
    void AfterCheatDelay(std::function<void()> cheat);
    /// A character as the code field takes it: a decoration as typed, anything else in capitals and within the
    /// designed ranges; 0 refuses it.
    char32_t ValidateCodeCharacter(char32_t added) const;
    bool CheatsAllowed() const;
    void FitChildView();

    const Universe* universe = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    ReferralProgressionData* referralProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::string currentCodeInput;
    std::string currentUnformattedCodeInput;
    bool childViewSizePending = false;
    /// The friends that the list shows, as the player's record held them then.
    std::vector<std::pair<std::string, DateTime>> shownChildren;
    int currentCheatDelay = 0;
    float copiedTooltipUntil = 0;
    bool formatting = false;
};

}  // namespace grix
