/*
 * Opens the reward popup for a crusade that sells a refill, presses the refill button and answers
 * the question that follows. The popup must be inactive while the question is open and active
 * again after either answer. What the purchase itself does is not checked here.
 */
#include <memory>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/store/Product.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/crusade/screens/CrusadeRewardPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

// After a set, the popup's purchases each ask first; the question stands alone where the popup stood, which covered it
// until Continue, and the popup comes back with either answer.
TEST(CrusadeRewardPopup, APurchasesQuestionStandsWhereThePopupStoodAndThePopupComesBackWithEitherAnswer) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestProgression progression;
    Product& refill =
        progression.Test().AddProduct("crusade_hp_refill_test", {ItemAmountConfig(&progression.Test().gold, 100)});
    refill.InitModel(progression.Content());
    progression.Test().Bind();
    CrusadeConfig config;
    config.crusadeProgressId = "crusade_epic";
    config.rarity = Rarity::Epic;
    config.hpRefillProduct = progression.Content().GetProduct("crusade_hp_refill_test", true);
    // The smallest complete crusade: one tier with one set of one encounter.
    config.tiers.emplace_back().sets.emplace_back().encounters.push_back(
        CrusadeEncounterConfig{.crusadeLevel = nullptr, .power = 100, .rarity = Rarity::Epic});
    progression.Content().crusades->crusades["crusade_epic"] = &config;
    // The product and the crusade are in the content by now, so the player and the menus are built
    // with both in place.
    TestMenus menus(progression.Make());
    progression.Player().items.AddItem(&progression.Test().gold, 1000);
    const std::shared_ptr<CrusadeProgressionData> crusade =
        progression.Player().crusades.GetCrusade("crusade_epic", true);
    CrusadeRewardPopup& popup = Required(menus.Menus().GetCrusadeRewardPopup());
    popup.Show({}, crusade);
    // Gives the popup time to open before it is checked.
    StepSeconds(1);
    // The popup has to be up first, or finding it inactive later would say nothing about the
    // question having replaced it.
    ASSERT_TRUE(popup.GetNode().IsActive());

    // Cancel comes first, and the same popup is then used for ok. The second round therefore also
    // shows that the popup still works after it came back once.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "ok" : "cancel");
        popup.Button_HpRefill();
        // Looked up again in each round, after the button has asked for it.
        MessagePopup& question = Required(menus.Menus().GetMessagePopup(false));
        ASSERT_TRUE(question.IsOpen());
        EXPECT_FALSE(popup.GetNode().IsActive()) << "the set's popup over the question";
        if (ok) {
            question.OnOk();
        } else {
            question.OnCancel();
        }
        // The popup returns over some frames and not within the answer's own call, so time passes
        // before the check.
        StepSeconds(0.5f);
        EXPECT_TRUE(popup.GetNode().IsActive());
    }
}

}  // namespace
}  // namespace grix
