#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "base/Enum.h"
#include "base/TimeSpan.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
}

namespace grix {

class HeroGearManager;
class Settings;
class UserProgressionData;
struct AvatarEntry;

/// Which small icons and arrows a chat line shows, and whether it is dimmed or has no avatar.
GRIX_FLAGS(ChatElementStyle, Base = 0, LeftArrow = 1, DownArrow = 2, RightArrow = 4, UpArrow = 8, GoldIcon = 16,
           Disabled = 32, NoAvatar = 64, CrystalIcon = 128, BossIcon = 256, Checkmark = 512, Cross = 1024, Chat = 2048);

/// The avatar of a chat line: the entry's picture, or the player's own 3-D hero where the template has room for it
/// and the 3-D avatars are switched on. Rebuilt only when the entry changes.
class ChatElementAvatar : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(HeroGearManager* heroGearManager, UserProgressionData* userProgressionData,
              const std::string& assetBundleGroup, const Settings* settings = nullptr);
    void Set(const AvatarEntry* avatarEntry);

    Ref<Node> avatar2D;
    OptionalRef<Node> avatar3D;

private:
    HeroGearManager* heroGearManager = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const Settings* settings = nullptr;
    const AvatarEntry* currentAvatarEntry = nullptr;
    std::string assetBundleGroup;
};

/// One line of a chat feed: a message or an event with its header, player name, a time stamp that says how long ago
/// it was and keeps fresh while shown, an avatar that opens the player's profile, and the icons of its style.
class ChatElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(HeroGearManager* heroGearManager, UserProgressionData* userProgressionData,
              const std::string& assetBundleGroup, const Settings* settings = nullptr);

    /// The common drawing step of every line.
    void Set(std::optional<DateTime> timestamp, const std::string& message, const AvatarEntry* avatarEntry,
             std::function<void()> onAvatarClicked, ChatElementStyle style, const std::string& header,
             const std::string& overIconText, const std::string& playerName);

    void ShowForChat(std::optional<DateTime> timestamp, const std::string& playerName, const std::string& message,
                     const AvatarEntry* avatarEntry, std::function<void()> onAvatarClicked, bool isSending,
                     ChatElementStyle style);
    void ShowForBoss(std::optional<DateTime> timestamp, const std::string& message, bool isCrystal,
                     const std::string& playerName, const AvatarEntry* avatarEntry,
                     std::function<void()> onAvatarClicked);
    void ShowForGuildChallenge(std::optional<DateTime> timestamp, const std::string& message,
                               const std::string& playerName, const AvatarEntry* avatarEntry,
                               std::function<void()> onAvatarClicked, ChatElementStyle style);
    void ShowForJoin(std::optional<DateTime> timestamp, const std::string& text, const AvatarEntry* avatarEntry,
                     std::function<void()> onAvatarClicked, const std::string& playerName);
    void ShowForLeaving(std::optional<DateTime> timestamp, const std::string& text, const AvatarEntry* avatarEntry,
                        std::function<void()> onAvatarClicked, const std::string& playerName);
    void ShowForKicked(std::optional<DateTime> timestamp, const std::string& text, const AvatarEntry* avatarEntry,
                       std::function<void()> onAvatarClicked, const std::string& playerName);
    void ShowForPromotion(std::optional<DateTime> timestamp, const std::string& text, const AvatarEntry* avatarEntry,
                          std::function<void()> onAvatarClicked, const std::string& playerName);
    void ShowForDemotion(std::optional<DateTime> timestamp, const std::string& text, const AvatarEntry* avatarEntry,
                         std::function<void()> onAvatarClicked, const std::string& playerName);
    void ShowForDonation(std::optional<DateTime> timestamp, const std::string& text, const std::string& overIconText,
                         const std::string& playerName);
    void ShowForGeneric(std::optional<DateTime> timestamp, const std::string& text, const AvatarEntry* avatarEntry,
                        std::function<void()> onAvatarClicked, const std::string& playerName);
    void ShowForBulletin(std::optional<DateTime> timestamp, const std::string& playerName, const std::string& message,
                         const AvatarEntry* avatarEntry, std::function<void()> onAvatarClicked);

    /// Whether the message is read as markup: only for a line that the game composed with every player's text in it
    /// escaped, never for what players wrote.
    void SetMessageReadsTags(bool readsTags);
    /// Dims the header and the message while not enabled.
    void SetEnabled(bool enabled);
    /// The wide form hides the player name and the text over the icon.
    void SetWide(bool isWide);
    void UpdateTimestamp();
    void OnAvatarClicked();

    OptionalRef<engine::Label> headerText;
    OptionalRef<engine::Label> messageText;
    OptionalRef<engine::Label> playerNameText;
    OptionalRef<engine::Label> timestampText;
    OptionalRef<engine::Label> overIconText;
    OptionalRef<ChatElementAvatar> avatar;
    OptionalRef<Node> goldIcon;
    OptionalRef<Node> crystalIcon;
    OptionalRef<Node> bossIcon;
    OptionalRef<Node> leftArrow;
    OptionalRef<Node> rightArrow;
    OptionalRef<Node> downArrow;
    OptionalRef<Node> upArrow;
    OptionalRef<Node> checkmark;
    OptionalRef<Node> cross;
    OptionalRef<Node> chatBubble;
    Color normalFontColor = Color::White();
    Color goldFontColor = Color::Yellow();
    Color greenFontColor = Color::Green();

protected:
    void OnFrame() override;

private:
    float lastTimestampRefresh = 0;
    std::function<void()> onAvatarClicked;
    std::optional<DateTime> timestamp;
    std::optional<TimeSpan> currentTimeTextDate;
    /// A player's message, the default, shows as typed.
    bool messageReadsTags = false;

    /// The row of the avatar shows only while something in it does: a notice of the game's own, with no sender,
    /// name or icon, starts with its text.
    void RefreshAvatarRow();
};

}  // namespace grix
