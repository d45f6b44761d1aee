#include <string>

#include <gtest/gtest.h>

#include "content/LogicTypes.h"
#include "content/tutorials/MetaTutorials.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "engine/assets/LazyAsset.h"
#include "support/ProjectFolders.h"

namespace grix {
namespace {

struct DesignedLesson {
    LazyAsset<MetaTutorial> MetaTutorials::* tutorial;
    const char* name;
    const char* anchor;  // the named anchor that its first highlight stands on, or empty
    bool closable;
};

// The lessons of the pre-game hero spells and of the hero's gear level are designed: each has its text, the
// pre-game ones point at their spell button, and those that end with their close have a close button.
TEST(DesignedHeroLessons, HaveTheirTextsAndPointAtTheirButtons) {
    RegisterLogicTypes();
    Localization::Load(ProjectFolders::Source() / "assets/localization");
    const LazyAsset<MetaTutorials> all("content/tutorials/meta_tutorials.json");
    const MetaTutorials& tutorials = *all.Get();
    const DesignedLesson lessons[] = {
        {&MetaTutorials::heroSpells_FirstMoonSpellOnPreGameTutorial, "moon spell", "pre-game-moon-spell", true},
        {&MetaTutorials::heroSpells_CraftOnPreGameTutorial, "craft spell", "pre-game-sun-spell", false},
        {&MetaTutorials::heroGearGearLevelTutorial, "gear level", "", true},
    };
    for (const DesignedLesson& lesson : lessons) {
        SCOPED_TRACE(lesson.name);
        const MetaTutorial* tutorial = (tutorials.*lesson.tutorial).Get();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_EQ(tutorial->modals.size(), 1u);
        const Dialog& dialog = tutorial->modals.front().dialog;
        ASSERT_FALSE(dialog.parts.empty());
        for (const DialogPart& part : dialog.parts) {
            EXPECT_TRUE(LocalizationUtil::HasTerm(part.text)) << part.text;
        }
        EXPECT_EQ(dialog.closeButton, lesson.closable);
        if (*lesson.anchor != '\0') {
            ASSERT_FALSE(dialog.highlights.empty());
            EXPECT_EQ(dialog.highlights.front().anchorToObject, lesson.anchor);
        } else {
            EXPECT_TRUE(dialog.highlights.empty());
        }
    }
}

}  // namespace
}  // namespace grix
