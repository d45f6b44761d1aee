/*
 * Drives the referral screen: the player's own code to copy, a field for a friend's code, the
 * friend who referred the player, and the paged list of those the player has referred. Init has to
 * run once before Show, because it stores the pointers that the other methods use unchecked. Show
 * fills the parts from the referral data, and OnFrame rebuilds the list when the held children
 * differ from the shown ones. Typed text passes the character validator and then OnCodeInput,
 * which keeps the formatted code that the submit button later strips and sends. The answer comes
 * back through AfterRegistration, which the add-parent cheat shares. Rows subscribe to profile
 * updates themselves and fill in once their player's profile has arrived.
 */
#include "features/referral/screens/ReferralProgramMenu.h"

#include <algorithm>
#include <random>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Strings.h"
#include "base/Utf8.h"
#include "content/GameConfig.h"
#include "content/catalogue/UnicodeRangeSelection.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/math/GlobalRandom.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/device/Clipboard.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/profiles/logic/PlayerProfileProgression.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/referral/logic/ReferralProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/guild/GuildMember.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalGroup.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

constexpr float kNotificationSeconds = 5;
constexpr float kCopiedTooltipSeconds = 1.5f;
constexpr int kMaxChildPages = 5;
// The bulk cheat pushes this many entries after its single call of Cheat_AddChild.
constexpr int kManyChildren = 25;
// Bounds the draws of the child progress cheat. A draw is thrown away when that child has already
// completed the quest, so with everything completed an unbounded loop would not end.
constexpr int kChildProgressTries = 50;
constexpr int kRewardBackdropDepth = 450;

// Measures against the server's clock. Below one minute the text is "just now": 59 seconds still
// gives it, 60 seconds gives the "time ago" text. A timestamp ahead of the server clock makes a
// negative span and so reads as "just now" too.
std::string TimeSince(DateTime timestamp) {
    const TimeSpan elapsed = TimeManager::ServerTimeUtc() - timestamp;
    if (elapsed < TimeSpan::FromMinutes(1)) {
        return LocalizationUtil::GetString("term:ui/timestamp_just_now");
    }
    StringReplaceParameters parameters;
    parameters.AddParameter("time", TimeStringUtil::GetPrimaryTimeLeft(elapsed));
    return LocalizationUtil::GetString("term:ui/timestamp_time_ago", parameters);
}

}  // namespace

// A player's row

void PlayerInfoElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, nameText, levelText, avatarRoot, readyContent, loadingContent, timestampText);
    GRIX_METHODS(archive, OpenProfile);
}

// Must come before SetPlayer has an effect, since UpdatePlayer returns without progression data.
// If the row was enabled earlier, OnEnable found no data and subscribed to nothing, which is why
// the subscription is made here. The row keeps plain pointers, so the catalogue, data and menus
// must outlive it.
void PlayerInfoElement::Setup(const Universe* catalogue, UserProgressionData& progressionData, MenuSystems& registry,
                              const std::string& context) {
    universe = catalogue;
    userProgressionData = &progressionData;
    menuSystems = &registry;
    trackingContext = context;
    RegisterForUpdates();
}

// Registers again because OnDisable may have dropped the subscription since Setup; when it still
// stands, the call does nothing.
void PlayerInfoElement::SetPlayer(const std::string& id) {
    userId = id;
    UpdatePlayer();
    RegisterForUpdates();
}

void PlayerInfoElement::SetTimestamp(DateTime timestamp) {
    if (timestampText) {
        timestampText->SetText(TimeSince(timestamp));
    }
}

// Can be run any number of times: on a new player, on enabling and on each profile update. Without
// an id or progression data the row stays as it is.
void PlayerInfoElement::UpdatePlayer() {
    if (userId.empty() || userProgressionData == nullptr) {
        return;
    }
    PlayerProfileProgressionData& profiles = userProgressionData->playerProfiles;
    // Asking for the name notes a player whose profile the device lacks, so that the next request fetches it.
    profiles.GetDisplayName(userId);
    // Until the profile is there the row shows its loading content and leaves its texts alone.
    // OnProfilesUpdated leads back here and swaps the two once it has arrived.
    const bool ready = profiles.HasProfile(userId);
    SceneNodeExtensions::SetActiveNullSafe(loadingContent.Get(), !ready);
    SceneNodeExtensions::SetActiveNullSafe(readyContent.Get(), ready);
    if (!ready) {
        return;
    }
    if (nameText) {
        nameText->SetTextAsTyped(profiles.GetDisplayName(userId));
    }
    if (levelText) {
        levelText->SetText(profiles.GetLevel(userId));
    }
    if (avatarRoot && universe != nullptr) {
        std::string avatarId;
        profiles.UpdateAvatar(userId, avatarId);
        UIUtils::SetAvatar(*avatarRoot, universe->GetAvatarEntry(avatarId, false));
    }
}

// Without progression data the profile menu still opens, with an empty avatar id. Without a player
// or menus the press does nothing.
void PlayerInfoElement::OpenProfile() {
    if (userId.empty() || menuSystems == nullptr) {
        return;
    }
    std::string avatarId;
    if (userProgressionData != nullptr) {
        userProgressionData->playerProfiles.UpdateAvatar(userId, avatarId);
    }
    if (PlayerProfileMenu* profile = menuSystems->GetPlayerProfileMenu()) {
        profile->Show(userId, avatarId, trackingContext, false, {}, PlayerProfileMenu::Context::None, std::nullopt);
    }
}

