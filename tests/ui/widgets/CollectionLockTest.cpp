/*
 * Checks the locks that ask a player for certain creatures, from the lock built by UIUtils to the
 * two elements that wrap locked content. The fixture gives the player one rare red creature, and
 * each test chooses a requirement that this creature meets or fails. The requirement decides
 * whether unlocking is offered and which text appears, while a completed FtueStep records that the
 * lock was opened. A frame is usually stepped between setup and the checks on the widgets.
 */
#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/world/CollectionLockConfig.h"
#include "content/world/LockConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/locks/CollectionLock.h"
#include "ui/widgets/locks/CollectionLockedElement.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/utils/UIUtilsLocks.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// A player who owns a rare red creature, and a lock root on a stage.
class CollectionLockTest : public testing::Test {
protected:
    // Both units become player units of the content, but only red is given to the player. Green
    // thus stands for a colour the player lacks. The content is filled before Bind, and the
    // creature is owned before Make builds the user progression.
    CollectionLockTest() {
        // The pointer is kept while another unit is added, so it relies on AddUnit not moving
        // earlier units.
        red = &progression.Test().AddUnit("unit_red", UnitElement::RED, Rarity::Rare);
        UnitTypeConfig& green = progression.Test().AddUnit("unit_green", UnitElement::GREEN, Rarity::Rare);
        for (UnitTypeConfig* unit : {red, &green}) {
            unit->player = true;
            progression.Content().playerUnits.push_back(unit);
        }
        progression.Test().Bind();
        progression.Player().units.AddUnit(red, false, false);
        userProgression = &progression.Make();
        root = &stage.ShowXml(R"(<Rect name="LockRoot" size="300 200"/>)");
    }

    /// Loaded after the test's own templates: adding a template forgets the templates loaded before it.
    static const MenuSetup& Menus() { return Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json")); }

    /// A requirement that every collection meets, or one that the player's cannot: a unit filter that matches no
    /// creature, of which one is needed.
    static LineupFiltersConfig Requirement(bool met) {
        // With no filters at all there is nothing to fail, which is how the met case is made.
        LineupFiltersConfig filters;
        if (!met) {
            LineupFilterConfig& filter = filters.lineupFilters.emplace_back();
            filter.min = 1;
            filter.unitFilters.emplace().filters.emplace_back();
        }
        return filters;
    }

    /// A requirement of `met` filters that any owned creature meets and `unmet` that none does.
    static LineupFiltersConfig Requirement(int met, int unmet) {
        LineupFiltersConfig filters;
        for (int i = 0; i < met + unmet; ++i) {
            LineupFilterConfig& filter = filters.lineupFilters.emplace_back();
            filter.min = 1;
            UnitFiltersConfig& unitFilters = filter.unitFilters.emplace();
            // The first `met` filters keep an empty list, which accepts any creature; later ones
            // get a blank entry, which matches none. Requirement(3, 1) therefore gives three
            // filters that pass and one that fails.
            if (i >= met) {
                unitFilters.filters.emplace_back();
            }
        }
        return filters;
    }

    // Combines both kinds of requirement: the simple one supplies the rarity and wording, the full
    // one is counted and decides whether the lock can be opened.
    static LockConfig Lock(Rarity rarity, LineupFiltersConfig requirement) {
        LockConfig lock;
        lock.simpleCollectionRequirements = CollectionLockConfig{.rarity = rarity, .all = true};
        lock.collectionRequirements = std::move(requirement);
        return lock;
    }

    bool Completed(FtueStep step) const { return userProgression->ftueProgression->IsStepCompleted(step); }

    TestProgression progression;
    // Set by the constructor from progression.Make().
    UserProgression* userProgression = nullptr;
    UnitTypeConfig* red = nullptr;
    UiStage stage;
    Node* root = nullptr;
};

TEST_F(CollectionLockTest, ALockWithIdZeroIsNeverShown) {
    const CollectionLockConfig simple{.rarity = Rarity::Rare, .all = true};
    const LineupFiltersConfig full = Requirement(true);
    CollectionLock* lock = nullptr;
    // Starts as the opposite of the expected result, so the check shows that the call writes it.
    bool canBeUnlocked = true;

    // The step None is the zero id. It hides the root and creates no lock even though the
    // requirement is met.
    EXPECT_FALSE(UIUtils::SetupCollectionLock(true, &simple, &full, FtueStep::None, {}, *root, *userProgression,
                                              progression.Content(), Menus(), lock, canBeUnlocked));
    EXPECT_FALSE(root->IsActive());
    EXPECT_EQ(lock, nullptr);
    EXPECT_FALSE(canBeUnlocked);
}

TEST_F(CollectionLockTest, AMetRequirementShowsTheUnlockButtonAndTheHighlightTheFirstTime) {
    const CollectionLockConfig simple{.rarity = Rarity::Rare, .all = true};
    const LineupFiltersConfig full = Requirement(true);
    CollectionLock* lock = nullptr;
    bool canBeUnlocked = false;
    int unlocks = 0;

    ASSERT_TRUE(UIUtils::SetupCollectionLock(
        false, &simple, &full, FtueStep::PreGameCollectionLockShown, [&] { ++unlocks; }, *root, *userProgression,
        progression.Content(), Menus(), lock, canBeUnlocked));
    Step();

    EXPECT_TRUE(root->IsActive());
    EXPECT_TRUE(canBeUnlocked);
    ASSERT_NE(lock, nullptr);
    // The red creature fills the red slot only.
    EXPECT_TRUE(lock->redSlot->IsActive());
    EXPECT_FALSE(lock->greenSlot->IsActive());
    auto* section = lock->unlockableGroup->Get<CollectionLockUnlockSection>();
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->canUnlockGroup->IsActive());
    EXPECT_FALSE(section->cantUnlockGroup->IsActive());
    EXPECT_TRUE(section->tutorialHighilght->IsActive());

