/*
 * Remembers what a menu last showed of a crusade's rarity and a tournament's streak factor and
 * tier, so that a later look at the progression data can tell whether it moved on. The getters
 * fill an empty memory from the current data and then keep returning the remembered value. The
 * tournament checks also store the new value, so each change is reported once, while the rarity
 * check leaves its memory alone.
 */
#include "ui/framework/MenuStates.h"

#include "base/Rounding.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"

namespace grix {

Rarity CrusadeLaneState::GetVisibleRarity(const CrusadeProgressionData& crusade) {
    if (!currentRarity) {
        currentRarity = crusade.GetCurrentRarity();
    }
    return *currentRarity;
}

// Hands back the remembered rarity, not the new one, and keeps returning true while the two
// differ.
bool CrusadeLaneState::HasRarityChanged(const CrusadeProgressionData& crusade, Rarity& rarity) {
    rarity = GetVisibleRarity(crusade);
    return rarity != crusade.GetCurrentRarity();
}

namespace {

// Without a hero challenge the factor is 1, meaning no bonus.
float CurrentStreakFactor(const LiveEventProgressionData& liveEvent) {
    const HeroChallengeProgressionData* tournament = liveEvent.heroChallenge.get();
    return tournament != nullptr ? tournament->GetBoutWinStreakBonusFactor(tournament->GetBoutWinStreak()) : 1.0f;
}

int CurrentTier(const LiveEventProgressionData& liveEvent) {
    return liveEvent.heroChallenge != nullptr ? liveEvent.heroChallenge->tier : 0;
}

}  // namespace

// Gives whole hundredths, so that factors compare as integers: 1.1999999 becomes 119.99999, rounds
// to 120.0 and truncates to 120.
int PvpTournamentState::Hundredths(float factor) {
    // A factor is a whole percentage times 0.01f, which lands a hair below it (120 gives 1.1999999): rounding to a few
    // decimals first takes that away, and the truncation then drops only what the percentage itself holds.
    constexpr int kDecimalsOfError = 3;
    return TruncateToInt(RoundHalfAway(static_cast<double>(factor) * 100, kDecimalsOfError));
}

void PvpTournamentState::ResetTournamentState() {
    lastSeenStreak.reset();
    lastSeenTier.reset();
}

float PvpTournamentState::GetVisibleStreakValue(const LiveEventProgressionData& liveEvent) {
    if (lastSeenStreak) {
        return static_cast<float>(*lastSeenStreak) / 100;
    }
    const float factor = CurrentStreakFactor(liveEvent);
    lastSeenStreak = Hundredths(factor);
    return factor;
}

// Always sets streak to the current factor. With 120 remembered, a factor of 1.3 stores 130 and
// returns true, and the next call returns false.
bool PvpTournamentState::HasStreakValueChanged(const LiveEventProgressionData& liveEvent, float& streak) {
    streak = CurrentStreakFactor(liveEvent);
    if (lastSeenStreak && *lastSeenStreak == Hundredths(streak)) {
        return false;
    }
    // Must be read before the store below; a first sighting is remembered but is not a change.
    const bool hadSeen = lastSeenStreak.has_value();
    lastSeenStreak = Hundredths(streak);
    return hadSeen;
}

std::string PvpTournamentState::GetVisibleTier(const LiveEventProgressionData& liveEvent) {
    if (!lastSeenTier) {
        lastSeenTier = CurrentTier(liveEvent);
    }
    // Tiers count from zero but are shown from one, so tier 0 reads "1", as does a missing hero
    // challenge.
    return std::to_string(*lastSeenTier + 1);
}

bool PvpTournamentState::HasTierChanged(const LiveEventProgressionData& liveEvent, std::string& newTier) {
    const int tier = CurrentTier(liveEvent);
    newTier = std::to_string(tier + 1);
    if (lastSeenTier && *lastSeenTier == tier) {
        return false;
    }
    const bool hadSeen = lastSeenTier.has_value();
    lastSeenTier = tier;
    return hadSeen;
}

}  // namespace grix
