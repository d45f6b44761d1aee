#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/world/CollectionLockConfig.h"
#include "content/world/LockConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/locks/CollectionLock.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/utils/UIUtilsLocks.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// A player who owns a rare red creature, and a lock root on a stage.
class CollectionLockTest : public testing::Test {
protected:
    CollectionLockTest() {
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
        LineupFiltersConfig filters;
        if (!met) {
            LineupFilterConfig& filter = filters.lineupFilters.emplace_back();
            filter.min = 1;
            filter.unitFilters.emplace().filters.emplace_back();
        }
        return filters;
    }

    TestProgression progression;
    UserProgression* userProgression = nullptr;
    UnitTypeConfig* red = nullptr;
    UiStage stage;
    Node* root = nullptr;
};

TEST_F(CollectionLockTest, ALockWithIdZeroIsNeverShown) {
    const CollectionLockConfig simple{.rarity = Rarity::Rare, .all = true};
    const LineupFiltersConfig full = Requirement(true);
    CollectionLock* lock = nullptr;
    bool canBeUnlocked = true;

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
    EXPECT_FALSE(lock->anySlot->IsActive());
    auto* section = lock->unlockableGroup->Get<CollectionLockUnlockSection>();
    EXPECT_FALSE(section->canUnlockGroup->IsActive());
    EXPECT_EQ(section->cantUnlockText->Text(), "Own an epic creature");
    EXPECT_FALSE(section->tutorialHighilght->IsActive());
}

TEST_F(CollectionLockTest, ALiveEventTakesItsSimpleRequirementOnlyBesideTheFullOne) {
    LiveEventProgressionData event;
    bool canBeUnlocked = false;
    EXPECT_FALSE(UIUtils::SetupCollectionLock(false, &event, FtueStep::PreGameCollectionLockShown, {}, *root,
                                              *userProgression, progression.Content(), Menus(), canBeUnlocked));

    event.availabilityLockConfig.emplace().simpleCollectionRequirements = CollectionLockConfig{.rarity = Rarity::Rare};
    EXPECT_FALSE(UIUtils::SetupCollectionLock(false, &event, FtueStep::PreGameCollectionLockShown, {}, *root,
                                              *userProgression, progression.Content(), Menus(), canBeUnlocked));

    event.availabilityLockConfig->collectionRequirements = Requirement(true);
    EXPECT_TRUE(UIUtils::SetupCollectionLock(false, &event, FtueStep::PreGameCollectionLockShown, {}, *root,
                                             *userProgression, progression.Content(), Menus(), canBeUnlocked));
    EXPECT_TRUE(canBeUnlocked);
    EXPECT_EQ(root->ChildCount(), 1);
}

TEST_F(CollectionLockTest, TheSimpleLockCannotBeOpenedFromItself) {
    const CollectionLockConfig simple{.rarity = Rarity::Rare, .all = false};
    CollectionLock* lock = nullptr;

    ASSERT_TRUE(UIUtils::SetupCollectionLockSimple(&simple, FtueStep::PreGameCollectionLockShown, {}, *root,
                                                   *userProgression, Menus(), lock));
    Step();

    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->anySlot->IsActive());
    EXPECT_FALSE(lock->unlockableGroup->Get<CollectionLockUnlockSection>()->canUnlockGroup->IsActive());
    EXPECT_EQ(CollectionLock::GetLockTerm({.rarity = Rarity::Common, .all = true}), "");
    EXPECT_EQ(CollectionLock::GetLockTerm({.rarity = Rarity::Mythical, .all = true}),
              "ui/rarity_lock_requirement_each_color_mythical");
}

}  // namespace
}  // namespace grix
