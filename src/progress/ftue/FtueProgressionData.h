#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/Maybe.h"
#include "base/OrderedMap.h"
#include "content/Rarity.h"
#include "progress/ProgressRecord.h"
#include "progress/ftue/FtueStep.h"

namespace grix {

class Archive;
struct CrusadeProgressionData;
struct LiveEventProgressionData;

/// The tutorial steps that the player has completed, and a few moments that tutorials and offers are timed from.
/// Part of UserProgressionData. Whoever completes a step saves the record and tells the server.
struct FtueProgressionData : ProgressRecord {
    /// A step that is no FtueStep, so that the content's locks can ask for it.
    static inline const std::string ftueDoneWithDailyQuests = "player_is_done_with_daily_quests";
    /// A step that is no FtueStep: the top menu's lesson of the daily quest's claim was closed by the player.
    static inline const std::string ftueDailyQuestClaimLessonClosed = "daily_quest_claim_lesson_closed";
    /// With the name of each newly completed step.
    static inline StaticEvent<const std::string&> onStepCompleted;

    std::optional<DateTime> activeSpecialOfferViewedDate;
    int numTimesMoveCounterTutorialShown = 0;
    /// The client time of the first encounter completed with the treasure caves unlocked.
    std::optional<DateTime> gmsUnlockedTime;
    /// In the order of completion. The server may know names that FtueStep lacks.
    std::vector<std::string> completedSteps;

    void OnLoad();
    void Reset(bool resetNotSynched);

    // Each returns whether the step is newly completed.
    bool SetStepCompleted(const std::string& completedStep);
    bool SetStepCompleted(FtueStep step);
    /// For a name that is no FtueStep.
    bool SetCompletedStepString(const std::string& step);

    bool IsStepCompleted(FtueStep step) const;
    // These two know only the steps that are no FtueStep.
    bool IsStepCompleted(std::string_view step) const { return completedStepsStringCache.contains(step); }
    const OrderedSet<std::string>& GetCompletedSteps() const { return completedStepsStringCache; }

    // For developers.
    std::vector<int> Debug_GetAllFtueFlags() const { return completedStepsEnumCache.values_container(); }
    void TempRemoveFtueStep(FtueStep step);
    void TempRemoveFtueSteps(std::string_view prefix);

    int GetLevelsPlayedSinceAppStart() const { return levelsPlayedSinceAppStartCounter; }
    void OnAppFocus() { levelsPlayedSinceAppStartCounter = 0; }
    void OnCompleteEncounter(const GameConfig& gameConfig, DateTime clientNow);

    bool HasUnlockedThirdUnit() const;
    bool HasUnlockedWorldMenu() const;
    bool IsFreeChestsUnlocked() const;
    bool CanOpenFreeChest() const;

    // The step that says a mode's collection lock of one rarity has been opened.
    static FtueStep GetCollectionLockId(Maybe<const LiveEventProgressionData> liveEvent);
    static FtueStep GetTreasureEventRarityLockStep(Rarity rarity);
    static FtueStep GetRainbowEventRarityLockStep(Rarity rarity);
    static FtueStep GetTreasureCavesRarityLockStep(Rarity rarity);
    static FtueStep GetBountiesRarityLockStep(Rarity rarity);
    static FtueStep GetBountyMobRarityLockStep(Rarity rarity);
    static FtueStep GetCrusadeRarityLockStep(Rarity rarity);
    /// For the rarity of the crusade's simple collection lock; the epic step without one.
    static FtueStep GetCrusadeRarityLockStep(const CrusadeProgressionData& crusade);

    void Describe(Archive& archive);

private:
    void AppendStep(const std::string& name);

    OrderedSet<int> completedStepsEnumCache;
    OrderedSet<std::string> completedStepsStringCache;
    int levelsPlayedSinceAppStartCounter = 0;
};

}  // namespace grix
