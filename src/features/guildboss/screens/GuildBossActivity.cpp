/*
 * Turns the guild boss channel's events into lines of a chat view. The constructor builds the
 * view, subscribes to the channel and replays the stored events, so old and new events take the
 * same path through OnGuildEvent. That method writes the damage line of a blow and asks
 * GetMetaMessageForEvent for the line of a kill or a passed health mark. Events of a set other
 * than the guild's current one give no line. DoDestroy ends the subscriptions and removes the
 * view.
 */
#include "features/guildboss/screens/GuildBossActivity.h"

#include <array>
#include <charconv>
#include <utility>

#include "base/Enum.h"
#include "battle/definitions/levels/Level.h"
#include "content/catalogue/Universe.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/math/Percentage.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/render/text/RichText.h"
#include "engine/scene/Node.h"
#include "features/chat/screens/ChatView.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/channels/GuildChannelEvents.h"
#include "progress/UserProgressionData.h"
#include "progress/channels/ChannelEvent.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guildboss/GuildBossBuffProgression.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace {

/// The boss's marks, in the order they are passed on the way down.
constexpr std::array<int, 3> kBossThresholds = {75, 50, 25};

// Empty and unknown texts both count as the boss, so an event with an unfamiliar type is worded as
// a boss event and not dropped.
GuildBossEncounterType EncounterTypeOf(const std::string& text) {
    if (text.empty()) {
        return GuildBossEncounterType::Boss;
    }
    return ParseEnum<GuildBossEncounterType>(text).value_or(GuildBossEncounterType::Boss);
}

// The boss has no crystal term and gives an empty string; the one caller asks only for crystals. A
// new crystal type needs its own case here.
std::string CrystalMilestoneTerm(GuildBossEncounterType type) {
    switch (type) {
        case GuildBossEncounterType::Blue:
            return "term:guild_chat/guild_boss_blue_crystal_milestone";
        case GuildBossEncounterType::Green:
            return "term:guild_chat/guild_boss_green_crystal_milestone";
        case GuildBossEncounterType::Purple:
            return "term:guild_chat/guild_boss_purple_crystal_milestone";
        case GuildBossEncounterType::Red:
            return "term:guild_chat/guild_boss_red_crystal_milestone";
        case GuildBossEncounterType::Yellow:
            return "term:guild_chat/guild_boss_yellow_crystal_milestone";
        case GuildBossEncounterType::Boss:
            break;
    }
    return {};
}

