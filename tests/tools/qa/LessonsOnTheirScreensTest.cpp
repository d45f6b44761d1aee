#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/popups/SimplePopups.h"

namespace grix {
namespace {

using State = WorldFtueTutorialManager::TutorialState;

// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 30;

/// A lesson of the content, what a new player has when the director starts it, and the lessons that the player's taps
/// pass through on the real screens, in order.
struct LessonCase {
    const char* name;
    std::function<void(ScreenSampleContext&)> start;
    std::vector<std::string> passed;
};

/// Twice what a recipe asks for, on the device and on the back end.
void GiveFor(ScreenSampleContext& context, const Recipe* recipe) {
    for (const ItemAmountConfig& component : Required(recipe).components) {
        SampleData::GiveAtLeast(context, component.item, component.amount * 2);
    }
}

const ItemConfig* FirstNewGear(const GameConfig& content) {
    const std::string designed =
        content.equipmentConfig != nullptr ? content.equipmentConfig->defaultDesignedSetId : "default";
    for (const ItemConfig* item : content.GetItemsOfType(ItemType::Equipment)) {
        if (item->equipment && item->equipment->set != nullptr && item->equipment->set->id != "default" &&
            item->equipment->set->id != designed) {
            return item;
        }
    }
    return nullptr;
}

const ItemConfig* FirstIdolMold(const GameConfig& content) {
    for (const ItemConfig* item : content.GetItemsOfType(ItemType::IdolMold)) {
        if (item->mold && item->mold->idol != nullptr && item->mold->idol->craftRecipe != nullptr) {
            return item;
        }
    }
    return nullptr;
}

const LessonCase kLessons[] = {
    // A first piece of gear: the top bar's hero, then its slot on the hero profile and the piece in the picker.
    {"hero gear",
     [](ScreenSampleContext& context) {
         SampleData::GiveAtLeast(context, &Required(FirstNewGear(context.content)), 1);
     },
     {"ShowingHeroGearFirstItemTutorial_ToHeroProfileMenu", "ShowingHeroGearFirstItemTutorial_ToEquipMenu",
      "ShowingHeroGearFirstItemTutorial_SelectItem", "ShowingHeroGearFirstItemTutorial_EquipItem"}},
    // A mold and its materials: the bottom bar's team, then the idols; the list of game modes, where the shell opens,
    // first shows its own introduction.
    {"idol crafting",
     [](ScreenSampleContext& context) {
         const ItemConfig& mold = Required(FirstIdolMold(context.content));
         SampleData::GiveAtLeast(context, &mold, 1);
         GiveFor(context, mold.mold->idol->craftRecipe);
     },
     {"ShowingGmsIntroInGms", "ShowingCanCraftIdolGoToCollectionTutorial", "ShowingCanCraftIdolGoToIdolsTutorial"}},
};

/// Plays the lessons that the director shows as a player does: each step by a tap on its close, or in its light on
/// what it lights. Gives the lessons passed, in order, until nothing shows or a step has closed and waits for the
/// player's own tap. A step whose element its screen lacks, or that its tap does not end, fails.
std::vector<std::string> PassByTaps(WorldMenu& shell) {
    std::vector<std::string> passed;
    for (int tap = 0; tap < 16; ++tap) {
        // The shell makes its director anew each time it shows.
        const auto showing = [&shell] {
            const WorldFtueTutorialManager* director = shell.GetWorldFtueTutorialManager();
            const BasicPopupContainer* lesson = director != nullptr ? director->GetCurrentTutorial() : nullptr;
            return lesson != nullptr && director->IsShowingTutorial() && lesson->IsOpen();
        };
        if (!QaClient::StepUntil(showing, tap == 0 ? kPatience : 8)) {
            break;
        }
        QaClient::StepSeconds(1.5f);
        if (!showing()) {
            continue;
        }
        const WorldFtueTutorialManager& director = Required(shell.GetWorldFtueTutorialManager());
        const BasicPopupContainer* lesson = director.GetCurrentTutorial();
        const State state = director.GetTutorialState();
        if (passed.empty() || passed.back() != EnumName(state)) {
            passed.emplace_back(EnumName(state));
        }
        const int step = lesson->GetCurrentTutorialModalId();
        const std::string where = std::string(EnumName(state)) + " step " + std::to_string(step);
        EXPECT_FALSE(lesson->IsMissingAnchor()) << where << ": its element is not on the screen";
        const MetaTutorial::Modal& modal = Required(lesson->GetCurrentModal());
        const TutorialPopup& popup = Required(lesson->GetTutorialPopup());
        const Node* target = nullptr;
        if (modal.dialog.closeButton) {
            target = popup.Popups().empty() ? nullptr : &popup.Popups().back()->closeButton->GetNode();
        } else {
            target = lesson->GetScreen()->GetNode().FindDescendant("Hole1");
        }
        const std::optional<Vector2> point =
            target != nullptr && target->IsActiveInHierarchy() ? ScreenTour::ScreenPointOf(*target) : std::nullopt;
        if (!point) {
            ADD_FAILURE() << where << ": neither a close nor a light on the screen to tap";
            break;
        }
        ScreenTour::Tap(*point);
        const bool ended = QaClient::StepUntil(
            [&] {
                return director.GetCurrentTutorial() != lesson || !lesson->IsOpen() ||
                       lesson->GetCurrentTutorialModalId() != step || director.GetTutorialState() != state;
            },
            kPatience);
        if (!ended) {
            ADD_FAILURE() << where << ": the tap did not end it";
            break;
        }
    }
    return passed;
}

class LessonOnItsScreen : public testing::TestWithParam<LessonCase> {};

// Each lesson of the table starts on the map in the state in which the game starts it, and a player passes it by taps
// on what its steps light and on their closes, from screen to screen.
TEST_P(LessonOnItsScreen, IsPassedByTheTapsOfAPlayer) {
    TestGrixServer backEnd;
    std::vector<std::string> passed;
    bool started = false;
    {
        QaClient client({.server = backEnd.Url()});
        if (client.Start()) {
            started = true;
            ScreenSampleContext context = client.Context();
            SampleData::PastTheFirstLessons(context);
            SampleData::PastTheFreeChestLessons(context);
            GetParam().start(context);
            WorldMenu& shell = Required(client.Menus().WorldMenu());
            SampleData::ShowTheShellOnPlay(context);
            passed = PassByTaps(shell);
        }
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(passed, GetParam().passed);
}

INSTANTIATE_TEST_SUITE_P(TheContentsLessons, LessonOnItsScreen, testing::ValuesIn(kLessons),
                         [](const testing::TestParamInfo<LessonCase>& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace grix
