// The referral programme: a new player registers an existing player's code once and gets the content's reward; the
// referrer is told of the new referred player and counts what that player completes.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "messages/channels/UserChannelEvents.h"
#include "messages/requests/events/AccountRequests.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/responses/AccountResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/PlayerChanges.h"
#include "server/ServerChannels.h"
#include "server/ServerPlayers.h"
#include "server/ServerPopulation.h"
#include "server/ServerReferrals.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

namespace Kinds = ServerPopulation::Kinds;

// The length is measured after Plain has dropped hyphens and spaces, so "ab-cd ef-gh", eleven
// characters as typed, is looked up as the eight of "ABCDEFGH".
constexpr size_t kCodeLength = 8;
constexpr const char* kNoSuchCode = "NO_SUCH_REFERRAL_CODE";

// Gives the player's referral state to write to, and creates an empty one on first use. The
// player's hero must be set. The result refers into the player itself, so changes through it need
// no storing back.
ReferralStateDto& ReferralOf(PlayerStateDto& player) {
    if (!player.hero->referralState) {
        player.hero->referralState.emplace();
    }
    return *player.hero->referralState;
}

/// The player's state, the event's own or another's, to change.
PlayerStateDto* Changing(GameEventContext& context, const std::string& userId) {
    // The event's own player has to be context.player and not a second lookup:
    // RegisterInstallReferrer reads the referral state back from context.player after Link has
    // written it here. For another player the result can be null.
    return userId == context.userId ? &context.player : context.shared->Player(userId);
}

/// The quests of the child that some quest asks referred players for, and that the child has completed.
std::vector<std::string> CompletedForReferrers(const GameConfig& content, const PlayerStateDto& child) {
    std::vector<std::string> completed;
    for (const QuestPlayerStateDto& quest : child.hero->quests->quests) {
        // A player can hold several states with one quest id, and each id is listed once. Only a
        // quest that was claimed at least once counts as completed.
        if (quest.claimedOnce && std::ranges::find(completed, quest.questConfigId) == completed.end()) {
            completed.push_back(quest.questConfigId);
        }
    }
    // Returning true drops the id. With A and B completed and only B named by an objective about
    // other players, B alone stays, so the parent's state collects no quests that nothing asks
    // for.
    std::erase_if(completed, [&](const std::string& questId) {
        for (const std::shared_ptr<const QuestConfig>& quest : content.allQuests) {
            for (const auto& objective : quest->objectives) {
                const auto* others = objective != nullptr ? objective->As<OtherPlayersQuestObjectiveConfig>() : nullptr;
                if (others != nullptr && others->completedQuest != nullptr && others->completedQuest->id == questId) {
                    return false;
                }
            }
        }
        return true;
    });
    return completed;
}

/// The parent counts the child's completed quests, and its client is told.
void CountForParent(GameEventContext& context, const std::string& parentId, const std::string& childId,
                    const std::vector<std::string>& completed) {
    // Nothing to count, so the parent's state is not fetched at all.
    if (completed.empty()) {
        return;
    }
    PlayerStateDto* parent = Changing(context, parentId);
    if (parent == nullptr) {
        return;
    }
    std::vector<std::string> told;
    for (const std::string& questId : completed) {
        std::vector<std::string>& players = parent->hero->quests->otherPlayerQuests[questId].playersCompleted;
        // A child counts once for each quest, however often it completes it or is linked again. If
        // the child is already listed under A and the list brings A and B, only B is added, and
        // only B is told.
        if (std::ranges::find(players, childId) == players.end()) {
            players.push_back(childId);
            told.push_back(questId);
        }
    }
    // A bot's state is counted like a player's, but it gets no message. A call that added nothing
    // sends none either.
    if (!told.empty() && !context.shared->IsBot(parentId)) {
        context.shared->Tell(
            ServerChannels::UserChannel(parentId), "OtherPlayerQuestStateUpdate",
            ToJson(OtherPlayerQuestStateUpdateEventDto{.childUserId = childId, .completedQuestIds = told}));
    }
}