// Setup, SetPlayer and OnEnable all call this, in varying order. The isRegistered flag lets only
// the first of them subscribe, so that one Unsubscribe in OnDisable matches it.
void PlayerInfoElement::RegisterForUpdates() {
    if (isRegistered || userProgressionData == nullptr) {
        return;
    }
    userProgressionData->playerProfiles.OnPlayerProfilesUpdated.Subscribe(this, &PlayerInfoElement::OnProfilesUpdated);
    isRegistered = true;
}

void PlayerInfoElement::UnregisterForUpdates() {
    if (!isRegistered || userProgressionData == nullptr) {
        return;
    }
    userProgressionData->playerProfiles.OnPlayerProfilesUpdated.Unsubscribe(this,
                                                                            &PlayerInfoElement::OnProfilesUpdated);
    isRegistered = false;
}

// Refreshes before subscribing, because updates that came while the row was disabled did not reach
// it.
void PlayerInfoElement::OnEnable() {
    UpdatePlayer();
    RegisterForUpdates();
}

void PlayerInfoElement::OnDisable() {
    UnregisterForUpdates();
}

// Setup and SetPlayer subscribe even a row that is not showing, so an update can arrive while it
// is hidden. It is skipped then, and OnEnable catches up.
void PlayerInfoElement::OnProfilesUpdated() {
    if (GetNode().IsActiveInHierarchy()) {
        UpdatePlayer();
    }
}

void PlayerInfoSummaryElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, summaryText);
}

// Only the number of players reaches the text, not who they are: a list of 20 gives "num" the
// value 20.
void PlayerInfoSummaryElement::SetPlayers(const std::vector<ReferralPlayerInfo>& summaryItems) {
    if (summaryText) {
        StringReplaceParameters parameters;
        parameters.AddParameter("num", static_cast<int>(summaryItems.size()));
        summaryText->SetText(LocalizationUtil::GetString("term:referral/many_referred_players", parameters));
    }
}

// The screen

void ReferralProgramMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, modal, referralCodeText, swipeToClose, headerText, descriptionText, infoContainer,
                noParentContent, textFlasher, parentCodeInputField, inputHintText, submitCodeButton,
                registerRewardTeaserContainer, registerRewardTeaser, hasParentContent, parentInfoElement,
                noChildrenContent, hasChildrenContent, childScrollRect, childListRoot, childListPageBlueprint,
                childElement, childSummaryElement, pageIndicators, maxChildrenWithoutPaging, maxChildrenPerPage,
                referralCodeCopiedTooltip, referralProgramTooltip, hideableReferralProgramObjects, cheatDelayText,
                debugMilestonesHeaderText, debugMilestonesListText, cheatRoot);
    GRIX_METHODS(archive, OnSubmitCodeButton, OnCopyReferralCode, OnShowReferralProgramTooltip, OnCodeInputChanged,
                 OnCodeInputEnd, OnAddParentCheatButton, OnResetParentCheatButton, OnAddChildCheatButton,
                 OnAddManyChildrenCheatButton, OnRemoveChildCheatButton, OnChildProgressCheatButton,
                 OnCheatDelayIncrease, OnCheatDelayDecrease, Close);
}

// Meant for a single call: onValueChanged is subscribed here, and a second call would add a second
// subscription. It leaves the screen hidden until Show.
void ReferralProgramMenu::Init(const MenuReference& menuReference) {
    universe = menuReference.universe;
    userProgression = menuReference.userProgression;
    userProgressionData = &userProgression->userProgressionData;
    referralProgressionData = &userProgressionData->referral;
    menuSystems = menuReference.menuSystems;

    // These are patterns to copy. They stay inactive themselves, and UpdateChildren switches on
    // each copy it makes.
    for (const Ref<Node>* blueprint : {&childListPageBlueprint, &childElement}) {
        (*blueprint)->SetActive(false);
    }
    SceneNodeExtensions::SetActiveNullSafe(childSummaryElement.Get(), false);

    // The limit is the length of the whole format, so that a completely formatted code just fits
    // into the field.
    parentCodeInputField->SetCharacterLimit(static_cast<int>(ReferralProgressionData::REFERRAL_CODE_FORMAT.size()));
    parentCodeInputField->SetValidator(
        [this](const std::string& /*text*/, int /*index*/, char32_t added) { return ValidateCodeCharacter(added); });
    parentCodeInputField->onValueChanged.Subscribe(this, [this](const std::string&) { OnCodeInput(); });
    // The parent row is part of the screen and is set up once, unlike the child rows, which are
    // made and set up at each rebuild.
    if (parentInfoElement) {
        parentInfoElement->Setup(universe, *userProgressionData, *menuSystems,
                                 modal ? modal->trackingId : std::string("ReferralProgramMenu"));
    }
    submitCodeButton->Init(&userProgression->gameServices.gameEventService);
    if (auto* caption = submitCodeButton->GetNode().GetComponentInChildren<engine::Label>(true)) {
        caption->SetText(LocalizationUtil::GetString("term:referral/submit"));
    }
    GetNode().SetActive(false);
}

