#pragma once

#include "base/Enum.h"
#include "content/schedules/Duration.h"
#include "core/assets/AssetBundleReference.h"

// When the game-modes screen puts a notice on a mode's poster. The catalogue lists them by priority.
namespace grix {

class Archive;

struct PvpSeasonGmsNotification {
    GRIX_NESTED_ENUM(Condition, SeasonAboutToEnd, CloseToNextRank, CloseToNextLeague, WillLeagueDown);

    Condition condition = Condition::SeasonAboutToEnd;
    /// -1 for any.
    int league = -1;
    int maxPointsToNextRank = 0;
    int maxPositionsToLeagueUp = 0;
    Duration timeBeforeSeasonEnd;
    /// What the poster of the reminder holds beside its own look; may be empty.
    AssetBundleBlueprintReference customPanelContentReference;

    void Describe(Archive& archive);
};

struct GuildBossSeasonGmsNotification {
    GRIX_NESTED_ENUM(Condition, SeasonAboutToEnd, CloseToDefeatBoss);

    Condition condition = Condition::SeasonAboutToEnd;
    /// -1 for any.
    int tier = -1;
    int maxBossHpLeft = 0;
    int maxBossHpLeftInPercent = 0;
    Duration timeBeforeSeasonEnd;
    /// What the poster of the reminder holds beside its own look; may be empty.
    AssetBundleBlueprintReference customPanelContentReference;

    void Describe(Archive& archive);
};

struct GuildChallengeGmsNotification {
    GRIX_NESTED_ENUM(Condition, SetupPhaseStarted, FightingPhaseStarted);

    Condition condition = Condition::SetupPhaseStarted;
    Duration timeToShowSetupPhase;
    Duration timeToShowFightingPhase;
    /// What the poster of the reminder holds beside its own look; may be empty.
    AssetBundleBlueprintReference customPanelContentReference;

    void Describe(Archive& archive);
};

struct HeroChallengeGmsNotification {
    GRIX_NESTED_ENUM(Condition, ChallengeJustStarted, ChallengeEndsSoon);

    Condition condition = Condition::ChallengeJustStarted;
    Duration timeAfterEventStart;
    Duration timeBeforeEventEnd;
    /// What the poster of the reminder holds beside its own look; may be empty.
    AssetBundleBlueprintReference customPanelContentReference;

    void Describe(Archive& archive);
};

}  // namespace grix
