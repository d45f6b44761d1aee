#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Maybe.h"
#include "base/OrderedMap.h"
#include "content/BotType.h"
#include "content/Rarity.h"
#include "content/heroes/EquipmentSlot.h"
#include "content/items/ItemType.h"
#include "content/units/UnitElement.h"
#include "progress/leaderboards/LeaderboardTranslation.h"
#include "progress/units/UnitTranslation.h"

namespace grix {

class GameConfig;
class UserProgressionData;
struct BountyProgressionData;
struct BountyStateDto;
struct ClaimableReward;
struct ClaimableRewardDto;
struct CooldownState;
struct CooldownStateDto;
struct DynamicProductDto;
struct EquipmentDto;
struct EquipmentItemDto;
struct EquipmentItemsDto;
struct EquipmentMap;
struct EquippedItemDto;
struct GeneralCooldownData;
struct GeneralCooldownDto;
struct IdolSlotsPlayerStateDto;
struct ItemProgressionData;
struct OtherPlayerQuestProgress;
struct OtherPlayersQuestStateDto;
struct ProductPlayerStateDto;
struct ProductProgressionData;
struct PvpEncounterDto;
struct PvpEncounterProgressionData;
struct PvpLeagueConfigDto;
struct PvpLeagueDto;
struct PvpOpponentDto;
struct PvpOpponentProgressionData;
struct PvpProgressionData;
struct PvpSeasonConfig;
struct PvpSeasonResult;
struct PvpSeasonResultDto;
struct PvpSeasonState;
struct PvpSeasonStateDto;
struct PvpStateDto;
struct RaidState;
struct RaidStateDto;
struct ReferralPlayerInfo;
struct ReferralPlayerInfoDto;
struct SpellInfo;
struct SpellPlayerStateDto;
struct SpellsDto;
struct StoreProgressionData;
struct UnitExhaustedConfigDto;
struct UnitExhaustionConfig;
struct UnitInfo;
struct UnitLineupDto;
struct UnitPlayerStateDto;
struct UnitsDto;
struct WardrobeSlotDto;
struct BountyStatesDto;

/// Turns the records that the server sends into the client's own. Stateless; a missing record gives nothing or
/// leaves the target as it was. Broken input (a time that is no number, a required record that is missing, a key
/// that repeats where it may not) throws std::invalid_argument.
namespace ResponseDtoTranslator {

// Units, spells and line-ups.

/// Sets each slot whose key names one, in any letter case, and whose spell is not empty. The unit and spell
/// records are in progress/units/UnitTranslation.h.
void ApplyUnitLineupSpells(const OrderedMap<std::string, std::string>& source,
                           OrderedMap<SpellSlotType, std::string>& target);

// Cooldowns.

/// Nothing for a state that has never been used. The last activation becomes client time.
std::optional<CooldownState> ToCooldownState(Maybe<const CooldownStateDto> state);
/// Nothing, with an error naming the hint, when it has no configuration.
std::optional<GeneralCooldownData> GetGeneralCooldown(Maybe<const GeneralCooldownDto> cooldown,
                                                      std::string_view logHint);
/// The same through the player's cooldown pools, which it may add to: a pooled cooldown takes the pool's rules and
/// state.
std::optional<GeneralCooldownData> GetGeneralCooldown(Maybe<const GeneralCooldownDto> cooldown,
                                                      UserProgressionData& userProgressionData,
                                                      std::string_view logHint);

// Live-event rules.

std::optional<UnitExhaustionConfig> GetExhaustedUnitsConfig(Maybe<const UnitExhaustedConfigDto> config);
OrderedMap<Rarity, std::vector<int>> GetUnitRefreshStaggeringCosts(
    const OrderedMap<std::string, std::vector<int>>& costs);

// Hero gear.

void ParseEquipmentItemsDto(Maybe<const EquipmentItemsDto> items, EquipmentMap& map, const GameConfig& gameConfig);
void ValidateAndSetEquipmentItemId(EquipmentSlot expectedSlot, const EquippedItemDto& item, EquipmentMap& map,
                                   const GameConfig& gameConfig);
void ApplyEquipment(Maybe<const EquipmentDto> equipment, EquipmentMap& map, ItemProgressionData& items,
                    const GameConfig& gameConfig);
void ParseEquipmentInventory(const std::vector<EquipmentItemDto>& inventory, ItemProgressionData& items);
void ApplyWardrobes(Maybe<const EquipmentDto> equipment, OrderedMap<std::string, EquipmentMap>& wardrobes,
                    const GameConfig& gameConfig);
std::optional<std::pair<std::string, EquipmentMap>> ParseWardrobeSlotDto(Maybe<const WardrobeSlotDto> slot,
                                                                         const GameConfig& gameConfig);

// Products.

void ApplyProductProgressDataFromServer(const std::vector<ProductPlayerStateDto>& products,
                                        const std::vector<DynamicProductDto>& dynamicProducts,
                                        StoreProgressionData& store, bool reset);
void ValidateNoDuplicateProducts(const std::vector<DynamicProductDto>& dynamicProducts);
void AddOrUpdateProducts(const std::vector<ProductPlayerStateDto>& products,
                         OrderedMap<std::string, ProductProgressionData>& target);
ProductProgressionData GetProductState(const ProductPlayerStateDto& product);

// Small records.

std::optional<RaidState> GetRaidState(Maybe<const RaidStateDto> raid);
std::optional<ClaimableReward> GetClaimableReward(Maybe<const ClaimableRewardDto> reward);
std::optional<ReferralPlayerInfo> GetReferralPlayerInfo(Maybe<const ReferralPlayerInfoDto> player);
OtherPlayerQuestProgress GetOtherPlayerQuestProgress(const OtherPlayersQuestStateDto& quest);

// Bounties.

/// Replaces the player's bounty section, whatever the server sends, and binds what it kept.
void ApplyBountyStates(const BountyStatesDto* state, UserProgressionData& userProgressionData,
                       const GameConfig& gameConfig);
void ApplyBountyState(const BountyStateDto* state, BountyProgressionData& bounty, const GameConfig& gameConfig,
                      UserProgressionData& userProgressionData);

// PvP.

/// Rebuilds the PvP record. Leaves it untouched when the season is unknown or the leagues do not match the
/// season's.
void ApplyPvpState(const GameConfig& gameConfig, Maybe<const PvpStateDto> state, PvpProgressionData& pvp);
void InitPvpLeagues(const PvpStateDto& state, PvpProgressionData& pvp, const std::vector<PvpLeagueConfigDto>& leagues);
void InitPvpLeagueEndPositions(std::vector<PvpLeagueDto>& leagues, const PvpSeasonConfig& seasonConfig);
void ApplyPvpSeasonState(PvpSeasonState& season, Maybe<const PvpSeasonStateDto> state);
void ApplyPvpSeasonResultState(std::vector<PvpSeasonResult>& results, const std::vector<PvpSeasonResultDto>& states);
std::optional<PvpSeasonResult> GetPvpSeasonResult(Maybe<const PvpSeasonResultDto> result);
std::vector<PvpEncounterProgressionData> GetPvpEncounters(const PvpStateDto& state, const GameConfig& gameConfig);
PvpEncounterProgressionData GetPvpEncounter(const PvpEncounterDto& encounter, const GameConfig& gameConfig);
PvpOpponentProgressionData GetPvpOpponent(const PvpOpponentDto& opponent, const GameConfig& gameConfig);

}  // namespace ResponseDtoTranslator

}  // namespace grix