    // The section calls back at once, with no step of time, unlike the locked element further
    // down.
    section->OnUnlockButton();
    EXPECT_EQ(unlocks, 1);
}

TEST_F(CollectionLockTest, AnUnmetRequirementNamesWhatIsMissing) {
    const CollectionLockConfig simple{.rarity = Rarity::Epic, .all = false};
    const LineupFiltersConfig full = Requirement(false);
    CollectionLock* lock = nullptr;
    bool canBeUnlocked = true;

    ASSERT_TRUE(UIUtils::SetupCollectionLock(true, &simple, &full, FtueStep::PreGameCollectionLockShown, {}, *root,
                                             *userProgression, progression.Content(), Menus(), lock, canBeUnlocked));
    Step();

    EXPECT_FALSE(canBeUnlocked);
    ASSERT_NE(lock, nullptr);
    // The slot stays empty because the player's creature is rare and the lock asks for epic.
    EXPECT_FALSE(lock->anySlot->IsActive());
    auto* section = lock->unlockableGroup->Get<CollectionLockUnlockSection>();
    EXPECT_FALSE(section->canUnlockGroup->IsActive());
    // With all = false the text asks for one creature; with all = true the same rarity reads "of
    // each colour".
    EXPECT_EQ(section->cantUnlockText->Text(), "Own an epic creature");
    EXPECT_FALSE(section->tutorialHighilght->IsActive());
}

TEST_F(CollectionLockTest, ALiveEventTakesItsSimpleRequirementOnlyBesideTheFullOne) {
    LiveEventProgressionData event;
    bool canBeUnlocked = false;
    // An event without a lock config has nothing to show. Adding only the simple requirement still
    // gives false; the third call, with both set, succeeds.
    EXPECT_FALSE(UIUtils::SetupCollectionLock(false, &event, FtueStep::PreGameCollectionLockShown, {}, *root,
                                              *userProgression, progression.Content(), Menus(), canBeUnlocked));

    event.availabilityLockConfig.emplace().simpleCollectionRequirements = CollectionLockConfig{.rarity = Rarity::Rare};
    EXPECT_FALSE(UIUtils::SetupCollectionLock(false, &event, FtueStep::PreGameCollectionLockShown, {}, *root,
                                              *userProgression, progression.Content(), Menus(), canBeUnlocked));

    event.availabilityLockConfig->collectionRequirements = Requirement(true);
    EXPECT_TRUE(UIUtils::SetupCollectionLock(false, &event, FtueStep::PreGameCollectionLockShown, {}, *root,
                                             *userProgression, progression.Content(), Menus(), canBeUnlocked));
    EXPECT_TRUE(canBeUnlocked);
    // Three calls on the same root leave one lock under it.
    EXPECT_EQ(root->ChildCount(), 1);
}