/// Links the child to the parent, in both their states and in the shared link, and tells the parent.
void Link(GameEventContext& context, const std::string& childId, const std::string& parentId) {
    SharedRows& rows = *context.shared;
    // The clock is read once, so that the shared row, both states and the message carry the same
    // time.
    const int64_t now = rows.NowMs();
    // The row is keyed by the child, which is what limits a player to one referrer and lets the
    // parent be found from the child's id. The direction is kept in the fields: userId is the
    // child and otherUserId the parent, and LeaveReferrals relies on that.
    rows.Put(SharedRow{.kind = Kinds::kReferral,
                       .key = childId,
                       .userId = childId,
                       .otherUserId = parentId,
                       .score = now,
                       .value = ToJson(ReferralPlayerInfoDto{.userId = parentId, .referredOn = now})});
    PlayerStateDto* child = Changing(context, childId);
    PlayerStateDto* parent = Changing(context, parentId);
    ReferralOf(*child).referringPlayer = ReferralPlayerInfoDto{.userId = parentId, .referredOn = now};
    // The list is not searched for the child first. Callers must see to it that the child has no
    // link yet: registration refuses if it has one, and the cheat calls Unlink before.
    ReferralOf(*parent).referredPlayers.push_back(ReferralPlayerInfoDto{.userId = childId, .referredOn = now});
    if (!rows.IsBot(parentId)) {
        rows.Tell(ServerChannels::UserChannel(parentId), "NewInstallReferralRegistered",
                  ToJson(NewInstallReferralRegisteredEventDto{.referralUserId = childId, .referredOn = now}));
    }
    // What the child completed before it was linked counts at once; later completions come through
    // OnQuestCompleted. This runs last, so the parent's client is told of the child before it is
    // told of that child's quests.
    CountForParent(context, parentId, childId, CompletedForReferrers(*context.content, *child));
}

/// Undoes the child's link, in both states and the shared rows.
void Unlink(GameEventContext& context, const std::string& childId) {
    // The row is held as a copy, because the parent's id is still needed from it after the row is
    // removed.
    const std::optional<SharedRow> link = context.shared->Find(Kinds::kReferral, childId);
    if (!link) {
        return;
    }
    context.shared->Remove(Kinds::kReferral, childId);
    // Either state may be missing, and the other is still cleaned. The parent's lists of completed
    // quests are left as they are, so linking the same child again does not count its quests
    // twice.
    if (PlayerStateDto* child = Changing(context, childId)) {
        ReferralOf(*child).referringPlayer.reset();
    }
    if (PlayerStateDto* parent = Changing(context, link->otherUserId)) {
        std::erase_if(ReferralOf(*parent).referredPlayers,
                      [&](const ReferralPlayerInfoDto& referred) { return referred.userId == childId; });
    }
}

/// The code as the client shows it or the player types it: without its decoration, in capitals.
std::string Plain(const std::string& code) {
    std::string plain;
    for (const char character : code) {
        if (character != '-' && character != ' ') {
            // The cast to unsigned char is needed because toupper is undefined for negative
            // values, which a plain char can hold for letters outside ASCII.
            plain += static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
        }
    }
    return plain;
}

GameEventOutcome RegisterInstallReferrer(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<RegisterInstallReferrerRequestDto>(event.eventData.text);
    SharedRows& rows = *context.shared;
    ServerPlayers::Touch(rows, context.userId, context.player);
    // The shared link is what makes registration a one-time step, so it is checked before the code
    // is even looked at.
    if (rows.Find(Kinds::kReferral, context.userId)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "already registered");
    }
    const std::string code = Plain(request.referralCode);
    // A code of the wrong length is not looked up and ends in the same refusal as an unknown one.
    const std::optional<SharedRow> owner =
        code.size() == kCodeLength ? rows.Find(Kinds::kReferralCode, code) : std::nullopt;
    if (!owner) {
        // The code that the client tells the player apart: no one has the code typed.
        return GameEventOutcome::Refuse(kNoSuchCode, "No player has that referral code");
    }
    if (owner->userId == context.userId) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "invalid code");
    }
    // Two players do not refer each other.
    if (const std::optional<SharedRow> parentsLink = rows.Find(Kinds::kReferral, owner->userId);
        parentsLink && parentsLink->otherUserId == context.userId) {
        // Reached when, for example, B is already A's referrer and B now types A's code.
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "invalid code");
    }
    Link(context, context.userId, owner->userId);
    // This must come after Link, which creates the referral state that is dereferenced here.
    RegisterInstallReferrerResponseDto answer{.referringPlayer = context.player.hero->referralState->referringPlayer};
    // Without a reward in the content the registration still succeeds, and the answer carries no
    // reward result.
    if (const std::shared_ptr<const Reward>& reward = context.content->registerReferralReward) {
        answer.rewardResult =
            PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, "register referral"));
        answer.rewardResult->eventId = event.eventId;
    }
    return GameEventOutcome::Success(ToJson(answer));
}