// Returns the character to put into the field, or 0 to refuse it. The decoration character passes
// unchanged, since formatted text contains it. Anything else is raised to its capital first and
// then checked: without designed ranges "a" becomes "A" and is kept, while "?" gives 0.
char32_t ReferralProgramMenu::ValidateCodeCharacter(char32_t added) const {
    if (added == static_cast<char32_t>(ReferralProgressionData::REFERRAL_CODE_DECORATION)) {
        return added;
    }
    // ToUpper works on UTF-8 strings, so the single character goes through one and back. Should
    // the capital form consist of several characters, only the first is used.
    std::string typed;
    Utf8::Append(typed, added);
    const std::string upper = ToUpper(typed);
    size_t offset = 0;
    const char32_t capital = upper.empty() ? added : Utf8::Next(upper, offset);

    UnicodeRangeSelection* ranges = universe != nullptr ? universe->validUnicodeRanges.Get() : nullptr;
    if (ranges == nullptr) {
        // Without the designed ranges a code is letters and digits, as the back end makes them.
        const bool letterOrDigit = (capital >= U'A' && capital <= U'Z') || (capital >= U'0' && capital <= U'9');
        return letterOrDigit ? capital : 0;
    }
    // The range check takes 16 bits. Without this test the cast would cut a larger code point down
    // to a different character, such as U+1F600 to U+F600, and check that one instead.
    if (capital > 0xFFFF) {
        return 0;
    }
    // IsValid answers with the character to keep, or 0 for none, and that answer is what goes into
    // the field, not the capital passed in.
    const char16_t kept = ranges->IsValid(static_cast<char16_t>(capital),
                                          static_cast<UnicodeRangeSelection::Filter>(referralCodeInputFilter));
    return kept == 0 ? 0 : static_cast<char32_t>(kept);
}

// Resets the input and refills the parts before the screen is made visible, so that what was left
// from the last visit does not show first. Call it after Init.
void ReferralProgramMenu::Show() {
    const bool hidden = userProgression->gameConfig.featureToggleHideReferralProgram;
    SceneNodeExtensions::SetActiveNullSafe(referralCodeCopiedTooltip.Get(), false);
    SceneNodeExtensions::SetActiveNullSafe(referralProgramTooltip.Get(), false);
    for (const Ref<Node>& node : hideableReferralProgramObjects) {
        SceneNodeExtensions::SetActiveNullSafe(node.Get(), !hidden);
    }
    referralCodeText->SetText(referralProgressionData->GetFormattedOwnReferralCode());
    // While this flag is set, OnCodeInput returns at once, so clearing the field does not run the
    // input handling. The two code strings therefore have to be emptied by hand below.
    formatting = true;
    parentCodeInputField->SetText({});
    formatting = false;
    currentCodeInput.clear();
    currentUnformattedCodeInput.clear();

    if (headerText) {
        // With the programme hidden only the list of referred players is left, so its subtitle
        // serves as the screen's title, without the colon that leads over to the list.
        if (hidden) {
            std::string header = LocalizationUtil::GetString("term:referral/your_referred_players_subtitle");
            std::erase(header, ':');
            // The full-width colon takes three bytes in UTF-8, so erasing a single char, as above,
            // cannot remove it. It is searched for as a string and cut by its byte length, again
            // and again until none is left.
            for (size_t at = header.find("："); at != std::string::npos; at = header.find("：")) {
                header.erase(at, std::string_view("：").size());
            }
            headerText->SetText(header);
        } else {
            headerText->SetText(LocalizationUtil::GetString("term:referral/referral_cta_title"));
        }
    }
    // A missing reward and an empty one are treated alike: the description changes to the text
    // without a reward, and the info container is hidden.
    const std::shared_ptr<const Reward> reward = referralProgressionData->GetRegisterReward();
    const bool hasReward = reward != nullptr && !reward->IsEmpty();
    if (descriptionText) {
        descriptionText->SetText(
            LocalizationUtil::GetString(hasReward ? "term:referral/short_description" : "term:patch_notes/hl22_refer"));
    }
    SceneNodeExtensions::SetActiveNullSafe(infoContainer.Get(), hasReward);
    // The parent, input and teaser parts are refreshed only when the programme is offered. The
    // child list and the cheats below are refreshed either way.
    if (!hidden) {
        UpdateParent();
        UpdateInputButton();
        UpdateCodeInputHint();
        UpdateRegisterRewardTeaser();
    }
    UpdateChildren();
    UpdateCheats();

    if (modal) {
        modal->UnHideModal();
    } else {
        GetNode().SetActive(true);
    }
    if (swipeToClose) {
        swipeToClose->onClose = [this] { Close(); };
        swipeToClose->Open(true, false);
    }
    // Has to follow UpdateParent and UpdateChildren: their rows ask for the display names, and
    // that notes which profiles are lacking. Requested earlier, new players would not be part of
    // this fetch.
    userProgression->playerProfiles->RequestAndRefreshPlayerProfiles();
}

// Shows either the parent's row or the code input. The HasParent test also guards the use of
// referralParent, which is read only when there is one.
void ReferralProgramMenu::UpdateParent() {
    const bool hasParent = referralProgressionData->HasParent();
    SceneNodeExtensions::SetActiveNullSafe(hasParentContent.Get(), hasParent);
    SceneNodeExtensions::SetActiveNullSafe(noParentContent.Get(), !hasParent);
    if (hasParent && parentInfoElement) {
        parentInfoElement->SetPlayer(referralProgressionData->referralParent->userId);
        parentInfoElement->SetTimestamp(referralProgressionData->referralParent->referredOn);
    }
}

