#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "sdk/web/Error.h"

namespace grix {

class CostButton;
class GameConfig;
class HeroGearManager;
class MenuSetup;
class MenuSystems;
class OptionPopupMenu;
class AmountWithCheckmark;
class Settings;
class UserProgression;
struct GuildMember;
struct PlayerBattleContribution;
struct Universe;

class PanelAppear;

namespace engine {
class Curve;
class Label;
}  // namespace engine

/// One row of a list of players: a member of the player's guild or of another, a contributor to a guild boss
/// encounter or to the guild's buffs. A tap opens the player's profile; in the player's own guild an options button
/// offers what the player's role allows over the row's member. Made and reused by its list.
class PlayerListElement : public Component {
public:
    GRIX_NESTED_ENUM(Context, PlayerGuild, OtherGuild, GuildBoss, GuildBuff);

    void Describe(Archive& archive) override;

    void SetupForGuildInfo(UserProgression& userProgression, MenuSystems& menuSystems, const Universe& universe,
                           const std::shared_ptr<GuildMember>& guildMember,
                           std::function<void(const MaybeError&)> memberKickedCallback, int index,
                           OptionPopupMenu* optionPopupMenu, const Settings* settings, bool inPlayersGuild,
                           float appearDelay, float appearDuration, const engine::Curve& appearCurve,
                           HeroGearManager* heroGearManager, const GameConfig& gameConfig,
                           const std::string& assetBundleGroup);
    void SetupForGuildLeavePopup(const std::shared_ptr<GuildMember>& guildMember, HeroGearManager* heroGearManager,
                                 const Universe& universe, const std::string& assetBundleGroup);
    void Setup(UserProgression& userProgression, MenuSystems& menuSystems, const Universe& universe,
               const PlayerBattleContribution& contributor, int index, const Settings* settings, bool boss,
               int encounterIndex, HeroGearManager* heroGearManager, const std::string& assetBundleGroup);
    void SetupGuildBuffContribution(const std::shared_ptr<GuildMember>& contributor, int index,
                                    const GameConfig& gameConfig, const MenuSetup& menuSetup, MenuSystems& menuSystems,
                                    const Universe& universe, HeroGearManager* heroGearManager,
                                    const std::string& assetBundleGroup);

    void OnClicked();
    void OnOptionButtonClicked();
    void OnPromoteButton(CostButton& button);
    void OnDemoteButton(CostButton& button);
    /// Asks for the kick at once, and tells the player of a refusal: its confirmation comes first.
    void OnKickButtonClicked(CostButton& button);
    void OnSetInactiveButton(CostButton& button);
    void OnSetActiveButton(CostButton& button);
    void RefreshUser();

    bool CanKick(const GuildMember* me) const;
    bool CanPromote(const GuildMember* me) const;
    bool CanDemote(const GuildMember* me) const;
    bool CanControlActivity() const;
    bool CanDoAction(const GuildMember* me) const;
    void UpdateTimestamp(const GuildMember* me);

    Context PlayerContext() const { return playerContext; }
    const std::string& PlayerId() const { return playerId; }

    Ref<Node> bg1;
    Ref<Node> bg2;
    Ref<engine::Label> nameText;
    Ref<Node> avatarRoot;
    /// Where a small 3-D hero stands instead of the picture, while 3-D avatars are switched on.
    OptionalRef<Node> avatar3dRoot;
    OptionalRef<PanelAppear> panelAppear;
    OptionalRef<engine::Label> contributionText;
    Ref<engine::Label> subText;
    OptionalRef<Node> orderRoot;
    OptionalRef<engine::Label> orderText;
    OptionalRef<Node> damageDoneRoot;
    OptionalRef<engine::Label> bossDamageDoneText;
    OptionalRef<engine::Label> crystalDamageDoneText;
    OptionalRef<Node> levelRoot;
    OptionalRef<engine::Label> levelText;
    OptionalRef<Node> optionsButton;
    OptionalRef<Node> meRoot;
    OptionalRef<engine::Label> timestampText;
    OptionalRef<Node> shine;
    OptionalRef<AmountWithCheckmark> amountOfDungeonBombs;
    OptionalRef<AmountWithCheckmark> amountOfDungeonAttempts;
    /// The two guild buffs a contributor gave most often, each with its count.
    OptionalRef<Node> buff1IconRoot;
    OptionalRef<engine::Label> buff1Count;
    OptionalRef<Node> buff2IconRoot;
    OptionalRef<engine::Label> buff2Count;

protected:
    void OnFrame() override;

private:
    void SetAvatar(const std::string& avatarEntryId, const Universe& universe);
    /// Whether the 3-D hero stands in for the picture.
    bool Uses3DAvatar() const;
    void ShowRole(const GuildMember& member);
    void ChangeRole(bool promote);
    void KickUser();
    GuildMember* Me() const;

    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    HeroGearManager* heroGearManager = nullptr;
    const Settings* settings = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::string assetBundleGroup;
    std::string playerId;
    std::string playerName;
    std::string avatarId;
    bool me = false;
    std::function<void(const MaybeError&)> memberKickedCallback;
    OptionPopupMenu* optionPopupMenu = nullptr;
    /// Seconds of real time when the last-activity text was last written.
    float lastTimestampRefresh = -1000;
    Context playerContext = Context::PlayerGuild;
    std::shared_ptr<GuildMember> guildMemberInfo;
    bool forGuildInfo = false;
};

}  // namespace grix
