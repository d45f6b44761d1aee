/*
 * Opens the treasure caves overview with one cave behind a collection lock and follows the lesson
 * that explains the lock. The fixture prepares content, lock and finished steps before it shows
 * the world menu, whose WorldFtueTutorialManager then runs the lesson. The test closes one popup
 * after another and reads the manager's state, the name of the modal shown and the recorded steps.
 * Each action is followed by half a second of frames, in which the manager can react.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Universe.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/lineups/UnitFiltersConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/world/LockConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/input/ForceNavigation.h"

namespace grix {
namespace {

using State = WorldFtueTutorialManager::TutorialState;

/// A player of the sample game past the first lessons, on the map of a running client with the designed lessons,
/// whose rarest treasure cave stands behind a collection lock of a legendary creature, which a new player lacks.
class OverviewCollectionLockTutorialsTest : public testing::Test {
protected:
    // The order sets up what the map opens on: the content is loaded and the cave locked before
    // Make(), and the earlier lessons are recorded before the menus exist and the shell is shown.
    OverviewCollectionLockTutorialsTest() {
        RegisterLogicTypes();
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        progression.services.universe.metaTutorials2 =
            LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
        // The cast allows the loaded cave to be changed in place, so the menu meets the lock
        // through the ordinary content.
        lockedCave =
            const_cast<TreasureCaveConfig*>(progression.Content().treasureCaves->GetTreasureCaves(false).front());
        LockCave(Rarity::Legendary);
        UserProgression& made = progression.Make();
        for (FtueStep done : {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial}) {
            Record().ftue.SetStepCompleted(done);
        }
        menus = std::make_unique<TestMenus>(made, MenuRootServices{}, &progression.Test().settings);
        shell = &Required(menus->Menus().WorldMenu());
        shell->Show(nullptr);
    }

    // Clears the forced navigation, which is not held by the fixture, and takes the lock off the
    // cave. This body runs before the members are destroyed, so lockedCave still points at live
    // content.
    ~OverviewCollectionLockTutorialsTest() override {
        ForceNavigation::Clear();
        lockedCave->availabilityLock.reset();
    }

    /// One creature of the rarity, as the content writes it: the filter, and its simple form beside it.
    void LockCave(Rarity rarity) {
        // With Legendary this reads as a line-up holding at least one unit whose rarity is
        // Legendary.
        LineupFilterConfig one{.min = 1};
        one.unitFilters.emplace().filters.emplace_back().rarities = std::vector<Rarity>{rarity};
        // Puts an empty lock in place first, because the two lines below write through it; it also
        // drops the requirements of any earlier lock.
        lockedCave->availabilityLock = LockConfig{};
        lockedCave->availabilityLock->collectionRequirements = LineupFiltersConfig{.lineupFilters = {one}};
        lockedCave->availabilityLock->simpleCollectionRequirements = CollectionLockConfig{.rarity = rarity};
    }

    // Valid only after Make(), which creates the progression it reads.
    UserProgressionData& Record() { return progression.progression->userProgressionData; }
    WorldFtueTutorialManager& Director() { return Required(shell->GetWorldFtueTutorialManager()); }

    void OpenCaves() {
        Required(menus->Menus().GetTreasureCavesOverviewMenu()).Show({}, Rarity::Poor);
        engine::FrameLoop::StepSeconds(0.5f);
    }

    // An empty name means that no tutorial or no modal is up, so a comparison fails with a
    // readable message and not on a null pointer.
    std::string PopupShown() {
        const BasicPopupContainer* popup = Director().GetCurrentTutorial();
        const MetaTutorial::Modal* modal = popup != nullptr ? popup->GetCurrentModal() : nullptr;
        return modal != nullptr ? modal->name : std::string();
    }

    // Needs a tutorial to be up. The frames stepped afterwards let the next popup open or the
    // state move on.
    void ClosePopup() {
        Required(Director().GetCurrentTutorial()).CloseAndTrack();
        engine::FrameLoop::StepSeconds(0.5f);
    }

    // Declared before menus, which were built on its progression, so the menus are destroyed
    // first.
    TestProgression progression;
    TreasureCaveConfig* lockedCave = nullptr;
    std::unique_ptr<TestMenus> menus;
    // Owned by the menus, like the cave by the content; neither raw pointer is to be deleted here.
    WorldMenu* shell = nullptr;
};

TEST_F(OverviewCollectionLockTutorialsTest, ALockThatCannotOpenYetIsExplainedTwiceAndMarkedOnTheSecondClose) {
    OpenCaves();

    // Both popups belong to this one state, so only the modal's name tells the general explanation
    // from the one for a lock that cannot be opened.
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingTreasureCavesCollectionLockTutorial);
    EXPECT_EQ(PopupShown(), "treasure_caves_collection_lock");
    ClosePopup();
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingTreasureCavesCollectionLockTutorial);
    EXPECT_EQ(PopupShown(), "treasure_caves_collection_lock_cant_unlock") << "no legendary creature is owned";
    // Closing the first popup must not record the step, or a player who left between the two would
    // count as having seen both.
    EXPECT_FALSE(Record().ftue.IsStepCompleted(FtueStep::PreGameCollectionLockShown));
    ClosePopup();

    EXPECT_TRUE(Record().ftue.IsStepCompleted(FtueStep::PreGameCollectionLockShown));
    // The step for a lock that can be opened stays incomplete, since that case was not the one
    // explained.
    EXPECT_FALSE(Record().ftue.IsStepCompleted(FtueStep::PreGameCollectionLockUnlockedShown));
    EXPECT_NE(Director().GetTutorialState(), State::ShowingTreasureCavesCollectionLockTutorial);
}

}  // namespace
}  // namespace grix