TEST_F(CollectionLockTest, TheSimpleLockCannotBeOpenedFromItself) {
    const CollectionLockConfig simple{.rarity = Rarity::Rare, .all = false};
    CollectionLock* lock = nullptr;

    ASSERT_TRUE(UIUtils::SetupCollectionLockSimple(&simple, FtueStep::PreGameCollectionLockShown, {}, *root,
                                                   *userProgression, Menus(), lock));
    Step();

    ASSERT_NE(lock, nullptr);
    // Any rare creature fills this single slot, so the red one is enough, yet the unlock group
    // below stays off.
    EXPECT_TRUE(lock->anySlot->IsActive());
    EXPECT_FALSE(lock->unlockableGroup->Get<CollectionLockUnlockSection>()->canUnlockGroup->IsActive());
    EXPECT_EQ(CollectionLock::GetLockTerm({.rarity = Rarity::Common, .all = true}), "");
    EXPECT_EQ(CollectionLock::GetLockTerm({.rarity = Rarity::Mythical, .all = true}),
              "ui/rarity_lock_requirement_each_color_mythical");
}

TEST_F(CollectionLockTest, ALockedElementCountsTheMetRequirementsAndNamesWhatIsMissing) {
    // Three of the four filters are met, which gives the "3/4" below, and one failure is enough to
    // keep the button off.
    const LockConfig lock = Lock(Rarity::Epic, Requirement(3, 1));
    auto& element =
        Required(stage.Show("ui/widgets/collection_locked_element.xml").GetComponent<CollectionLockedElement>());
    element.Setup(lock, FtueStep::PreGameCollectionLockShown, *userProgression, progression.Content(), Menus(), {});
    Step();

    EXPECT_TRUE(element.IsLocked());
    EXPECT_TRUE(element.lockedContent->IsActive());
    EXPECT_FALSE(element.unlockedContent->IsActive());
    EXPECT_EQ(element.gemsCollectedText->Text(), "3/4");
    EXPECT_EQ(element.unlockText->Text(), "Own an epic creature of each colour");
    EXPECT_TRUE(element.notUnlockableFade->IsActive());
    EXPECT_FALSE(element.unlockButtonBlueprint->GetButton()->button->IsInteractable());
    for (const Ref<Node>& node : element.hideWhenLockedAndNotUnlockable) {
        EXPECT_FALSE(node->IsActive());
    }
    // Both flags start with the wrong value, so the call has to set each of them.
    bool locked = false;
    bool unlockable = true;
    element.GetCollectionLockState(locked, unlockable);
    EXPECT_TRUE(locked);
    EXPECT_FALSE(unlockable);
}

// A lock that asks for no creatures, as a mode's lock of a hero level alone, is opened by its Unlock and shows no
// count of creatures, where it read "0/0".
TEST_F(CollectionLockTest, ALockedElementThatAsksForNoCreaturesShowsNoCount) {
    // Neither a simple nor a full requirement is set, so there is no rarity to show either and its
    // icon is hidden as well.
    const LockConfig lock{.minHeroLevel = 1};
    auto& element =
        Required(stage.Show("ui/widgets/collection_locked_element.xml").GetComponent<CollectionLockedElement>());
    // The crusade's lane says itself that it is locked until its step is done.
    element.Setup(lock, FtueStep::PreGameCollectionLockShown, *userProgression, progression.Content(), Menus(), false,
                  {});
    Step();

    EXPECT_TRUE(element.IsLocked());
    EXPECT_EQ(element.unlockText->Text(), "Available now");
    EXPECT_TRUE(element.unlockButtonBlueprint->GetButton()->button->IsInteractable());
    EXPECT_FALSE(element.gemsCollectedText->GetNode().IsActive());
    EXPECT_FALSE(element.rarityIcon->GetNode().IsActive());
}