// UpdateCodeInput has to come first, since the hint and the button both read the currentCodeInput
// that it sets.
void ReferralProgramMenu::OnCodeInput() {
    if (formatting) {
        return;
    }
    UpdateCodeInput();
    UpdateCodeInputHint();
    UpdateInputButton();
}

// Brings the field to the standard form after each change. Text that is already a formatted code
// is taken as it stands. Other text is stripped to the bare code and formatted anew, so that
// partial input and pasted text end up in the same shape.
void ReferralProgramMenu::UpdateCodeInput() {
    const std::string input = parentCodeInputField->Text();
    if (ReferralProgressionData::IsFormattedCode(input)) {
        currentCodeInput = input;
        currentUnformattedCodeInput = ReferralProgressionData::GetUnformattedReferralCode(input);
        return;
    }
    currentUnformattedCodeInput = ReferralProgressionData::GetUnformattedReferralCode(input);
    const std::string formatted = ReferralProgressionData::GetFormattedReferralCode(currentUnformattedCodeInput);
    currentCodeInput = formatted;
    // The field is rewritten only if formatting changed something. The flag keeps that write from
    // running OnCodeInput a second time, and afterwards the field and currentCodeInput hold the
    // same text.
    if (formatted != input) {
        formatting = true;
        parentCodeInputField->SetText(formatted);
        formatting = false;
    }
}

// Hint and flasher take turns: an empty field shows the flasher, and the first character replaces
// it with the hint.
void ReferralProgramMenu::UpdateCodeInputHint() {
    if (inputHintText) {
        inputHintText->GetNode().SetActive(!currentCodeInput.empty());
        inputHintText->SetText(ReferralProgressionData::GetFormattedReferralCodeHint(currentCodeInput));
    }
    SceneNodeExtensions::SetActiveNullSafe(textFlasher.Get(), currentCodeInput.empty());
}

void ReferralProgramMenu::UpdateInputButton() {
    const ReferralCodeCheckResult check = referralProgressionData->CheckReferralCode(
        ReferralProgressionData::GetUnformattedReferralCode(currentCodeInput));
    // The player's own code keeps the button enabled although it cannot be registered, so that a
    // press can answer with the notification about it. The other results that are not Valid
    // disable the button.
    submitCodeButton->SetInteractable(check == ReferralCodeCheckResult::Valid ||
                                      check == ReferralCodeCheckResult::OwnCode);
}

// Previews only the first loot item of the reward. If the reward, its loot, the first entry or
// that entry's item is missing, the whole container is hidden.
void ReferralProgramMenu::UpdateRegisterRewardTeaser() {
    const std::shared_ptr<const Reward> reward = referralProgressionData->GetRegisterReward();
    const Loot* loot = reward != nullptr && !reward->IsEmpty() ? reward->GetLoot() : nullptr;
    const LootItem* first = loot != nullptr ? loot->GetFirstLootItem() : nullptr;
    const bool shown = first != nullptr && first->item != nullptr;
    SceneNodeExtensions::SetActiveNullSafe(registerRewardTeaserContainer.Get(), shown);
    if (!shown || !registerRewardTeaser) {
        return;
    }
    // Show runs this at each opening, so the icon of the last visit has to go or the icons would
    // pile up.
    RenderUtil::DestroyChildren(registerRewardTeaser.Get());
    const MenuSetup& menuSetup = menuSystems->menuSetup;
    if (auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup.icon.Get(), registerRewardTeaser.Get())) {
        // The amount shown is the lower bound of the loot entry: a first item with a min of 5
        // shows 5. The icon is given the asset group that Close unloads; under another group its
        // assets would not be covered by that call.
        icon->Init(first->item->ToItemVisuals(), menuSetup, kAssetBundleGroup, first->min);
        // The tile takes the teaser's place beside its caption.
        UIUtils::FillParent(icon->GetNode());
    }
}

// Takes a snapshot that can be compared with !=, as ids and dates in the order of the data. A
// changed date or a changed order counts as a difference just as a new child does.
std::vector<std::pair<std::string, DateTime>> ReferralProgramMenu::ChildrenHeld() const {
    std::vector<std::pair<std::string, DateTime>> held;
    for (const ReferralPlayerInfo& child : referralProgressionData->referralChildren) {
        held.emplace_back(child.userId, child.referredOn);
    }
    return held;
}

