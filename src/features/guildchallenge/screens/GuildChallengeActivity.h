#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Tracked.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "features/chat/screens/ChatElement.h"

namespace grix {

class ChatView;
class HeroGearManager;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct AvatarEntry;
struct ChannelEvent;
struct ChallengeEncounterEndedGuildEventDto;
struct ChallengeEncounterStartedGuildEventDto;
struct GuildChallengeProgressionData;
struct GuildChallengeTeamData;
struct LiveEventProgressionData;
struct SocialPlayerDto;
struct Universe;

/// The activity of a guild challenge as readable lines of a chat view: duels started, line-ups hurt or defeated,
/// fortification tiers that fell and guilds wiped out, each name in its guild's colour. It listens to the challenge's
/// channel, which hands it every stored event again when it registers, so the view is rebuilt from the store. The
/// challenge screen shows the newest line under its overview and bout menu, the chat slide-up up to 50; a feed may
/// be limited to the duels against one contestant.
class GuildChallengeActivity : public Tracked {
public:
    GuildChallengeActivity(UserProgression& userProgression, const Universe& universe, ChatView& chatView,
                           MenuSystems& menuSystems, const MenuSetup& menuSetup, HeroGearManager* heroGearManager,
                           std::string assetBundleGroup, std::function<void()> onNewActivityCallback = {});
    ~GuildChallengeActivity();
    GuildChallengeActivity(const GuildChallengeActivity&) = delete;
    GuildChallengeActivity& operator=(const GuildChallengeActivity&) = delete;

    /// Shows at most `maxEvents` lines of the live event's challenge, of the duels against `userId` or, without one,
    /// of all. The same live event and filter again change nothing.
    void Show(const std::shared_ptr<LiveEventProgressionData>& liveEvent, int maxEvents,
              const std::optional<std::string>& userId);
    /// Only the opener of the present content clears it: another live event or filter leaves it as it is.
    void Clear(const std::shared_ptr<LiveEventProgressionData>& liveEvent, const std::optional<std::string>& userId);
    void ClearCurrent() { Clear(liveEvent, filterUserId); }
    /// The owner's last call, as it is destroyed: the view goes too.
    void Destroy();

    void OnGuildEvent(const ChannelEvent& channelEvent);

    const std::shared_ptr<LiveEventProgressionData>& ShownLiveEvent() const { return liveEvent; }

private:
    void Register();
    void Unregister();
    GuildChallengeProgressionData* Record() const;
    void OnEncounterStarted(const ChannelEvent& channelEvent, const ChallengeEncounterStartedGuildEventDto& data);
    void OnEncounterEnded(const ChannelEvent& channelEvent, const ChallengeEncounterEndedGuildEventDto& data);
    void AddUserLine(const ChannelEvent& channelEvent, int k, const SocialPlayerDto& user, const std::string& text,
                     ChatElementStyle style);
    void AddGuildLine(const ChannelEvent& channelEvent, int k, const GuildChallengeTeamData& team,
                      const std::string& text, ChatElementStyle style);
    bool CanAddLine() const;
    bool IsMe(const std::string& userId) const;
    std::string LookedUpName(const std::string& userId) const;
    Color GuildColor(const GuildChallengeTeamData& team) const;

    UserProgression& userProgression;
    const Universe& universe;
    /// Turns false once the view is destroyed.
    Ref<ChatView> chatView;
    /// Kept apart from the view: the view alone may be removed from its node.
    Ref<Node> chatViewNode;
    MenuSystems& menuSystems;
    const MenuSetup& menuSetup;
    HeroGearManager* heroGearManager;
    std::string assetBundleGroup;
    std::function<void()> onNewActivityCallback;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::optional<std::string> filterUserId;
    std::string registeredChannelId;
};

}  // namespace grix
