/*
 * Plays the crusade wheel on running menus and checks the effect that goes with each outcome, as
 * well as the icons of the play pass. The fixture prepares the content first, then the player and
 * the menus, and grants one spin. SpinAndClaim makes a whole spin and gathers effect names from
 * the records that editor mode leaves in the scene.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/EditorMode.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/crusade/screens/CrusadeWheelPopup.h"
#include "presentation/effects/EffectsPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

/// A player of a crusade with one spin to make, whose wheel's chances are set by each test, on a running client's
/// screen. The effects of a play are recorded as a developer would see them.
class CrusadeWheelPopupTest : public testing::Test {
protected:
    CrusadeWheelPopupTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        // The effect records that SpinAndClaim reads are meant for developers, so editor mode is
        // on before the menus exist.
        engine::EditorMode::SetEnabled(true);
        GameConfig& content = progression.Content();
        spin = &progression.Test().AddItem("crusade_spin", ItemType::Currency);
        ItemConfig& pass = progression.Test().AddItem("crusade_play_pass", ItemType::Currency);
        passVisuals.icon = LazySprite("ui/sprites/chevron.svg");
        pass.asset = &passVisuals;
        // The pass and its icon are in the content before the menus are made, because the wheel
        // takes its icons from there.
        content.standardItems.crusadePlayPass = &pass;
        config.crusadeProgressId = "crusade_epic";
        config.rarity = Rarity::Epic;
        config.spinItem = spin;
        config.tiers.emplace_back().sets.emplace_back().encounters.push_back(
            CrusadeEncounterConfig{.crusadeLevel = nullptr, .power = 100, .rarity = Rarity::Epic});
        content.crusades->crusades["crusade_epic"] = &config;
        menus = std::make_unique<TestMenus>(progression.Make());
        crusade = progression.Player().crusades.GetCrusade("crusade_epic", true);
        progression.Player().items.AddItem(spin, 1);
    }

    // Editor mode is global and would otherwise stay on for the tests that run after this one.
    ~CrusadeWheelPopupTest() override { engine::EditorMode::SetEnabled(false); }

    CrusadeWheelPopup& Wheel() { return Required(menus->Menus().GetCrusadeWheelPopup()); }

    /// Spins, and claims what the spin won once the wheel asks for the tap; the names of the effects played
    /// meanwhile, in their order. A developer's record of a play lasts a few seconds, so they are read as they come.
    std::vector<std::string> SpinAndClaim() {
        std::vector<std::string> played;
        // A record stays in the scene for several reads, so the nodes already counted are
        // remembered and each adds its name once.
        std::set<const Node*> seen;
        const auto read = [&played, &seen] {
            // The parent node may not exist as long as no effect has been recorded, which counts
            // as no records.
            const Node* records = Node::FindInScenes("EffectEvents");
            for (const Node* record : records != nullptr ? records->Children() : std::vector<Node*>{}) {
                const auto* data = record->GetComponent<EffectTriggeredData>();
                if (data != nullptr && seen.insert(record).second) {
                    played.push_back(data->name);
                }
            }
        };
        // Marks the records that are already there as seen, then drops their names. Without this,
        // a "Win" left over from one spin could be counted in the next, which expects none.
        read();
        played.clear();
        Wheel().Button_TapToSpin();
        // Forty steps of a quarter second give the wheel ten seconds to come to rest, with a read
        // after each step so that no short-lived record is missed.
        for (int step = 0; step < 40; ++step) {
            StepSeconds(0.25f);
            read();
        }
        Wheel().Button_TapToClaim();
        // Lets the claim play out before the caller goes on. The records are not read again, so
        // the list covers the spin up to the claim.
        StepSeconds(3);
        return played;
    }

    TestProgression progression;
    CrusadeConfig config;
    const ItemConfig* spin = nullptr;
    Item passVisuals;
    // Created in the constructor's body, once the content is complete. As a later member it is
    // also destroyed before the progression, config and pass visuals that it was built on.
    std::unique_ptr<TestMenus> menus;
    std::shared_ptr<CrusadeProgressionData> crusade;
};

TEST_F(CrusadeWheelPopupTest, AnOutcomeToClaimPlaysWinAndNothingWonPlaysLose) {
    const struct {
        std::vector<int> chances;
        CrusadeSpinReward reward;
        const char* effect;
    } cases[] = {
        // Chances by outcome: the tombstones always, or no outcome at all.
        {{0, 0, 0, 100}, CrusadeSpinReward::Tombstone, "Win"},
        {{}, CrusadeSpinReward::Nothing, "Lose"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        // The content takes a list of chance lists, and here it gets exactly one, which is empty
        // in the second case.
        progression.Content().crusades->spinChances = {c.chances};
        // Brings the player to exactly one spin whatever is left: with 1 in hand it adds 0, with 0
        // it adds 1.
        progression.Player().items.AddItem(spin, 1 - progression.Player().items.GetAmountOf(spin));
        Wheel().Show({}, crusade);
        StepSeconds(1);

        const std::vector<std::string> played = SpinAndClaim();

        // The outcome is settled first, since the effect counts below mean nothing if the wheel
        // landed elsewhere.
        ASSERT_EQ(Wheel().LastReward(), c.reward);
        // The right effect must play once and the opposite one not at all, so a spin that plays
        // both fails as well.
        EXPECT_EQ(std::ranges::count(played, std::string(c.effect)), 1);
        EXPECT_EQ(std::ranges::count(played, std::string(c.reward == CrusadeSpinReward::Nothing ? "Win" : "Lose")), 0);
        // Closes the wheel and lets it finish before the next case shows it again.
        Wheel().Button_Done();
        StepSeconds(1);
    }
}

TEST_F(CrusadeWheelPopupTest, BothPlayPassIconsShowThePlayPassItemsIcon) {
    // The wheel is fetched but not shown, so its icons must be set before any Show.
    CrusadeWheelPopup& wheel = Wheel();

    const engine::Sprite* icon = passVisuals.icon.Get();
    // Two icons without a sprite would equal a null one, so the expected sprite must have loaded.
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(wheel.playpassIcon1);
    // Sprites are compared by address: both icons must use the very object that the pass item's
    // visuals hold, not one that looks the same.
    EXPECT_EQ(wheel.playpassIcon1->sprite, icon);
    ASSERT_TRUE(wheel.playpassIcon2);
    EXPECT_EQ(wheel.playpassIcon2->GetSprite(), icon);
}

}  // namespace
}  // namespace grix
