/*
 * Feeds rows of locked and openable flags to one CollectionLockTutorialUtility and checks which
 * element it remembers as the lock to explain, and whether that lock can be opened.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "features/ftue/screens/CollectionLockTutorialUtility.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

struct Entry {
    bool locked;
    bool openable;
};

TEST(CollectionLockTutorialUtilityTest, RecordsTheLastOpenableLockElseTheLastLock) {
    UiStage stage;
    Node& root = stage.ShowXml(R"(<Rect><Rect name="A"/><Rect name="B"/><Rect name="C"/></Rect>)");
    RectTransform* rects[] = {&root.Find("A")->GetRect(), &root.Find("B")->GetRect(), &root.Find("C")->GetRect()};
    struct Case {
        std::vector<Entry> entries;
        // An index into entries and into rects alike, so 1 means the element named B.
        int recorded;  // -1 for none
        bool unlockable;
    };
    // In the third row the openable lock at 1 is kept although a plain lock follows it. In the
    // fourth, entry 0 is openable but not locked, so it does not count.
    const std::vector<Case> cases = {
        {{{true, true}, {true, false}}, 0, true},
        {{{true, false}, {true, false}}, 1, false},
        {{{true, false}, {true, true}, {true, false}}, 1, true},
        {{{false, true}, {true, false}, {false, false}}, 1, false},
        {{{false, false}, {false, true}}, -1, false},
    };
    CollectionLockTutorialUtility utility;
    for (const Case& test : cases) {
        // The utility is shared by all rows, so without this a lock from the row before would
        // still be recorded.
        utility.Reset();
        for (size_t index = 0; index < test.entries.size(); ++index) {
            // The callback answers true for index 1 alone, so IsUnlocked() shows that the callback
            // kept belongs to the recorded element.
            utility.Update(test.entries[index].locked, test.entries[index].openable, rects[index],
                           [index] { return index == 1; });
        }
        EXPECT_EQ(utility.HasLock(), test.recorded >= 0);
        EXPECT_EQ(utility.HasUnlockableLock(), test.unlockable);
        if (test.recorded >= 0) {
            EXPECT_EQ(utility.ElementWithLock(), rects[test.recorded]);
            EXPECT_EQ(utility.IsUnlocked(), test.recorded == 1);
        } else {
            EXPECT_EQ(utility.ElementWithLock(), nullptr);
        }
    }
}

}  // namespace
}  // namespace grix