TEST_F(CollectionLockTest, UnlockingALockedElementRecordsItAtOnceAndOpensTheContentASecondLater) {
    // Both filters accept the red creature, so the element offers its unlock button from the
    // start.
    const LockConfig lock = Lock(Rarity::Rare, Requirement(2, 0));
    auto& element =
        Required(stage.Show("ui/widgets/collection_locked_element.xml").GetComponent<CollectionLockedElement>());
    int unlocks = 0;
    element.Setup(lock, FtueStep::PreGameCollectionLockShown, *userProgression, progression.Content(), Menus(),
                  [&] { ++unlocks; });
    Step();
    TextButton& button = Required(element.unlockButtonBlueprint->GetButton());
    ASSERT_TRUE(button.button->IsInteractable());
    EXPECT_EQ(element.unlockText->Text(), "Available now");
    EXPECT_FALSE(element.notUnlockableFade->IsActive());
    EXPECT_FALSE(element.IsUnlockableLockUnlocked());

    // The click records the step and disables the button immediately, but the callback waits. A
    // second press during the wait is thereby ruled out.
    button.button->onClick();

    EXPECT_TRUE(Completed(FtueStep::PreGameCollectionLockShown));
    EXPECT_TRUE(element.IsUnlockableLockUnlocked());
    EXPECT_FALSE(button.button->IsInteractable());
    EXPECT_EQ(unlocks, 0);
    // 1.2 seconds pass the delay of one second with some margin; only then does the content
    // replace the lock.
    engine::FrameLoop::StepSeconds(1.2f);
    EXPECT_EQ(unlocks, 1);
    EXPECT_FALSE(element.IsLocked());
    EXPECT_TRUE(element.unlockedContent->IsActive());
    EXPECT_FALSE(element.lockedContent->IsActive());
}

TEST_F(CollectionLockTest, ALockedElementWithIdZeroOrAnOpenLockShowsItsContent) {
    // The single filter cannot be met, so the content below is shown because of the id or the
    // caller's word and not because the requirement passed.
    const LockConfig lock = Lock(Rarity::Rare, Requirement(0, 1));
    auto& element =
        Required(stage.Show("ui/widgets/collection_locked_element.xml").GetComponent<CollectionLockedElement>());
    element.Setup(lock, FtueStep::None, *userProgression, progression.Content(), Menus(), {});
    Step();
    EXPECT_FALSE(element.IsLocked());
    EXPECT_FALSE(element.collectionLockRoot->IsActive());
    EXPECT_TRUE(element.unlockedContent->IsActive());

    // The caller's word counts in the second form, whatever the record says.
    element.Setup(lock, FtueStep::PreGameCollectionLockShown, *userProgression, progression.Content(), Menus(), true,
                  {});
    EXPECT_FALSE(element.IsLocked());
    EXPECT_TRUE(element.unlockedContent->IsActive());
}

TEST_F(CollectionLockTest, TheElementWithoutButtonCountsAndUnlocksThroughItsLock) {
    // One filter passes and two fail, hence "1/3".
    const LockConfig lock = Lock(Rarity::Epic, Requirement(1, 2));
    auto& element = Required(
        stage.Show("ui/widgets/collection_locked_simple.xml").GetComponent<CollectionLockedElementWithoutButton>());
    int unlocks = 0;
    element.Setup(lock, FtueStep::PreGameCollectionLockShown, *userProgression, Menus(), [&] { ++unlocks; });
    Step();

    EXPECT_EQ(element.gemsCollectedText->Text(), "1/3");
    ASSERT_TRUE(element.collectionLockRoot->IsActive());
    // This element has no button of its own, so the test looks for the lock created under its root
    // and presses that.
    auto* padlock = element.collectionLockRoot->GetComponentInChildren<CollectionLock>();
    ASSERT_NE(padlock, nullptr);

    padlock->OnUnlockButton();
    EXPECT_TRUE(Completed(FtueStep::PreGameCollectionLockShown));
    // As with the other element, the step is recorded at once and the callback follows after the
    // delay.
    engine::FrameLoop::StepSeconds(1.2f);
    EXPECT_EQ(unlocks, 1);
}

}  // namespace
}  // namespace grix
