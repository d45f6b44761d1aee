#pragma once

#include <optional>
#include <string>

#include "base/Tracked.h"
#include "engine/scene/Ref.h"

namespace grix {

class ChatView;
class HeroGearManager;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct AvatarEntry;
struct ChannelEvent;
struct SocialPlayerDto;
struct Universe;

/// What the guild did to its guild boss, as lines of a chat view beside the set being fought: who hurt which
/// encounter by how much, with a battle or a bomb, and a line when the boss or a crystal passes an HP mark or falls.
/// Built from the guild boss channel's stored events and kept up as new ones arrive. Owned by the raid screen, which
/// destroys it as it leaves the set; the guild chat shows its milestone lines too.
class GuildBossActivity : public Tracked {
public:
    static constexpr int kMaxElements = 10;

    GuildBossActivity(UserProgression& userProgression, const Universe& universe, Node& chatViewContainer,
                      const Node& chatViewBlueprint, MenuSystems& menuSystems, const MenuSetup& menuSetup,
                      HeroGearManager* heroGearManager, std::string assetBundleGroup);
    ~GuildBossActivity();
    GuildBossActivity(const GuildBossActivity&) = delete;
    GuildBossActivity& operator=(const GuildBossActivity&) = delete;

    /// Stops listening and destroys the chat view.
    void DoDestroy();

    /// The milestone line of an event of the current set; `isCrystal` tells whether it is about a crystal.
    static bool GetMetaMessageForEvent(const ChannelEvent& channelEvent, std::string& message, bool& isCrystal,
                                       const UserProgression& userProgression, const Universe& universe);
    static bool IsSet(const std::string& setId, const UserProgression& userProgression);
    static std::string PlayerName(const std::optional<SocialPlayerDto>& user);
    /// A threshold crossed on the way down.
    static bool SurroundsValue(double before, double after, double value) { return before > value && after <= value; }

    bool IsMe(const std::optional<SocialPlayerDto>& user) const;
    const AvatarEntry* GetAvatar(const std::optional<SocialPlayerDto>& user) const;
    ChatView* GetChatView() const { return chatView.Get(); }

    void OnGuildEvent(const ChannelEvent& channelEvent);

private:
    void AddEvent(const ChannelEvent& channelEvent, const std::optional<SocialPlayerDto>& user,
                  const std::string& content, const std::string& idSuffix);
    void OnResetEvents();
    void Fill();

    UserProgression& userProgression;
    const Universe& universe;
    OptionalRef<ChatView> chatView;
    MenuSystems& menuSystems;
    const MenuSetup& menuSetup;
    bool registered = false;
};

}  // namespace grix
