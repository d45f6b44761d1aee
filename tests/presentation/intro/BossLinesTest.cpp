/*
 * Compares, for the campaign levels whose intro raises a boss, the face on the raised figure with
 * the portrait shown beside the boss's lines. The levels are found by listing the assets, so a new
 * one under the same path prefix is covered without a change here. From a level the path leads
 * through its dialogs to their tutorials, from a tutorial's modals to the speaking character, and
 * from there through the menu setup to the portrait's blueprint.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/definitions/IntroSetup.h"
#include "battle/definitions/levels/Level.h"
#include "content/LogicTypes.h"
#include "content/tutorials/MetaTutorial.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/assets/Assets.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

// A campaign boss speaks its intro's and its farewell's lines from a portrait of the face that its intro raises over
// the enemy's board, as the player meets it, not from another boss's: the fourth world's wight lord spoke as the
// kraken and the fifth's frost king as a hammer.
TEST(BossLines, EachBossOfTheCampaignSpeaksWithTheFaceThatItsIntroRaises) {
    GrixAssets::InitHeadless();
    RegisterLogicTypes();
    const MenuSetup& menuSetup = Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json"));
    int checked = 0;
    for (const std::string& path : engine::Assets::List(".json")) {
        if (!path.starts_with("content/levels/world")) {
            continue;
        }
        const Level* level = engine::Assets::Load<Level>(path);
        if (level == nullptr || level->bossIntroSpawnUnits.empty()) {
            continue;
        }
        // Adds the level's path to the failures below, whose own messages name at most the modal.
        SCOPED_TRACE(path);
        // The first spawned unit is taken as the boss; further units of the intro are not looked
        // at.
        Node* figure =
            RenderUtil::InstantiateBlueprint(level->bossIntroSpawnUnits.front().unitToSpawnBlueprint, "ingame");
        ASSERT_NE(figure, nullptr);
        const auto* face = Required(figure->FindDescendant("Face")).GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(face, nullptr);
        ASSERT_NE(face->sprite, nullptr);
        // Holds pointers into the level's own lists, which stay valid because the level is not
        // changed here.
        std::vector<const IntroSetup::Dialog*> spoken;
        for (const auto* dialogs : {&level->bossIntroStartDialogs, &level->bossOutroDialogs}) {
            for (const IntroSetup::Dialog& dialog : *dialogs) {
                spoken.push_back(&dialog);
            }
        }
        int lines = 0;
        for (const IntroSetup::Dialog* dialog : spoken) {
            const MetaTutorial& tutorial = Required(dialog->metaTutorial.Get());
            for (const MetaTutorial::Modal& modal : tutorial.modals) {
                const Dialog::Character speaker = modal.dialog.talkingCharacter;
                if (speaker == Dialog::Character::None || speaker == Dialog::Character::Rizaredi) {
                    continue;  // the guide, who speaks of the boss
                }
                // Counts lines that are not the guide's, so that a level whose dialogs are all
                // skipped fails below instead of passing unchecked.
                ++lines;
                const TalkingCreature& creature = Required(menuSetup.GetTalkingCreature(speaker));
                Node* portrait = RenderUtil::InstantiateBlueprint(creature.blueprintReference, "ingame");
                ASSERT_NE(portrait, nullptr) << modal.name;
                const auto* image = portrait->GetComponent<engine::UiImage>();
                ASSERT_NE(image, nullptr) << modal.name;
                EXPECT_EQ(image->GetSprite(), face->sprite)
                    << modal.name << " is spoken by " << EnumName(speaker) << ", whose portrait is another face";
                portrait->DestroyNow();
            }
        }
        EXPECT_GT(lines, 0) << "the boss speaks";
        figure->DestroyNow();
        ++checked;
    }
    // Guards against a pass with nothing compared, for example after the level files have moved
    // away from the prefix above.
    EXPECT_GE(checked, 5) << "every world's boss";
}

}  // namespace
}  // namespace grix
