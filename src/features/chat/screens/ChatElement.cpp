/*
 * Draws one line of a chat feed on a template whose parts are mostly optional. The ShowFor methods
 * turn each kind of entry into a style and a choice of text slots, then go through Set, which
 * rewrites texts, icons and avatar so that a line can be reused. Set ends with the steps that
 * depend on what it has just written: the opacity, the time text and the visibility of the
 * avatar's row. From then on OnFrame refreshes the time text alone.
 */
#include "features/chat/screens/ChatElement.h"

#include "base/Archive.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "settings/Settings.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

constexpr float kTimestampRefreshSeconds = 5;
constexpr float kDisabledOpacity = 0.6f;

void Show(const OptionalRef<Node>& node, bool shown) {
    SceneNodeExtensions::SetActiveNullSafe(node.Get(), shown);
}

/// The elapsed time in its largest unit alone: days, else hours, else minutes.
std::string LargestUnitText(TimeSpan elapsed) {
    // 26 hours come out as one day and 90 minutes as one hour; the remainder is dropped. Under a
    // minute this would give zero minutes, so UpdateTimestamp deals with that case before calling.
    if (elapsed.Days() > 0) {
        return TimeStringUtil::GetDays(elapsed.Days());
    }
    if (elapsed.Hours() > 0) {
        return TimeStringUtil::GetHours(elapsed.Hours());
    }
    return TimeStringUtil::GetMinutes(elapsed.Minutes());
}

/// Whether the time text written for `previous` still says `now`: the day parts when either has days, else the
/// minute parts when either has minutes.
bool SameText(TimeSpan now, TimeSpan previous) {
    // Once either span has days, the days alone are compared: from 1 day 2 hours to 1 day 9 hours
    // the text stands, while 23 hours against 1 day differs as 0 against 1.
    if (now.Days() > 0 || previous.Days() > 0) {
        return now.Days() == previous.Days();
    }
    if (now.Minutes() > 0 || previous.Minutes() > 0) {
        // The hours are compared too, because equal minute parts can belong to different hours:
        // 1:05 and 2:05 need different texts.
        return now.Minutes() == previous.Minutes() && now.Hours() == previous.Hours();
    }
    return true;
}

}  // namespace

// The avatar

void ChatElementAvatar::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, avatar2D, avatar3D);
}

// Run this before Set: while the pointers are null, Set falls back to the 2-D picture, and a later
// Init does not redraw an entry already shown. The pointers are kept, so their objects must
// outlive the avatar's use of them.
void ChatElementAvatar::Init(HeroGearManager* gearManager, UserProgressionData* progressionData,
                             const std::string& bundleGroup, const Settings* settingsToUse) {
    heroGearManager = gearManager;
    userProgressionData = progressionData;
    assetBundleGroup = bundleGroup;
    settings = settingsToUse;
}

void ChatElementAvatar::Set(const AvatarEntry* avatarEntry) {
    GetNode().SetActive(avatarEntry != nullptr);
    // Null hides the avatar but leaves the remembered entry, so showing the same one again needs
    // no rebuild. Entries are compared by address, so new contents behind the same pointer are not
    // redrawn.
    if (avatarEntry == nullptr || avatarEntry == currentAvatarEntry) {
        return;
    }

    currentAvatarEntry = avatarEntry;
    RenderUtil::DestroyChildren(avatar2D.Get());
    RenderUtil::DestroyChildren(avatar3D.Get());
    const bool use3D = avatar3D && settings != nullptr && settings->GetFeatureToggle(FeatureToggle::Use3DAvatars) &&
                       heroGearManager != nullptr && userProgressionData != nullptr;
    if (use3D) {
        // The hero wears the player's own equipment; the entry serves here just as the key that
        // tells when to rebuild.
        heroGearManager->GetTopbarZozaz(*avatar3D, userProgressionData->hero.GetEquipmentMapCopy(), assetBundleGroup);
        return;
    }
    UIUtils::SetAvatar(*avatar2D, avatarEntry);
}

