/*
 * Keeps lists of held buffs and works out which of them apply to a battle. The player's record
 * answers for every owner: a query gathers its own entries with those of the active live events
 * and the guild, looks each up in the content and keeps the ones that are available and fit the
 * location or mode. The guild's donation buff has no entry and is worked out from the total
 * donated. Entries come from purchases or server data, and counted ones go when a starting
 * encounter spends their last use. Content and other owners are reached through the root, so those
 * calls need an attached record.
 */
#include "progress/buffs/BuffsProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "core/logging/GrixLogger.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildProgressionData.h"

namespace grix {

namespace {

/// How early a timed buff counts on the way into a battle, in case our clock is behind the server's.
const TimeSpan kStartTimeBuffer = TimeSpan::FromSeconds(5);

}  // namespace

void BuffProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buffId, numUsagesLeft, availableTime);
}

bool BuffProgressionData::IsBuffAvailable(const BuffConfig& buff, DateTime serverNow, bool startTimeBuffer) const {
    // Without a time slot the count decides. A config with `numUsages` 0 sets no limit, so its
    // entry is available even with 0 uses left; with `numUsages` 3 at least one use must remain.
    if (!availableTime) {
        return buff.numUsages < 1 || numUsagesLeft > 0;
    }
    const TimeSpan buffer = startTimeBuffer ? kStartTimeBuffer : TimeSpan::Zero();
    // Both ends belong to the slot. The buffer moves only the start: a slot from 12:00:00 is
    // accepted from 11:59:55, while its end stays exact.
    return availableTime->start - buffer <= serverNow && serverNow <= availableTime->end;
}

void BuffsProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buffs);
}

BuffProgressionData* BuffsProgressionData::GetBuff(std::string_view buffId) {
    const auto found = std::ranges::find(buffs, buffId, &BuffProgressionData::buffId);
    return found != buffs.end() ? &*found : nullptr;
}

BuffProgressionData& BuffsProgressionData::GetOrAddBuff(const std::string& buffId) {
    if (BuffProgressionData* found = GetBuff(buffId)) {
        return *found;
    }
    return AddBuff(buffId);
}

// Appends without looking for the id. GetBuff returns the first match, so a second entry for the
// same buff would stay hidden from it; GetOrAddBuff keeps ids unique.
BuffProgressionData& BuffsProgressionData::AddBuff(const std::string& buffId) {
    return buffs.emplace_back(BuffProgressionData{.buffId = buffId});
}

bool BuffsProgressionData::RemoveBuff(std::string_view buffId) {
    const auto found = std::ranges::find(buffs, buffId, &BuffProgressionData::buffId);
    if (found == buffs.end()) {
        return false;
    }
    buffs.erase(found);
    return true;
}

void BuffsProgressionData::RemoveBuffsWithBuffGroupId(std::string_view buffGroupId) {
    int removed = 0;
    // Runs from the back, so an erase shifts only entries that were already checked. The old value
    // is compared before the decrement, so the unsigned index never enters the body after wrapping
    // below 0.
    for (auto entry = buffs.size(); entry-- > 0;) {
        const BuffConfig* config = Content().GetBuff(buffs[entry].buffId);
        if (config != nullptr && config->buffGroupId == buffGroupId) {
            buffs.erase(buffs.begin() + static_cast<std::ptrdiff_t>(entry));
            ++removed;
        }
    }
    if (removed > 0) {
        GrixLogger::LogDevDebug("Removed buffs: {}", removed);
    }
}

void BuffsProgressionData::SetBuffProgression(Maybe<const BuffProgressionData> newBuffProgressionData) {
    if (newBuffProgressionData == nullptr) {
        return;
    }
    // This list holds only the player's own buffs, so data for a buff with another owner, or with
    // an id that the content doesn't know, is dropped.
    const BuffConfig* config = Content().GetBuff(newBuffProgressionData->buffId);
    if (config == nullptr || config->owner != BuffOwner::Player) {
        return;
    }
    // Replaces the whole entry: the server's uses and time slot overwrite the local ones and are
    // not added to them.
    GetOrAddBuff(newBuffProgressionData->buffId).Set(*newBuffProgressionData);
}

void BuffsProgressionData::AddBuffsFromPurchase(const Buffs& boughtBuffs, DateTime serverActivationTime) {
    for (const BuffConfig* buff : boughtBuffs) {
        if (buff == nullptr || buff->owner != BuffOwner::Player) {
            continue;
        }
        BuffProgressionData& entry = GetOrAddBuff(buff->buffId);
        // Counted buffs add up: 2 uses left and a purchase worth 3 give 5.
        if (!buff->HasDuration()) {
            entry.numUsagesLeft += buff->numUsages;
            continue;
        }
        const TimeSpan duration = buff->duration.GetTimeSpan();
        // A running slot keeps its start and gets a later end: one that ends at 14:00, bought
        // again at 13:00 for two hours, ends at 16:00. A slot that is over, even exactly at the
        // activation time, is replaced, so the gap since its end isn't charged to the new
        // purchase.
        if (entry.availableTime && entry.availableTime->end > serverActivationTime) {
            entry.availableTime = TimeSlot{entry.availableTime->start, entry.availableTime->end + duration};
        } else {
            entry.availableTime = TimeSlot{serverActivationTime, serverActivationTime + duration};
        }
    }
}