// Throws the old pages away and builds the list anew. It can run while the screen is still hidden,
// so sizes are not measured here but left to FitChildView.
void ReferralProgramMenu::UpdateChildren() {
    // The snapshot is taken from the unsorted data, exactly as OnFrame takes it for comparison.
    // Taken from the sorted copy it could differ in order alone, and the list would then be
    // rebuilt every frame.
    shownChildren = ChildrenHeld();
    std::vector<ReferralPlayerInfo> children = referralProgressionData->referralChildren;
    // Newest first: children referred on days 1, 3 and 2 appear as 3, 2, 1. Equal dates keep the
    // order of the data. Only the local copy is sorted, so the progression data stays untouched.
    std::ranges::stable_sort(
        children, [](const ReferralPlayerInfo& a, const ReferralPlayerInfo& b) { return a.referredOn > b.referredOn; });
    SceneNodeExtensions::SetActiveNullSafe(hasChildrenContent.Get(), !children.empty());
    SceneNodeExtensions::SetActiveNullSafe(noChildrenContent.Get(), children.empty());

    RenderUtil::DestroyChildren(childListRoot.Get());
    // Each entry of a page is either one player or a summary standing for several, and the loop
    // below chooses the blueprint by that.
    const auto pages = UIUtils::GetListPages(children, maxChildrenWithoutPaging, maxChildrenPerPage, kMaxChildPages);
    const std::string trackingContext = modal ? modal->trackingId : std::string("ReferralProgramMenu");
    for (const auto& page : pages) {
        Node* pageNode = RenderUtil::InstantiateBlueprint(childListPageBlueprint.Get(), childListRoot.Get());
        if (pageNode == nullptr) {
            continue;
        }
        pageNode->SetActive(true);
        if (auto* scaling = pageNode->GetComponent<ScalingListPage>(); scaling != nullptr && childScrollRect) {
            scaling->Init(*childScrollRect);
        }
        for (const auto& entry : page.items) {
            if (entry.IsSummary() && childSummaryElement) {
                if (auto* summary = RenderUtil::InstantiateBlueprint<PlayerInfoSummaryElement>(
                        childSummaryElement.Get(), pageNode)) {
                    summary->GetNode().SetActive(true);
                    summary->SetPlayers(entry.summaryItems);
                }
                continue;
            }
            if (auto* row = RenderUtil::InstantiateBlueprint<PlayerInfoElement>(childElement.Get(), pageNode)) {
                row->GetNode().SetActive(true);
                // Setup goes before SetPlayer, because SetPlayer fills the row at once and needs
                // the progression data for it.
                row->Setup(universe, *userProgressionData, *menuSystems, trackingContext);
                row->SetPlayer(entry.item.userId);
                row->SetTimestamp(entry.item.referredOn);
            }
        }
    }
    const int pageCount = static_cast<int>(pages.size());
    if (childScrollRect) {
        // A single page leaves nothing to scroll to, so dragging is enabled only from the second
        // page on.
        childScrollRect->SetEnabled(pageCount > 1);
        // The dots follow the page that a drag or a flick is settling on, not only where it ends.
        childScrollRect->onScrollToTarget = [this](int index) {
            if (pageIndicators) {
                pageIndicators->SetCurrentPage(index);
            }
        };
    }
    // A rebuild returns to the first page: the dots go to 0 here, and FitChildView sets the scroll
    // position to 0 to match.
    if (pageIndicators) {
        pageIndicators->GetNode().SetActive(pageCount > 1);
        pageIndicators->Setup(pageCount);
        pageIndicators->SetCurrentPage(0);
    }
    UIUtils::RefreshUI(*childListRoot);
    // The pages are laid out once the screen shows; the view then takes the height of the fullest.
    childViewSizePending = childScrollRect.Get() != nullptr;
    // Counts all the children held, also those folded into a summary entry. As OnFrame can trigger
    // a rebuild, a friend who joins while the screen is open is counted as seen straight away.
    userProgression->referralProgression->SetNumChildrenSeen(static_cast<int>(children.size()));
}

// Shows or hides the cheat part and, if allowed, fills its delay and its list of claimed
// milestones. The delay buttons call it again to refresh the number.
void ReferralProgramMenu::UpdateCheats() {
    const bool cheats = CheatsAllowed();
    SceneNodeExtensions::SetActiveNullSafe(cheatRoot.Get(), cheats);
    if (!cheats) {
        return;
    }
    if (cheatDelayText) {
        cheatDelayText->SetText(std::to_string(currentCheatDelay) + "s");
    }

    std::vector<std::string> lines;
    for (const QuestInstancePtr& quest :
         userProgressionData->quests.GetAllQuests(QuestType::ReferralMilestone, QuestState::Claimed)) {
        if (quest == nullptr) {
            continue;
        }
        std::string id = quest->questConfigId;
        // Shortens the ids so that they fit the debug list. For example "quest_referral_child_3"
        // turns into "*referral_child_3", then "**child_3" and at last "***3".
        for (const std::string_view part : {"quest_", "referral_", "child_"}) {
            id = Replace(id, part, "*");
        }
        lines.push_back(std::move(id));
    }
    if (debugMilestonesHeaderText) {
        debugMilestonesHeaderText->SetText("Completed milestones (" + std::to_string(lines.size()) + ")");
    }
    if (debugMilestonesListText) {
        debugMilestonesListText->SetText(Join(lines, "\n"));
    }
}

void ReferralProgramMenu::OnSubmitCodeButton() {
    SubmitCode(ReferralProgressionData::GetUnformattedReferralCode(currentCodeInput));
}