// The line

void ChatElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, headerText, messageText, playerNameText, timestampText, overIconText, avatar, goldIcon,
                crystalIcon, bossIcon, leftArrow, rightArrow, downArrow, upArrow, checkmark, cross, chatBubble,
                normalFontColor, goldFontColor, greenFontColor);
    GRIX_METHODS(archive, OnAvatarClicked);
}

void ChatElement::Init(HeroGearManager* heroGearManager, UserProgressionData* userProgressionData,
                       const std::string& assetBundleGroup, const Settings* settings) {
    if (avatar) {
        avatar->Init(heroGearManager, userProgressionData, assetBundleGroup, settings);
    }
}

void ChatElement::Set(std::optional<DateTime> newTimestamp, const std::string& message, const AvatarEntry* avatarEntry,
                      std::function<void()> avatarClicked, ChatElementStyle style, const std::string& header,
                      const std::string& iconText, const std::string& playerName) {
    if (IsDestroyed()) {
        GrixLogger::LogError("ChatElement is null but still set. message: " + message);
        return;
    }

    // Replaced even when empty, so a reused line does not keep the click action of its former
    // entry.
    onAvatarClicked = std::move(avatarClicked);
    timestamp = newTimestamp;
    if (headerText) {
        // An empty header hides the label but leaves its old text in place, which is why
        // RefreshAvatarRow checks visibility as well as text.
        headerText->GetNode().SetActive(!header.empty());
        if (!header.empty()) {
            headerText->SetTextAsTyped(header);
        }
    }
    if (messageText) {
        // The flag takes effect only here, so SetMessageReadsTags has to be called before the line
        // is set.
        if (messageReadsTags) {
            messageText->SetText(message);
        } else {
            messageText->SetTextAsTyped(message);
        }
        messageText->SetColor(HasFlag(style, ChatElementStyle::GoldIcon) ? goldFontColor : normalFontColor);
    }
    Show(goldIcon, HasFlag(style, ChatElementStyle::GoldIcon));
    Show(crystalIcon, HasFlag(style, ChatElementStyle::CrystalIcon));
    Show(bossIcon, HasFlag(style, ChatElementStyle::BossIcon));
    if (avatar) {
        avatar->GetNode().SetActive(!HasFlag(style, ChatElementStyle::NoAvatar));
        // This call shows or hides the node by the entry alone, overriding the line above, so the
        // methods here that add NoAvatar themselves also pass a null entry.
        avatar->Set(avatarEntry);
    }
    Show(leftArrow, HasFlag(style, ChatElementStyle::LeftArrow));
    Show(rightArrow, HasFlag(style, ChatElementStyle::RightArrow));
    Show(downArrow, HasFlag(style, ChatElementStyle::DownArrow));
    Show(upArrow, HasFlag(style, ChatElementStyle::UpArrow));
    Show(checkmark, HasFlag(style, ChatElementStyle::Checkmark));
    Show(cross, HasFlag(style, ChatElementStyle::Cross));
    Show(chatBubble, HasFlag(style, ChatElementStyle::Chat));
    if (overIconText) {
        overIconText->SetText(iconText);
        overIconText->SetColor(HasFlag(style, ChatElementStyle::GoldIcon) ? greenFontColor : normalFontColor);
    }
    if (playerNameText) {
        playerNameText->SetTextAsTyped(playerName);
    }
    // Setting the label colours above also overwrote their alpha, so the opacity is applied again
    // afterwards.
    SetEnabled(IsEnabled());
    UpdateTimestamp();
    RefreshAvatarRow();
}

