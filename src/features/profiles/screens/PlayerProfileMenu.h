#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "content/heroes/EquipmentMap.h"
#include "content/units/UnitConfig.h"
#include "engine/scene/Ref.h"
#include "sdk/events/PlayerEventSender.h"
#include "services/PlayerProfileService.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Button;
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class GameServices;
class HeroGearManager;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
class SwipeToClose;
class UnitCard;
class UserProgression;
struct FortificationConfig;
class GuildChallengeFortificationElement;
struct LiveEventProgressionData;
struct Universe;

/// The one profile popup of another player, or of the player's own: avatar and name, team power and hero level, the
/// 3-D hero in its gear, the strongest unit of each element and the strongest of all, the collection, campaign
/// progress, arena rating and title, and the guild with the way to it. It asks the back end for the profile each
/// time it opens, and ignores an answer for anyone but the player it shows.
class PlayerProfileMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    GRIX_NESTED_ENUM(Context, None, GuildChallenge);

    static constexpr int kDepth = 700;
    static constexpr const char* kAssetBundleGroup = "PlayerProfileMenu";
    static constexpr const char* kTrackingId = "PlayerProfileMenu";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, UserProgression& userProgression, const Universe* universe,
              GameServices* gameServices, const MenuSetup& menuSetup, SoundPlayer* soundPlayer,
              const GameConfig& gameConfig, HeroGearManager* heroGearManager);

    void Show(const std::string& playerId, const std::string& avatarId, const std::string& trackingContext, bool me,
              std::function<void()> onHideCallback, Context context, std::optional<EquipmentMap> equipmentMap);
    /// Shows the name and avatar at once, and the power of nothing at the hero's level, until the profile arrives.
    void Show(const BasicPlayerProfile& basicPlayerProfile, const std::string& trackingContext,
              std::function<void()> onHideCallback);
    /// A guild challenge member, with the score, attempts and fortification of the challenge.
    void ShowForGuildChallenge(const std::string& playerId, const std::string& avatarId,
                               const std::string& trackingContext, bool me, const LiveEventProgressionData& liveEvent,
                               const FortificationConfig* offensiveFortificationConfig);

    void Back();
    bool TryClose();
    void Close() override { TryClose(); }
    bool IsOpen() const override { return isOpen; }
    /// Closed for the stack as soon as it is closed, while the sheet still slides away: the back key and the
    /// screens below no longer wait for the slide.
    bool IsOpen(bool ignoreHidden) const override { return isOpen && AModal::IsOpen(ignoreHidden); }
    void OnModalBackButtonPressed(bool& consume) override;
    bool CanSwipe() const;

    void OnViewGuild();
    void OnPlayerNameButton();

    /// The user shown, empty while closed.
    const std::string& ShownUserId() const { return userId; }
    /// The last answer.
    const std::optional<ExtendedPlayerProfile>& Profile() const { return playerProfile; }

    Ref<SwipeToClose> swipeToClose;
    OptionalRef<engine::Label> displayNameText;
    OptionalRef<Node> avatarLocator;
    OptionalRef<engine::Button> avatarButton;
    OptionalRef<Node> editProfileButton;
    OptionalRef<engine::Label> heroPowerText;
    OptionalRef<Node> heroLocator;
    OptionalRef<Node> strongestUnit;
    OptionalRef<Node> unitCards;
    OptionalRef<engine::Label> collectionSizeText;
    OptionalRef<engine::Label> mythicalCreaturesCountText;
    OptionalRef<engine::Label> legendaryCreaturesCountText;
    OptionalRef<engine::Label> epicCreaturesCountText;
    OptionalRef<Node> campaingIconLocator;
    OptionalRef<engine::Label> worldText;
    OptionalRef<engine::Label> campaignProgressText;
    OptionalRef<engine::UiImage> campaignProgressFill;
    OptionalRef<Node> campaingIconLocatorElite;
    OptionalRef<engine::Label> worldTextElite;
    OptionalRef<engine::Label> campaignProgressTextElite;
    OptionalRef<engine::UiImage> campaignProgressFillElite;
    /// The elite row as a whole, left out where the content has no elite campaign.
    OptionalRef<Node> eliteCampaignRow;
    OptionalRef<engine::Label> pvpRatingText;
    OptionalRef<engine::Label> pvpTitleText;
    OptionalRef<engine::Label> guildNameText;
    OptionalRef<engine::Label> guildRatingText;
    OptionalRef<Node> guildIconContainer;
    OptionalRef<engine::Button> goToGuildButton;
    OptionalRef<engine::Label> teamPowerText;
    OptionalRef<Node> spinner;
    std::vector<Ref<Node>> showInNormalMode;
    std::vector<Ref<Node>> showInGuildChallengeMode;
    OptionalRef<engine::Label> scoreLabel;
    OptionalRef<engine::Label> attemptsLabel;
    OptionalRef<GuildChallengeFortificationElement> fortificationElement;
    OptionalRef<Node> ownTeamBackground;
    OptionalRef<Node> opponentTeamBackground;

protected:
    void OnFrame() override;

private:
    void ResetTexts();
    void OnGetPlayerProfile(std::optional<ExtendedPlayerProfile> profile, const MaybeError& error);
    void UpdatePlayerUnits(const ExtendedPlayerProfile& profile);
    void ShowUnitCard(Node& root, const UnitConfig& unit);
    void SetCampaignProgress(int world, int order, bool elite);
    void SetCampaignProgress(const LocationConfig* location, bool elite);
    void SetPowerLine(int teamPower, int level);
    void ShowNameAndAvatar(const std::string& name, const AvatarEntry* avatar);
    void BuildHero(const EquipmentMap& equipmentMap);
    void SilenceHero();
    void OnClosed();

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    const Universe* universe = nullptr;
    GameServices* gameServices = nullptr;
    const MenuSetup* menuSetup = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const GameConfig* gameConfig = nullptr;
    HeroGearManager* heroGearManager = nullptr;

    bool isOpen = false;
    std::string userId;
    bool userIsMe = false;
    std::function<void()> onHideCallback;
    int64_t lastPlayerProfileRequestId = 0;
    int heroLevel = 0;
    int equipmentLevel = 0;
    std::optional<EquipmentMap> equipment;
    std::optional<ExtendedPlayerProfile> playerProfile;
};

}  // namespace grix