BuffsProgressionData::Buffs BuffsProgressionData::GetAvailableBuffs(const LocationConfig* location,
                                                                    std::optional<GameMode> gameMode,
                                                                    DateTime serverNow,
                                                                    std::string_view buffGroupId) const {
    Buffs available =
        GetAvailableBuffs(Root().liveEvents.GetActiveLiveEvents(serverNow), location, gameMode, serverNow);
    // Filters the finished list, so the donation buff is removed too when it belongs to another
    // group.
    if (!buffGroupId.empty()) {
        std::erase_if(available, [buffGroupId](const BuffConfig* buff) { return buff->buffGroupId != buffGroupId; });
    }
    return available;
}

BuffsProgressionData::Buffs BuffsProgressionData::GetAvailableBuffs(const LiveEvents& liveEvents,
                                                                    const LocationConfig* location,
                                                                    std::optional<GameMode> gameMode,
                                                                    DateTime serverNow) const {
    Buffs available;
    // The entries are copies that live as long as the loop; the result holds pointers to the
    // content's configs, not to them. Nothing merges duplicates, so a buff held by two owners is
    // listed twice.
    for (const BuffProgressionData& entry : GetBuffsProgress(liveEvents)) {
        const BuffConfig* config = Content().GetBuff(entry.buffId);
        if (IsBuffAvailableOnThisLocationOrGameMode(config, entry, location, gameMode, serverNow)) {
            available.push_back(config);
        }
    }
    const GuildProgressionData& guild = Root().guild;
    if (guild.IsInGuild()) {
        if (const BuffConfig* donationBuff = GetGuildDonationBuff(Content(), guild.GetGuildState())) {
            available.push_back(donationBuff);
        }
    }
    return available;
}

std::vector<BuffProgressionData> BuffsProgressionData::GetBuffsProgress(const LiveEvents& liveEvents) const {
    std::vector<BuffProgressionData> entries = buffs;
    for (const BuffsProgressionData* owner : GetOtherOwners(liveEvents)) {
        entries.insert(entries.end(), owner->buffs.begin(), owner->buffs.end());
    }
    return entries;
}

bool BuffsProgressionData::HasSpecialEffect(const LocationConfig* location, std::optional<GameMode> gameMode,
                                            DateTime serverNow, SpecialBuffEffect specialBuffEffect) const {
    const Buffs available = GetAvailableBuffs(location, gameMode, serverNow);
    return std::ranges::any_of(
        available, [specialBuffEffect](const BuffConfig* buff) { return buff->HasEffect(specialBuffEffect); });
}

// Passes `true` for the start buffer, so the lists built from this test include a timed buff
// shortly before its slot begins.
bool BuffsProgressionData::IsBuffAvailableOnThisLocationOrGameMode(const BuffConfig* buff,
                                                                   Maybe<const BuffProgressionData> entry,
                                                                   const LocationConfig* location,
                                                                   std::optional<GameMode> gameMode,
                                                                   DateTime serverNow) {
    return buff != nullptr && entry != nullptr && entry->IsBuffAvailable(*buff, serverNow, true) &&
           buff->IsUsedByThisLocationOrGameMode(location, gameMode);
}

const BuffConfig* BuffsProgressionData::GetGuildDonationBuff(const GameConfig& gameConfig,
                                                             const GuildState* guildState) {
    if (guildState == nullptr) {
        return nullptr;
    }
    const std::string buffId = gameConfig.guild->GetBuffForDonation(guildState->totalDonated);
    return buffId.empty() ? nullptr : gameConfig.GetBuff(buffId);
}

// Each record gets the full list and picks out what it holds itself. When two owners hold the same
// counted buff, both lose a use.
void BuffsProgressionData::UseBuffsAtStartEncounter(const Buffs& appliedBuffs) {
    if (appliedBuffs.empty()) {
        return;
    }
    SpendUses(appliedBuffs);
    for (BuffsProgressionData* owner : GetOtherOwners(Root().liveEvents.GetActiveLiveEvents())) {
        owner->SpendUses(appliedBuffs);
    }
}

void BuffsProgressionData::SpendUses(const Buffs& appliedBuffs) {
    // Ids are collected first and removed after the loop, because erasing from `buffs` while
    // walking it would invalidate the loop's iterators.
    std::vector<std::string> used;
    for (BuffProgressionData& entry : buffs) {
        // The walk goes over held entries, so a buff that is listed twice in `appliedBuffs` still
        // costs an entry one use.
        const auto applied = std::ranges::find_if(
            appliedBuffs, [&entry](const BuffConfig* buff) { return buff != nullptr && buff->buffId == entry.buffId; });
        if (applied == appliedBuffs.end()) {
            continue;
        }
        const BuffConfig& config = **applied;
        if (config.trigger != BuffTrigger::StartLocation || config.numUsages < 1) {
            continue;
        }
        entry.numUsagesLeft -= 1;
        if (entry.numUsagesLeft <= 0) {
            used.push_back(entry.buffId);
        }
    }
    for (const std::string& buffId : used) {
        RemoveBuff(buffId);
    }
}

// The pointers are borrowed from the live events and the guild. The guild's record is left out
// when it is the one asking, so that its entries aren't counted or spent twice.
std::vector<BuffsProgressionData*> BuffsProgressionData::GetOtherOwners(const LiveEvents& liveEvents) const {
    std::vector<BuffsProgressionData*> owners;
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : liveEvents) {
        if (liveEvent != nullptr && liveEvent->buffsState != nullptr) {
            owners.push_back(liveEvent->buffsState.get());
        }
    }
    const GuildProgressionData& guild = Root().guild;
    if (guild.IsInGuild() && guild.guildState != nullptr && guild.guildState->buffs.get() != this) {
        owners.push_back(guild.guildState->buffs.get());
    }
    return owners;
}

}  // namespace grix
