#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "messages/channels/ChannelEventDto.h"
#include "messages/responses/ProfileResponses.h"

namespace grix {

class GameConfig;
class SharedRows;
struct GameEvent;
struct GameEventContext;
struct GameEventOutcome;
struct LocationConfig;
struct HeroPlayerStateDto;
struct PlayerStateDto;

/// Players as other players see them, bots and real players alike: their profiles, and their own rows among the
/// shared ones (a referral code, their places on the boards), which every feature that lists players reads.
namespace ServerPlayers {

/// The player's place among the others, made where it is missing: its own referral code, and its entry on the arena
/// rating board at its rating of now. Run before what others may see of the player is read or written; changes the
/// state only to give it a code.
void Touch(SharedRows& rows, const std::string& userId, PlayerStateDto& player);

/// The player's name and avatar as they now are, on every row that shows them to others: its board entries and its
/// guild membership.
void ShowNameAndAvatar(SharedRows& rows, const std::string& userId, const PlayerStateDto& player);

/// How a name came about: chosen by the player, or made up by its device for a new player who has none.
enum class NameOrigin { Chosen, Generated };

/// The player's name and avatar, by the one set of rules of every way they are given: the name trimmed, of the
/// device's 4 to 16 characters; an avatar of the catalogue's, or a player creature's where the catalogue has none, or
/// none; a changed name counted against the content's `maxHeroNameChanges` ("not_allowed" past it) but by a
/// developer's cheat, except a generated one for a player who has no name yet, which the device does not count. Every
/// row that shows the player to others shows them at once. A refusal changes nothing.
GameEventOutcome SetNameAndAvatar(GameEventContext& context, const GameEvent& event, std::string_view name,
                                  const std::string& avatar, NameOrigin origin);

/// The main story's locations, or the elite campaign's, in order, as the client walks them: the first, then the first
/// location of the story that each one opens.
std::vector<const LocationConfig*> Story(const GameConfig& content, bool elite);

/// The last location of the story or the elite campaign that the player has completed; empty for none.
std::string LastCompletedLocation(const GameConfig& content, const PlayerStateDto& player, bool elite);

/// The profile of the player that another player's popup shows: hero, line-up, creatures, progress, arena standing,
/// the equipment worn, and its guild. Nothing of what only the player sees (items, inbox, quests) is in it.
PlayerInfoResponseDto Profile(SharedRows& rows, const GameConfig& content, const std::string& userId,
                              const PlayerStateDto& player);

/// The hero's total gear level as the client counts it: the highest level owned in each equipment slot, summed.
int GearLevel(const GameConfig& content, const HeroPlayerStateDto& hero);

/// How the player shows in a chat line or a notice.
SocialPlayerDto Social(const std::string& userId, const PlayerStateDto& player);

}  // namespace ServerPlayers

}  // namespace grix