// The whole text must be a number that fits an int: "1200" gives 1200, while "", "1200x" and an
// overflowing number give 0. A negative number is returned as it is, so callers must test for
// values above zero.
int ParseHitPoints(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

GuildBossActivity::GuildBossActivity(UserProgression& progression, const Universe& catalogue, Node& chatViewContainer,
                                     const Node& chatViewBlueprint, MenuSystems& menus, const MenuSetup& setup,
                                     HeroGearManager* heroGearManager, std::string assetBundleGroup)
    : userProgression(progression), universe(catalogue), menuSystems(menus), menuSetup(setup) {
    RenderUtil::DestroyChildren(&chatViewContainer, true);
    // If the blueprint yields no view, chatView stays empty. The object still subscribes and
    // handles events, so each use of the view has to check for it.
    if (auto* view = RenderUtil::InstantiateBlueprint<ChatView>(&chatViewBlueprint, &chatViewContainer)) {
        view->GetNode().SetActive(true);
        view->Init(kMaxElements, heroGearManager, &progression.userProgressionData, assetBundleGroup);
        chatView = OptionalRef<ChatView>(view);
    }
    ChannelEvents& events = progression.userProgressionData.guild.guildBossEvents.channelEvents;
    events.RegisterOnChannelEventDelegate(this, &GuildBossActivity::OnGuildEvent, false);
    events.onResetChannelEvents.Subscribe(this, &GuildBossActivity::OnResetEvents);
    registered = true;
    // Comes last, since the replay writes into the view created above.
    Fill();
}

// Its subscriptions end with it; the chat view belongs to the scene, which may already be gone.
GuildBossActivity::~GuildBossActivity() = default;

// Clears before replaying, so that calling it again does not show the stored events twice.
void GuildBossActivity::Fill() {
    if (ChatView* view = chatView.Get()) {
        view->ClearEvents();
    }
    userProgression.userProgressionData.guild.guildBossEvents.channelEvents.GetAllEventsSoFar(
        [this](const ChannelEvent& channelEvent) { OnGuildEvent(channelEvent); });
}

// Only empties the view and replays nothing; the lines that follow come from events delivered
// after the reset.
void GuildBossActivity::OnResetEvents() {
    if (ChatView* view = chatView.Get()) {
        view->ClearEvents();
    }
}

// Unlike the destructor, this touches the view's node, so it must be called while the scene still
// exists. A second call does nothing, because the flag is down and the reference is empty.
void GuildBossActivity::DoDestroy() {
    if (registered) {
        ChannelEvents& events = userProgression.userProgressionData.guild.guildBossEvents.channelEvents;
        events.UnregisterOnChannelEventDelegate(this, &GuildBossActivity::OnGuildEvent);
        events.onResetChannelEvents.Unsubscribe(this);
        registered = false;
    }
    if (ChatView* view = chatView.Get()) {
        view->GetNode().Destroy();
    }
    chatView = {};
}

// Without a current set the answer is false for every id, so no lines are written then.
bool GuildBossActivity::IsSet(const std::string& setId, const UserProgression& progression) {
    const CurrentGuildBossSet* set = progression.userProgressionData.guild.GetCurrentGuildBossSet();
    return set != nullptr && set->setId == setId;
}

std::string GuildBossActivity::PlayerName(const std::optional<SocialPlayerDto>& user) {
    return user ? user->GetDisplayName() : std::string();
}

// An unknown user, or a player whose own social user is not available, counts as someone else.
bool GuildBossActivity::IsMe(const std::optional<SocialPlayerDto>& user) const {
    if (!user) {
        return false;
    }
    const std::optional<SocialPlayerDto> mine = userProgression.guildProgression->GetMySocialUser();
    return mine && mine->userId == user->userId;
}

const AvatarEntry* GuildBossActivity::GetAvatar(const std::optional<SocialPlayerDto>& user) const {
    return user ? universe.GetAvatarEntry(user->avatar, IsMe(user)) : nullptr;
}

// True only with a text to show. The message is cleared first, so nothing is left over from the
// caller's last event; isCrystal, however, may be true even when the result is false. Being
// static, it works from the progression and catalogue alone, without a chat view.
bool GuildBossActivity::GetMetaMessageForEvent(const ChannelEvent& channelEvent, std::string& message, bool& isCrystal,
                                               const UserProgression& progression, const Universe& catalogue) {
    message.clear();
    isCrystal = false;
    if (channelEvent.data == nullptr) {
        return false;
    }
    if (channelEvent.type == ChannelEventType::EncounterKilled) {
        // The static cast checks nothing at run time, so the event type has to be tested first: it
        // alone tells which class the data has.
        const auto& killed = static_cast<const BossEncounterKilledGuildEventDto&>(*channelEvent.data);
        if (!IsSet(killed.setId, progression)) {
            return false;
        }
        const Level* level = catalogue.GetLevel(killed.levelId, false);
        if (level == nullptr) {
            GrixLogger::LogWarning("null Level in guildEvent with type ChannelEventType.EncounterKilled");
            return false;
        }
        StringReplaceParameters parameters;
        if (EncounterTypeOf(killed.guildBossEncounterType) != GuildBossEncounterType::Boss) {
            isCrystal = true;
            parameters.AddParameter("crystal_name", level->GetDisplayName());
            message = LocalizationUtil::GetString("term:guild_chat/guild_boss_crystal_defeated", parameters);
        } else {
            parameters.AddParameter("boss_name", level->GetDisplayName());
            message = LocalizationUtil::GetString("term:guild_chat/guild_boss_defeated", parameters);
        }
        return !message.empty();
    }
    if (channelEvent.type != ChannelEventType::EncounterCompleted) {
        return false;
    }
    const auto& completed = static_cast<const BossEncounterCompletedGuildEventDto&>(*channelEvent.data);
    if (!IsSet(completed.setId, progression)) {
        return false;
    }
    const GuildBossEncounterType type = EncounterTypeOf(completed.guildBossEncounterType);
    const Level* level = catalogue.GetLevel(completed.levelId, false);
    if (level == nullptr) {
        GrixLogger::LogWarning(
            "null Level in channelEvent with type ChannelEventType.EncounterCompleted for levelId {}",
            completed.levelId);
        return false;
    }
    const int maxHp = ParseHitPoints(completed.enemyHp);
    // Without hit points no mark can be passed.
    if (maxHp <= 0) {
        return false;
    }
    // The event carries only the health left and the damage, so the health before the blow is
    // their sum. With 1000 hit points, 350 dealt and 450 left, the blow goes from 80 % to 45 %.
    const double before = Percentage::GetPercentageD(maxHp, completed.damageDealt + completed.currentHp);
    const double after = Percentage::GetPercentageD(maxHp, completed.currentHp);
    // Of several marks passed by one blow, the last and lowest gives the line.
    if (type != GuildBossEncounterType::Boss) {
        isCrystal = true;
        const GuildBossBuffProgression& buffs = *progression.guildBossBuffProgression;
        // A crystal's marks come from the buff progression, not from the fixed boss list. The buff
        // value is read at the health after the blow, so every mark passed by one blow gives the
        // same text.
        for (const double threshold : buffs.GetBuffThresholdsPercentFrom(type)) {
            if (SurroundsValue(before, after, threshold)) {
                StringReplaceParameters parameters;
                parameters.AddParameter("crystal_name", level->GetDisplayName());
                parameters.AddParameter("buff_value", buffs.GetIntBuffFrom(type, after));
                message = LocalizationUtil::GetString(CrystalMilestoneTerm(type), parameters);
            }
        }
        return !message.empty();
    }
    // Here the mark itself is in the text, so the falling order of the list matters: a blow from
    // 80 % to 45 % first writes 75, then overwrites it with 50.
    for (const int threshold : kBossThresholds) {
        if (SurroundsValue(before, after, threshold)) {
            StringReplaceParameters parameters;
            parameters.AddParameter("boss_name", level->GetDisplayName());
            parameters.AddParameter("percent", threshold);
            message = LocalizationUtil::GetString("term:guild_chat/guild_boss_milestone", parameters);
        }
    }
    return !message.empty();
}

// A kill gives at most one line. A finished battle can give two: who did how much damage, then the
// mark that was passed.
void GuildBossActivity::OnGuildEvent(const ChannelEvent& channelEvent) {
    if (channelEvent.data == nullptr) {
        return;
    }
    std::string meta;
    bool isCrystal = false;
    if (channelEvent.type == ChannelEventType::EncounterKilled) {
        // The chat view is tested because this branch calls it directly and not through AddEvent.
        // A kill line belongs to no player, so it gets the guild boss avatar and an empty avatar
        // action.
        if (GetMetaMessageForEvent(channelEvent, meta, isCrystal, userProgression, universe) && chatView) {
            chatView->AddEvent(userProgression.userProgressionData.guild.guildBossEvents.channelId,
                               channelEvent.channelEventId, channelEvent.type, channelEvent.timestamp, meta, {},
                               &menuSetup.guildBossAvatar, {}, ChatElementInfo{}, ChatElementStyle::Base);
        }
        return;
    }
    if (channelEvent.type != ChannelEventType::EncounterCompleted) {
        return;
    }
    const auto& completed = static_cast<const BossEncounterCompletedGuildEventDto&>(*channelEvent.data);
    if (!IsSet(completed.setId, userProgression)) {
        return;
    }
    // A missing level drops the damage line without a word here; GetMetaMessageForEvent below
    // looks up the same level and logs the warning.
    if (const Level* level = universe.GetLevel(completed.levelId, false)) {
        StringReplaceParameters parameters;
        const bool bomb = completed.damageType == "Bomb";
        // The two texts name their player placeholder differently, so the key must change together
        // with the term. The name is escaped because players' names could contain rich text tags,
        // which would otherwise be read as markup.
        parameters.AddParameter(bomb ? "player_name" : "player", engine::RichText::Escape(PlayerName(completed.user)));
        parameters.AddParameter("damage", completed.damageDealt);
        parameters.AddParameter("boss_name", level->GetDisplayName());
        AddEvent(channelEvent, completed.user,
                 LocalizationUtil::GetString(
                     bomb ? "term:guild_chat/guild_boss_damage_with_bomb" : "term:guild_chat/player_damaged_guild_boss",
                     parameters),
                 {});
    }
    if (GetMetaMessageForEvent(channelEvent, meta, isCrystal, userProgression, universe)) {
        // Both lines of one event carry the same event id, so the suffix on the channel id is what
        // tells the mark's line from the damage line.
        AddEvent(channelEvent, std::nullopt, meta, "meta");
    }
}

// Without a user the line gets a null avatar and an empty action, as the lines for passed marks
// do.
void GuildBossActivity::AddEvent(const ChannelEvent& channelEvent, const std::optional<SocialPlayerDto>& user,
                                 const std::string& content, const std::string& idSuffix) {
    ChatView* view = chatView.Get();
    if (view == nullptr) {
        return;
    }
    std::function<void()> onAvatar;
    if (user) {
        // Captures the values it needs and not this or the event, so a tap does not depend on
        // either still existing; the menu systems must outlive the view. Whether the user is the
        // player is settled when the line is added, not at the tap.
        onAvatar = [registry = &menuSystems, userId = user->userId, avatar = user->avatar, me = IsMe(user)] {
            // The profile menu is looked up at the tap, and without one the tap does nothing.
            if (PlayerProfileMenu* profile = registry->GetPlayerProfileMenu()) {
                profile->Show(userId, avatar, "guild_boss_activity", me, {}, PlayerProfileMenu::Context::None,
                              std::nullopt);
            }
        };
    }
    view->AddEvent(userProgression.userProgressionData.guild.guildBossEvents.channelId + idSuffix,
                   channelEvent.channelEventId, channelEvent.type, channelEvent.timestamp, content, {}, GetAvatar(user),
                   std::move(onAvatar), ChatElementInfo{}, ChatElementStyle::Base);
}

}  // namespace grix