// Checks the code on the device first, so that an invalid code or the player's own is answered at
// once and no request is sent. Every attempt without a parent is tracked, and a refused one is
// tracked as failed as well. With a parent already set the call ends without tracking.
void ReferralProgramMenu::SubmitCode(const std::string& code) {
    if (referralProgressionData->HasParent()) {
        return;
    }
    ReferralProgression& referral = *userProgression->referralProgression;
    referral.TrackSubmitCode();
    const ReferralCodeCheckResult check = referralProgressionData->CheckReferralCode(code);
    if (check != ReferralCodeCheckResult::Valid) {
        ShowCodeFeedback(check);
        referral.TrackSubmitCodeFailed();
        return;
    }
    // The waiting state is set before the request goes out. AfterRegistration clears it, so
    // setting it afterwards would leave the button waiting if the answer came at once.
    submitCodeButton->SetWaiting(true);
    referral.RegisterInstallReferrer(code, Bind(this, &ReferralProgramMenu::AfterRegistration));
}

// Ends both a real registration and the add-parent cheat, so the button may not have been waiting.
// An error leaves the input as it is for another try. On success the parent's row is filled before
// profiles are requested, so that the new parent's missing profile is already noted.
void ReferralProgramMenu::AfterRegistration(std::shared_ptr<RewardResult> reward, const MaybeError& error) {
    submitCodeButton->SetWaiting(false);
    if (error) {
        userProgression->referralProgression->TrackSubmitCodeFailed();
        ShowRegisterError(*error);
        return;
    }
    UpdateParent();
    ShowRegisterReward(std::move(reward));
    userProgression->playerProfiles->RequestAndRefreshPlayerProfiles();
}

// Called only with a result other than Valid. Everything but the player's own code gets the
// invalid-code text.
void ReferralProgramMenu::ShowCodeFeedback(ReferralCodeCheckResult result) {
    Notify(LocalizationUtil::GetString(result == ReferralCodeCheckResult::OwnCode
                                           ? "term:notification/own_referral_code"
                                           : "term:notification/invalid_referral_code"));
}

// Only the back end's answer that the code does not exist has a text of its own; other errors
// share the general failure message.
void ReferralProgramMenu::ShowRegisterError(const Error& error) {
    Notify(LocalizationUtil::GetString(error.ErrorCode() == "NO_SUCH_REFERRAL_CODE"
                                           ? "term:notification/invalid_referral_code"
                                           : "term:notification/referral_registration_failed"));
}

// The reward goes into the inbox and is saved before any menu opens. It is thus already recorded
// if there is no loot menu or the game ends during the opening. A registration without a reward
// shows nothing.
void ReferralProgramMenu::ShowRegisterReward(std::shared_ptr<RewardResult> reward) {
    if (reward == nullptr) {
        return;
    }
    userProgressionData->inbox.AddRewardResult(reward, "register install referrer");
    userProgressionData->SaveNow(true);
    LootOpeningMenu* loot = menuSystems->GetLootOpeningMenu();
    if (loot == nullptr) {
        return;
    }
    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop()) {
        backdrop->ShowModal(false, {}, std::nullopt, false, ModalGroup::Popups, kRewardBackdropDepth);
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->Close();
    }
    // Gives the reward pointer away, so the inbox entry above has to be made before. When the
    // opening is done, the callback undoes the staging: it closes the backdrop and shows the top
    // bar. Both are looked up again then, and one that is not there is skipped.
    loot->Show(std::move(reward),
               Bind(this,
                    [this] {
                        if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(false)) {
                            backdrop->Close();
                        }
                        if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
                            topBar->Show();
                        }
                    }),
               true, false, ModalGroup::Popups, true, false);
}

void ReferralProgramMenu::ShowClientCheatWarning() {
    Notify("Client-only cheat. Expect weirdness from now on.");
}

// Copies the code in the same formatted form that the screen shows.
void ReferralProgramMenu::OnCopyReferralCode() {
    engine::Clipboard::SetText(referralProgressionData->GetFormattedOwnReferralCode());
    SceneNodeExtensions::SetActiveNullSafe(referralCodeCopiedTooltip.Get(), true);
    // Unscaled time keeps the tooltip's duration independent of the game's time scale. Each press
    // moves the deadline: copied at 10.0 it ends at 11.5, and another press at 11.0 moves that to
    // 12.5. OnFrame does the hiding.
    copiedTooltipUntil = engine::Time::UnscaledNow() + kCopiedTooltipSeconds;
    userProgression->referralProgression->TrackCopyOwnCode();
}

// Unlike the copied tooltip this one has no deadline in OnFrame; Show switches it off at the next
// opening.
void ReferralProgramMenu::OnShowReferralProgramTooltip() {
    SceneNodeExtensions::SetActiveNullSafe(referralProgramTooltip.Get(), true);
}

// Runs once for each rebuild, on the first frame in which the screen is active. Until then the
// pending flag stays set, because a hidden screen has no usable sizes to measure.
void ReferralProgramMenu::FitChildView() {
    if (!childViewSizePending || !childScrollRect || !GetNode().IsActiveInHierarchy()) {
        return;
    }
    childViewSizePending = false;
    // Each page is as wide as the view, at once rather than from the next frame on, so that the first page starts
    // at the view's left edge; the view is as tall as its fullest page, so that a short list leaves no gap below. The
    // menu is laid out first: on its first showing the view still had the panel's whole width, without its padding.
    UIUtils::RefreshUI(GetNode());
    const float width = childScrollRect->GetRect().Width();
    std::vector<Node*> pageNodes;
    for (Node* pageNode : childListRoot->Children()) {
        // UpdateChildren may have destroyed the former pages just before. Any still listed are
        // left out, or their old height could decide the size of the view.
        if (!pageNode->IsDestroyed()) {
            pageNodes.push_back(pageNode);
            pageNode->GetOrAddComponent<engine::LayoutElement>().SetPreferredWidth(width);
        }
    }
    // Heights are read only after this layout, since they depend on the width set above. Pages of
    // 320, 320 and 140 give a view of 320, and an empty list gives 0.
    UIUtils::RefreshUI(*childListRoot);
    float tallest = 0;
    for (Node* pageNode : pageNodes) {
        tallest = std::max(tallest, pageNode->GetRect().Height());
    }
    if (auto* layout = childScrollRect->GetNode().GetComponent<engine::LayoutElement>(); layout != nullptr) {
        layout->SetPreferredHeight(tallest);
    }
    UIUtils::RefreshUI(GetNode());
    childScrollRect->SetHorizontalPosition(0);
}