void ChatElement::RefreshAvatarRow() {
    if (!avatar) {
        return;
    }
    Node* row = avatar->GetNode().Parent();
    // When the avatar sits directly in the line's own node, hiding its parent would hide the whole
    // line, message included.
    if (row == nullptr || row == &GetNode()) {
        return;
    }
    const auto shows = [](const Node* node) { return node != nullptr && node->IsActive(); };
    const auto says = [&](const OptionalRef<engine::Label>& label) {
        return label && shows(&label->GetNode()) && !label->Text().empty();
    };
    // The message and the time stamp are not counted: a line with those alone has its row hidden,
    // while one with a player name or an arrow keeps it.
    bool shown = shows(&avatar->GetNode()) || says(headerText) || says(playerNameText) || says(overIconText);
    for (const OptionalRef<Node>& icon :
         {goldIcon, crystalIcon, bossIcon, leftArrow, rightArrow, downArrow, upArrow, checkmark, cross, chatBubble}) {
        shown = shown || shows(icon.Get());
    }
    row->SetActive(shown);
}

void ChatElement::SetMessageReadsTags(bool readsTags) {
    messageReadsTags = readsTags;
}

// The name goes into the header slot, leaving the player name slot empty. While sending, Disabled
// replaces the given style altogether, so a style of Chat shows no bubble until the line is set
// again with isSending false.
void ChatElement::ShowForChat(std::optional<DateTime> at, const std::string& playerName, const std::string& message,
                              const AvatarEntry* avatarEntry, std::function<void()> avatarClicked, bool isSending,
                              ChatElementStyle style) {
    Set(at, message, avatarEntry, std::move(avatarClicked), isSending ? ChatElementStyle::Disabled : style, playerName,
        {}, {});
}

// The entry only decides whether NoAvatar joins the style: without one, a crystal line gets 128 +
// 64 = 192. The click action is dropped.
void ChatElement::ShowForBoss(std::optional<DateTime> at, const std::string& message, bool isCrystal,
                              const std::string& playerName, const AvatarEntry* avatarEntry,
                              std::function<void()> /*avatarClicked*/) {
    ChatElementStyle style = isCrystal ? ChatElementStyle::CrystalIcon : ChatElementStyle::BossIcon;
    if (avatarEntry == nullptr) {
        style = style | ChatElementStyle::NoAvatar;
    }
    // The boss feed shows no avatars: its lines name the fighter instead.
    Set(at, message, nullptr, {}, style, {}, {}, playerName);
}

void ChatElement::ShowForGuildChallenge(std::optional<DateTime> at, const std::string& message,
                                        const std::string& playerName, const AvatarEntry* avatarEntry,
                                        std::function<void()> avatarClicked, ChatElementStyle style) {
    Set(at, message, avatarEntry, std::move(avatarClicked), style, {}, {}, playerName);
}

void ChatElement::ShowForJoin(std::optional<DateTime> at, const std::string& text, const AvatarEntry* avatarEntry,
                              std::function<void()> avatarClicked, const std::string& playerName) {
    Set(at, text, avatarEntry, std::move(avatarClicked), ChatElementStyle::RightArrow, {}, {}, playerName);
}

void ChatElement::ShowForLeaving(std::optional<DateTime> at, const std::string& text, const AvatarEntry* avatarEntry,
                                 std::function<void()> avatarClicked, const std::string& playerName) {
    Set(at, text, avatarEntry, std::move(avatarClicked), ChatElementStyle::LeftArrow, {}, {}, playerName);
}

void ChatElement::ShowForKicked(std::optional<DateTime> at, const std::string& text, const AvatarEntry* avatarEntry,
                                std::function<void()> avatarClicked, const std::string& playerName) {
    Set(at, text, avatarEntry, std::move(avatarClicked), ChatElementStyle::LeftArrow, {}, {}, playerName);
}

void ChatElement::ShowForPromotion(std::optional<DateTime> at, const std::string& text, const AvatarEntry* avatarEntry,
                                   std::function<void()> avatarClicked, const std::string& playerName) {
    Set(at, text, avatarEntry, std::move(avatarClicked), ChatElementStyle::UpArrow, {}, {}, playerName);
}