/// The developers' referral cheats, which the client sends without its cheat flag: the player's referrer becomes the
/// one named (without the reward, which the client shows itself), or the one named becomes the player's referred
/// player, which the client learns from its channel.
GameEventOutcome CheatSetInstallReferrer(GameEventContext& context, const GameEvent& event) {
    if (auto refused = GameEventRefusals::UnlessCheatsAllowed(context, event)) {
        return *refused;
    }
    const auto request = FromJson<CheatSetInstallReferrerRequestDto>(event.eventData.text);
    // The referrer wins if the request names both. When player P names R as referrer, P is the
    // child and R the parent; when P names R as referred, R is the child and P the parent.
    const std::string& other = request.referrerUserId.empty() ? request.referredUserId : request.referrerUserId;
    // Checked before anything is unlinked, so a bad request leaves the existing links alone.
    if (other.empty() || other == context.userId || context.shared->View(other) == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No other player is called {}", other));
    }
    const std::string child = request.referrerUserId.empty() ? other : context.userId;
    const std::string parent = request.referrerUserId.empty() ? context.userId : other;
    // Link would overwrite the child's row, but the former parent would keep the child in its
    // list; unlinking first clears both.
    Unlink(context, child);
    // If the new parent was so far the child's own referred player, that link goes too, which
    // keeps the rule that registration enforces by refusing.
    if (const std::optional<SharedRow> reverse = context.shared->Find(Kinds::kReferral, parent);
        reverse && reverse->otherUserId == child) {
        Unlink(context, parent);
    }
    Link(context, child, parent);
    return GameEventOutcome::Success();
}

GameEventOutcome CheatRemoveInstallReferrer(GameEventContext& context, const GameEvent& event) {
    if (auto refused = GameEventRefusals::UnlessCheatsAllowed(context, event)) {
        return *refused;
    }
    // A player without a referrer is left unchanged, and the cheat still succeeds.
    Unlink(context, context.userId);
    return GameEventOutcome::Success();
}

/// A player who leaves everything shared leaves its referrer's and its referred players' states too.
void LeaveReferrals(SharedRows& rows, const std::string& userId) {
    for (const SharedRow& link : rows.OfPlayer(Kinds::kReferral, userId)) {
        // The leaving player can stand on either side of a link. As the child it is taken out of
        // its referrer's list; as the parent it is cleared as the referrer of the other player.
        const bool isChild = link.userId == userId;
        PlayerStateDto* other = rows.Player(isChild ? link.otherUserId : link.userId);
        // A referral state that does not exist holds nothing to clear, so none is created here,
        // unlike in ReferralOf.
        if (other == nullptr || !other->hero->referralState) {
            continue;
        }
        ReferralStateDto& referral = *other->hero->referralState;
        if (isChild) {
            std::erase_if(referral.referredPlayers,
                          [&](const ReferralPlayerInfoDto& referred) { return referred.userId == userId; });
        } else {
            referral.referringPlayer.reset();
        }
    }
}

}  // namespace

// The quest must already be marked as claimed in the player's state when this is called, since the
// completed quests are read from there and not taken from the argument.
void ServerReferrals::OnQuestCompleted(GameEventContext& context, const std::string& questConfigId) {
    if (context.shared == nullptr || context.content == nullptr) {
        return;
    }
    const std::optional<SharedRow> link = context.shared->Find(Kinds::kReferral, context.userId);
    if (!link) {
        return;
    }
    std::vector<std::string> completed = CompletedForReferrers(*context.content, context.player);
    // Leaves at most the quest just completed, and nothing if no objective asks referred players
    // for it.
    std::erase_if(completed, [&](const std::string& questId) { return questId != questConfigId; });
    CountForParent(context, link->otherUserId, context.userId, completed);
}

int ServerReferrals::CompletedByReferred(const PlayerStateDto& player, const std::string& questConfigId) {
    const OtherPlayersQuestStateDto* others = player.hero->quests->otherPlayerQuests.Find(questConfigId);
    if (others == nullptr) {
        return 0;
    }
    // Players on the ignored list do not count: with A, B and C completed and B ignored, the
    // result is 2.
    return static_cast<int>(std::ranges::count_if(others->playersCompleted, [&](const std::string& userId) {
        return std::ranges::find(others->playersIgnored, userId) == others->playersIgnored.end();
    }));
}

void AddReferralHandlers(GameEventHandlers& handlers) {
    // The handlers dereference the context's content without a check, so they are registered as
    // needing the config.
    handlers.AddNeedingConfig({
        {"REGISTER_INSTALL_REFERRER", RegisterInstallReferrer},
        {"CHEAT__SET_INSTALL_REFERRER", CheatSetInstallReferrer},
        {"CHEAT__REMOVE_INSTALL_REFERRER", CheatRemoveInstallReferrer},
    });
    handlers.AddLeaving(LeaveReferrals);
}

}  // namespace grix