// Rebuilds before it fits, so that new pages get their size in the same frame. The snapshot is
// compared only while the screen is open; a change made while it is closed is picked up by Show.
void ReferralProgramMenu::OnFrame() {
    // A friend who enters the code while the screen shows comes with the next state of the back end.
    if (IsOpen() && ChildrenHeld() != shownChildren) {
        UpdateChildren();
    }
    FitChildView();
    if (referralCodeCopiedTooltip && referralCodeCopiedTooltip->IsActive() &&
        engine::Time::UnscaledNow() >= copiedTooltipUntil) {
        referralCodeCopiedTooltip->SetActive(false);
    }
}

void ReferralProgramMenu::Notify(const std::string& text) {
    if (NotificationView* notifications = menuSystems->NotificationView()) {
        notifications->ShowNotification(text, kNotificationSeconds);
    }
}

// Besides hiding the cheat part, this is asked again by each cheat handler that changes referral
// data, so such a handler does nothing when called without permission.
bool ReferralProgramMenu::CheatsAllowed() const {
    // A live build never offers them, whatever its settings say.
    const BuildSettings* build = ActiveBuildSettings::Load().buildSettings;
    const bool debugBuild = build == nullptr || build->buildType != BuildType::Live;
    return debugBuild && userProgression->settings.IsCheatMode();
}

// With a delay of 0, or without the globals, the cheat runs inside this call. Otherwise it may run
// after the screen has been closed, so cheats that refresh the list test IsOpen first.
void ReferralProgramMenu::AfterCheatDelay(std::function<void()> cheat) {
    // The composition root runs the delay, so that it outlasts the screen.
    if (Globals* globals = Globals::GetDontCreate(); globals != nullptr && currentCheatDelay > 0) {
        globals->InvokeDelayedDelegate(std::move(cheat), static_cast<float>(currentCheatDelay));
        return;
    }
    cheat();
}

// Collects guild members and players with known profiles, then looks for one who is neither the
// parent nor already a child. Somebody in both sources is listed twice, which only makes that
// player likelier. If nobody fits, a notification is shown and the empty result tells the caller
// to stop.
std::string ReferralProgramMenu::GetRandomUserIdForCheat() {
    std::vector<std::string> candidates;
    if (const auto& guild = userProgressionData->guild.guildState; guild != nullptr) {
        for (const auto& member : guild->guildMembers) {
            if (member != nullptr && member->user != nullptr) {
                candidates.push_back(member->user->userId);
            }
        }
    }
    for (const auto& [userId, profile] : userProgressionData->playerProfiles.CloneAll()) {
        candidates.push_back(userId);
    }
    if (!candidates.empty()) {
        // A random start with a wrapping walk looks at every candidate once: with 5 candidates and
        // start 3 the order is 3, 4, 0, 1, 2. The test for an empty list above keeps the modulo
        // from dividing by zero.
        const size_t start = std::random_device{}() % candidates.size();
        for (size_t i = 0; i < candidates.size(); ++i) {
            const std::string& id = candidates[(start + i) % candidates.size()];
            const bool parent =
                referralProgressionData->HasParent() && referralProgressionData->referralParent->userId == id;
            if (!parent && !referralProgressionData->IsReferralChild(id)) {
                return id;
            }
        }
    }
    Notify("Couldn't find userId for cheat - try joining a guild");
    return {};
}

// Runs without the cheat delay and ends in AfterRegistration, so the parent row and the reward
// appear as after a real code.
void ReferralProgramMenu::OnAddParentCheatButton() {
    if (!CheatsAllowed()) {
        return;
    }
    const std::string id = GetRandomUserIdForCheat();
    if (id.empty()) {
        return;
    }
    userProgression->referralProgression->Cheat_SetParent(id, Bind(this, &ReferralProgramMenu::AfterRegistration));
}

void ReferralProgramMenu::OnResetParentCheatButton() {
    if (!CheatsAllowed()) {
        return;
    }
    userProgression->referralProgression->Cheat_ResetParent();
    UpdateParent();
}

void ReferralProgramMenu::OnAddChildCheatButton() {
    if (!CheatsAllowed()) {
        return;
    }
    const std::string id = GetRandomUserIdForCheat();
    if (id.empty()) {
        return;
    }
    // The id is captured by value, since the cheat may run long after this method has returned. If
    // the screen is closed by then, the next Show builds the list with the new child.
    AfterCheatDelay(Bind(this, [this, id] {
        userProgression->referralProgression->Cheat_AddChild(id);
        if (IsOpen()) {
            UpdateChildren();
            userProgression->playerProfiles->RequestAndRefreshPlayerProfiles();
        }
    }));
}