void ChatElement::ShowForDemotion(std::optional<DateTime> at, const std::string& text, const AvatarEntry* avatarEntry,
                                  std::function<void()> avatarClicked, const std::string& playerName) {
    Set(at, text, avatarEntry, std::move(avatarClicked), ChatElementStyle::DownArrow, {}, {}, playerName);
}

void ChatElement::ShowForDonation(std::optional<DateTime> at, const std::string& text, const std::string& iconText,
                                  const std::string& playerName) {
    // The combined style is 16 + 64 = 80. Its gold flag makes Set colour the message gold and the
    // icon text green; the null entry keeps the avatar hidden.
    Set(at, text, nullptr, {}, ChatElementStyle::GoldIcon | ChatElementStyle::NoAvatar, {}, iconText, playerName);
}

void ChatElement::ShowForGeneric(std::optional<DateTime> at, const std::string& text, const AvatarEntry* avatarEntry,
                                 std::function<void()> avatarClicked, const std::string& playerName) {
    Set(at, text, avatarEntry, std::move(avatarClicked), ChatElementStyle::Base, {}, {}, playerName);
}

void ChatElement::ShowForBulletin(std::optional<DateTime> at, const std::string& playerName, const std::string& message,
                                  const AvatarEntry* avatarEntry, std::function<void()> avatarClicked) {
    Set(at, message, avatarEntry, std::move(avatarClicked), ChatElementStyle::Base, playerName, {}, {});
}

void ChatElement::SetEnabled(bool enabled) {
    const float opacity = enabled ? 1.0f : kDisabledOpacity;
    for (engine::Label* label : {headerText.Get(), messageText.Get()}) {
        if (label != nullptr) {
            Color color = label->GetColor();
            // Alpha alone changes, so the gold or normal colour chosen in Set survives.
            color.a = opacity;
            label->SetColor(color);
        }
    }
}

void ChatElement::SetWide(bool isWide) {
    // Set does not activate or hide these two labels, so the wide form outlasts a reuse of the
    // line.
    if (overIconText) {
        overIconText->GetNode().SetActive(!isWide);
    }
    if (playerNameText) {
        playerNameText->GetNode().SetActive(!isWide);
    }
    // The name and the icon text count towards the row, so it may have to vanish or return with
    // them.
    RefreshAvatarRow();
}

void ChatElement::UpdateTimestamp() {
    if (!timestampText) {
        return;
    }
    if (!timestamp) {
        timestampText->GetNode().SetActive(false);
        return;
    }

    const TimeSpan elapsed = TimeManager::ServerTimeUtc() - *timestamp;
    // A stamp slightly ahead of the server clock gives a negative span and also reads as just now.
    // Forgetting the last span makes the first full minute write its text.
    if (elapsed < TimeSpan::FromMinutes(1)) {
        timestampText->SetText(LocalizationUtil::GetString("term:ui/timestamp_just_now"));
        currentTimeTextDate.reset();
    } else if (!currentTimeTextDate || !SameText(elapsed, *currentTimeTextDate)) {
        StringReplaceParameters parameters;
        parameters.AddParameter("time", LargestUnitText(elapsed));
        timestampText->SetText(LocalizationUtil::GetString("term:ui/timestamp_time_ago", parameters));
        currentTimeTextDate = elapsed;
    }
    timestampText->GetNode().SetActive(true);
}

void ChatElement::OnAvatarClicked() {
    // Boss and donation lines store an empty function, and calling one would throw.
    if (onAvatarClicked) {
        onAvatarClicked();
    }
}

void ChatElement::OnFrame() {
    const float now = engine::Time::UnscaledNow();
    // After a refresh at 10 seconds the next comes once the clock has passed 15. Set updates the
    // text directly and does not move this mark.
    if (now - lastTimestampRefresh > kTimestampRefreshSeconds) {
        lastTimestampRefresh = now;
        UpdateTimestamp();
    }
}

}  // namespace grix