void ReferralProgramMenu::OnAddManyChildrenCheatButton() {
    if (!CheatsAllowed()) {
        return;
    }
    const std::string id = GetRandomUserIdForCheat();
    if (id.empty()) {
        return;
    }
    ShowClientCheatWarning();
    AfterCheatDelay(Bind(this, [this, id] {
        userProgression->referralProgression->Cheat_AddChild(id);
        // The entries all carry the same id and go straight into the local list. They serve to
        // fill pages and the summary, not to stand for different friends.
        for (int i = 0; i < kManyChildren; ++i) {
            referralProgressionData->referralChildren.push_back(
                {.userId = id, .referredOn = engine::DeviceClock::LocalNow()});
        }
        if (IsOpen()) {
            UpdateChildren();
            userProgression->playerProfiles->RequestAndRefreshPlayerProfiles();
        }
    }));
}

void ReferralProgramMenu::OnRemoveChildCheatButton() {
    if (!CheatsAllowed()) {
        return;
    }
    ShowClientCheatWarning();
    AfterCheatDelay(Bind(this, [this] {
        userProgression->referralProgression->Cheat_RemoveChild();
        if (IsOpen()) {
            UpdateChildren();
        }
    }));
}

// Draws a random active reward quest and a random child until it finds a contributing quest which
// that child has not completed, then progresses it for the child. After the last try it gives up
// without a message.
void ReferralProgramMenu::OnChildProgressCheatButton() {
    if (!CheatsAllowed()) {
        return;
    }
    const std::vector<ReferralPlayerInfo>& children = referralProgressionData->referralChildren;
    QuestInstanceList rewardQuests =
        userProgressionData->quests.GetAllQuests(QuestType::ReferralReward, QuestsProgressionData::activeStates);
    // Quests without a config go first, because the code below dereferences the config without a
    // check.
    std::erase_if(rewardQuests,
                  [](const QuestInstancePtr& quest) { return quest == nullptr || quest->config == nullptr; });
    if (rewardQuests.empty() || children.empty()) {
        return;
    }
    // Only quests that some child quest counts toward can be drawn: the others would be drawn again for ever.
    const bool anyContributes = std::ranges::any_of(rewardQuests, [this](const QuestInstancePtr& quest) {
        std::vector<std::shared_ptr<const QuestConfig>> contributing;
        userProgressionData->quests.FindQuestsContributingToOtherPlayerQuest(*quest->config, contributing);
        return !contributing.empty();
    });
    if (!anyContributes) {
        return;
    }

    for (int attempt = 0; attempt < kChildProgressTries; ++attempt) {
        std::shared_ptr<const QuestConfig> childQuest;
        const ReferralPlayerInfo* child = nullptr;
        // Draws quest and child together until the quest has contributing child quests. The check
        // above guarantees that at least one such quest is in the list. The drawn index relies on
        // Next leaving out its upper bound.
        while (childQuest == nullptr) {
            const QuestInstancePtr& quest =
                rewardQuests[static_cast<size_t>(GlobalRandom::Next(0, static_cast<int>(rewardQuests.size())))];
            child = &children[static_cast<size_t>(GlobalRandom::Next(0, static_cast<int>(children.size())))];
            std::vector<std::shared_ptr<const QuestConfig>> contributing;
            userProgressionData->quests.FindQuestsContributingToOtherPlayerQuest(*quest->config, contributing);
            if (!contributing.empty()) {
                // Only the first contributing quest is considered, so a child who has completed
                // that one is passed over for this draw even if others are open.
                childQuest = contributing.front();
            }
        }
        if (userProgressionData->quests.HasOtherPlayerCompleted(child->userId, *childQuest)) {
            continue;
        }
        ShowClientCheatWarning();
        // Copies the id rather than the pointer: child points into the live list of children,
        // which can change and move its elements before a delayed cheat runs.
        AfterCheatDelay(Bind(this, [this, childId = child->userId, childQuest] {
            userProgression->referralProgression->Cheat_ProgressChildQuest(childId, *childQuest);
        }));
        return;
    }
}

void ReferralProgramMenu::OnCheatDelayIncrease() {
    ++currentCheatDelay;
    UpdateCheats();
}

// Stops at 0, where AfterCheatDelay runs the cheat at once.
void ReferralProgramMenu::OnCheatDelayDecrease() {
    currentCheatDelay = std::max(0, currentCheatDelay - 1);
    UpdateCheats();
}

// Mirrors Show: the modal is closed if there is one, otherwise the node itself is switched off.
void ReferralProgramMenu::Close() {
    if (modal) {
        modal->CloseModal();
    } else {
        GetNode().SetActive(false);
    }
    if (swipeToClose) {
        swipeToClose->Hide(true);
    }
    // Unloaded last, when the screen with the teaser icon that uses this group has been told to
    // close.
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
}

// Follows the same choice as Show and Close, so the modal's state counts where there is one and
// the node's own state otherwise.
bool ReferralProgramMenu::IsOpen() const {
    return modal ? modal->IsOpen(false) : GetNode().IsActive();
}

}  // namespace grix
