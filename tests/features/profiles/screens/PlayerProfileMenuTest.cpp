/*
 * Checks the player profile menu against a scripted back end: what it shows for another player,
 * what the own profile offers, and how it opens and closes among the other menus. The fixture
 * loads sample content, logs a client in and builds the menus over it. A test usually sets the
 * reply to "GET_PLAYER_INFO", calls Show, waits until the menu holds a profile and then reads its
 * labels. Later tests use the own profile and reach the edit popup through its buttons, by real
 * taps and keys where input itself is the point.
 */
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/world/LocationConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "features/guild/screens/GuildInfoSlideUp.h"
#include "features/profiles/screens/EditProfilePopup.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/pvp/screens/PvpDuelMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/units/screens/UnitCard.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// A logged-in client over a back end that answers every profile request with one player's record.
class PlayerProfileMenuTest : public testing::Test {
protected:
    // The steps depend on each other: the content is loaded before the player is made from it, and
    // the login has finished before the menus receive the game services.
    PlayerProfileMenuTest() {
        SampleContent::Load(progression.Content());
        // The creatures' cards and power read their looks.
        looks = &BindToSampleLooks(progression.Content());
        made = &progression.Make();
        progression.services.client.Api().AppStart();
        // Runs the services until the login has given the user an id, which is how the fixture
        // knows that it is done.
        progression.services.Run([this] { return !progression.services.services->GetLoginUser().userId.empty(); });
        menus = std::make_unique<TestMenus>(
            *made, MenuRootServices{.universe = looks, .gameServices = progression.services.services.get()},
            &progression.Test().settings);
        menu = menus->Menus().GetPlayerProfileMenu();
    }

    // Sets one reply for the event, whoever is asked about. Doubled braces are literal ones for
    // the formatter. The name goes into the JSON as it is, so a quote or a backslash in it would
    // break the record.
    void AnswerProfiles(const std::string& name, const std::string& lastLocation) {
        progression.services.backEnd.SetPlayerEventResponse(
            "GET_PLAYER_INFO", fmt::format(R"({{"heroInfo":{{"level":17,"displayName":"{}","avatar":"avatar_owl",)"
                                           R"("progressInfo":{{"lastCompletedLocation":"{}","pvpRating":1450}}}},)"
                                           R"("guildInfo":{{"name":"Night Owls","icon":""}}}})",
                                           name, lastLocation));
    }

    // Ends as soon as the menu holds any profile at all. A test that shows a second player after a
    // first answer has to wait for that player's id instead.
    bool WaitForAnswer() {
        return progression.services.Run([this] { return menu->Profile().has_value(); });
    }

    /// The third place of the first world, and the number of places the world has.
    std::pair<const LocationConfig*, int> ThirdPlaceOfTheFirstWorld() const {
        const GameConfig& content = progression.services.test.content;
        const auto& ends = content.standardLocations.endOfWorld;
        // The order of the world's last place serves as the count, which works for the first world
        // because no places come before it. Without an end of world the total is 0.
        const int total = ends.empty() || ends.front() == nullptr ? 0 : ends.front()->order;
        for (const LocationConfig* location : content.orderedLocations) {
            if (location->world == 0 && location->worldOrder == 3 && location->mainStory) {
                return {location, total};
            }
        }
        // No matching place gives a null location, which the callers assert against before they
        // use its id.
        return {nullptr, total};
    }

    // The menus are declared after the progression they point into, so they are destroyed first.
    // The raw pointers here own nothing.
    TestProgression progression;
    const Universe* looks = nullptr;
    UserProgression* made = nullptr;
    std::unique_ptr<TestMenus> menus;
    PlayerProfileMenu* menu = nullptr;
};

TEST_F(PlayerProfileMenuTest, ShowsTheAnswerOfThePlayerOpenedLastWithItsWorldsOwnProgress) {
    const auto [third, total] = ThirdPlaceOfTheFirstWorld();
    ASSERT_NE(third, nullptr);
    AnswerProfiles("<color=red>x</color>", third->id);
    ASSERT_NE(menu, nullptr);

    // Two requests are started before either is answered. The menu has to end up with the player
    // asked for last, not with whichever answer comes first.
    menu->Show("u_first", "", "test", false, {}, PlayerProfileMenu::Context::None, std::nullopt);
    menu->Show("u_second", "", "test", false, {}, PlayerProfileMenu::Context::None, std::nullopt);
    // Read before any waiting, so the label still shows its starting value and not the 1450 of the
    // record.
    EXPECT_EQ(menu->pvpRatingText->Text(), "0") << "placeholders until the answer";
    ASSERT_TRUE(WaitForAnswer());

    // The scripted record carries no user id, so the id of the profile has to come from the
    // request it belongs to.
    EXPECT_EQ(menu->Profile()->userId, "u_second");
    EXPECT_EQ(menu->ShownUserId(), "u_second");
    EXPECT_EQ(menu->displayNameText->Text(), "<color=red>x</color>") << "a name is shown as its characters";
    EXPECT_FALSE(menu->displayNameText->Block().ReadsTags());
    EXPECT_EQ(menu->pvpRatingText->Text(), "1450");
    EXPECT_EQ(menu->guildNameText->Text(), "Night Owls");
    // The third place of its world, out of that world's places, whatever the places before the world.
    EXPECT_EQ(menu->campaignProgressText->Text(), fmt::format("3/{}", total));
    // The fill is the same fraction as the text: in a world of ten places it would be "3/10" and
    // 0.3.
    EXPECT_FLOAT_EQ(menu->campaignProgressFill->FillAmount(), 3.0f / static_cast<float>(total));
}

TEST_F(PlayerProfileMenuTest, TheCardsCountTheShownPlayersGearAsTheTeamPowerDoes) {
    // Another player's creature of each element and gear of level 40, seen by a player whose own gear is of another
    // level.
    progression.services.backEnd.SetPlayerEventResponse(
        "GET_PLAYER_INFO",
        R"({"heroInfo":{"level":17,"displayName":"Sigurd","avatar":"avatar_owl","equipment":{"totalEquipmentLevel":40},)"
        R"("units":{"units":[{"unitId":"unit_nisse","rank":2},{"unitId":"unit_bear","rank":2},)"
        R"({"unitId":"unit_landwight","rank":1},{"unitId":"unit_beaver_warrior","rank":1}]}}})");
    const GameConfig& content = progression.Content();
    // The gear of the player who is looking. It is used only to prove that the cards do not count
    // with it.
    const int ownGear = progression.Player().items.GetTotalHeroGearLevel(false);
    menu->Show("u_other", "", "test", false, {}, PlayerProfileMenu::Context::None, std::nullopt);
    ASSERT_TRUE(WaitForAnswer());
    Step();

    int sum = 0;
    int cards = 0;
    // The label puts the translated word and a space before the number, so the expected text is
    // built the same way.
    const std::string prefix = LocalizationUtil::GetString("term:ui/creature_attribute_power") + " ";
    for (const UnitCard* card : menu->unitCards->GetComponentsInChildren<UnitCard>()) {
        // A card without a unit ends the test here, before the optional is dereferenced.
        ASSERT_TRUE(card->GetUnitConfig().has_value());
        const UnitConfig& unit = *card->GetUnitConfig();
        const int atTheirGear = UnitCalculator::GetTotalUnitPowerWithIdolsAndEquipment(unit, 40, content);
        // Guards the check that follows. If both gear levels gave the same power, a card that used
        // the wrong one would pass unnoticed.
        ASSERT_NE(atTheirGear, UnitCalculator::GetTotalUnitPowerWithIdolsAndEquipment(unit, ownGear, content));
        EXPECT_EQ(card->powerText->Text(), prefix + std::to_string(atTheirGear)) << unit.unit->id;
        sum += atTheirGear;
        ++cards;
    }
    // The record lists four creatures. Counting the cards also keeps the loop from passing without
    // having checked anything.
    EXPECT_EQ(cards, 4);
    EXPECT_EQ(menu->teamPowerText->Text(), std::to_string(sum)) << "the figure over the cards is their sum";
}

TEST_F(PlayerProfileMenuTest, TheBackKeyClosesItAndTheOwnProfileOffersTheEdit) {
    // Another player's profile comes first, since the edit button must not be offered there.
    menu->Show("u_other", "", "test", false, {}, PlayerProfileMenu::Context::None, std::nullopt);
    Step();
    EXPECT_FALSE(menu->editProfileButton->IsActive());

    // The key closes the menu, and more frames then run before the same menu is opened again for
    // the own profile.
    TestInput::PressKey(engine::KeyCode::Escape);
    engine::FrameLoop::StepSeconds(1);
    EXPECT_FALSE(menu->IsOpen());
    engine::FrameLoop::StepSeconds(1);

    BasicPlayerProfile& me = progression.services.services->playerProfileService->GetMyBasicPlayerProfile();
    // This overload takes the profile itself instead of a user id, and here it is the player's
    // own.
    menu->Show(me, "hero", {});
    engine::FrameLoop::StepSeconds(1);
    EXPECT_TRUE(menu->editProfileButton->IsActive());
    // Calls the button's handler directly. Whether a tap reaches the edit button is checked in a
    // later test.
    menu->OnPlayerNameButton();
    EditProfilePopup* edit = menus->Menus().GetEditProfilePopup(false);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->IsOpen());
    // A player who has chosen no avatar starts the choice on the one that every other player's screen shows.
    ASSERT_TRUE(me.socialUser.avatarId.empty());
    const AvatarEntry* seenByOthers = menus->Menus().services.universe->GetAvatarEntry(me.socialUser.avatarId, false);
    ASSERT_NE(seenByOthers, nullptr);
    EXPECT_EQ(edit->SelectedAvatarId(), seenByOthers->id);

    // A first edit explains itself: the key first folds the explanation, then closes the popup, not the profile.
    ASSERT_TRUE(edit->forcedTooltipRoot->IsActive());
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(edit->forcedTooltipRoot->IsActive());
    EXPECT_TRUE(edit->IsOpen());
    // The same key now has another effect: with the explanation folded, it closes the popup and
    // leaves the profile open beneath.
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(edit->IsOpen());
    EXPECT_TRUE(menu->IsOpen());
}

TEST_F(PlayerProfileMenuTest, TheGuildButtonShowsOnlyWithAGuildAndOpensThatGuild) {
    // Neither a guild id nor any guild information is in this record, which is what makes the
    // player guildless.
    progression.services.backEnd.SetPlayerEventResponse(
        "GET_PLAYER_INFO", R"({"heroInfo":{"level":5,"displayName":"Loner","avatar":"avatar_owl"}})");
    menu->Show("u_loner", "", "test", false, {}, PlayerProfileMenu::Context::None, std::nullopt);
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_FALSE(menu->goToGuildButton->GetNode().IsActive());
    // The handler is called although its button is hidden, so it has to check for a guild itself.
    // The slide-up must not even have been created afterwards.
    menu->OnViewGuild();
    EXPECT_EQ(menus->Menus().GetGuildInfoSlideUp(false), nullptr) << "nothing to view without a guild";

    // The id that opens the guild stands in heroInfo, while its name stands in guildInfo. Both are
    // given here.
    progression.services.backEnd.SetPlayerEventResponse(
        "GET_PLAYER_INFO", R"({"heroInfo":{"level":5,"displayName":"Member","avatar":"avatar_owl",)"
                           R"("guildId":"guild007"},"guildInfo":{"name":"Night Owls","icon":""}})");
    menu->Show("u_member", "", "test", false, {}, PlayerProfileMenu::Context::None, std::nullopt);
    // Waits for this player's id and not just for a profile, so that a record left from "u_loner"
    // cannot end the wait early.
    ASSERT_TRUE(progression.services.Run([this] { return menu->Profile() && menu->Profile()->userId == "u_member"; }));
    Step();
    EXPECT_TRUE(menu->goToGuildButton->GetNode().IsActive());
    menu->OnViewGuild();
    GuildInfoSlideUp* slideUp = menus->Menus().GetGuildInfoSlideUp(false);
    ASSERT_NE(slideUp, nullptr);
    EXPECT_TRUE(slideUp->IsOpen());
}

TEST_F(PlayerProfileMenuTest, TheAnswerNamesTheTitleAndLogsEachCreatureTheContentLacks) {
    const auto [third, total] = ThirdPlaceOfTheFirstWorld();
    ASSERT_NE(third, nullptr);
    progression.services.backEnd.SetPlayerEventResponse(
        "GET_PLAYER_INFO",
        fmt::format(
            R"({{"heroInfo":{{"level":17,"displayName":"Champ","avatar":"avatar_owl",)"
            R"("units":{{"units":[{{"unitId":"unit_gone","rank":1}}]}},)"
            R"("progressInfo":{{"lastCompletedLocation":"{}","pvpRating":1450,"pvpTitleId":"pvp_title_1"}}}}}})",
            third->id));
    // Announced before the profile is requested, because the error is logged while the answer is
    // being handled.
    TestLog::ExpectError("unit_gone");

    menu->Show("u_champ", "", "test", false, {}, PlayerProfileMenu::Context::None, std::nullopt);
    ASSERT_TRUE(WaitForAnswer());

    // The title's name as the player reads it, not a term key looked up again.
    EXPECT_EQ(menu->pvpTitleText->Text(), LocalizationUtil::GetString("term:pvp/title_champion"));
    // Two empty strings would be equal too, so the comparison above proves something only when the
    // title has a text.
    EXPECT_FALSE(menu->pvpTitleText->Text().empty());
    // The unknown creature counts toward the collection only.
    EXPECT_TRUE(menu->collectionSizeText->Text().starts_with("1/")) << menu->collectionSizeText->Text();
    // The creature is missing from the content, so no card can be made for it, though the
    // collection still counts it.
    EXPECT_EQ(menu->unitCards->ChildCount(), 0);
}

TEST_F(PlayerProfileMenuTest, ClosingLeavesTheStackAtOnceWhileTheSheetSlidesAway) {
    menu->Show("u_other", "", "test", false, {}, PlayerProfileMenu::Context::None, std::nullopt);
    engine::FrameLoop::StepSeconds(1);
    const ModalManager& stack = menus->Menus().modalManager;
    // True when the uppermost visible layer belongs to this menu. With no visible layer the stack
    // gives null, which counts as false.
    const auto topIsTheProfile = [&stack, this] {
        const ModalManager::LayerStack* top = stack.GetTopVisible();
        return top != nullptr && top->modal.Get() == menu;
    };
    ASSERT_TRUE(topIsTheProfile());

    // Closing has two stages. One frame later the menu has left the stack while its node is still
    // active for the slide, and after another second the node is inactive as well.
    menu->Back();
    Step();
    EXPECT_TRUE(menu->GetNode().IsActive()) << "the sheet is still sliding";
    EXPECT_FALSE(topIsTheProfile());

    engine::FrameLoop::StepSeconds(1);
    EXPECT_FALSE(menu->GetNode().IsActive());
}

TEST_F(PlayerProfileMenuTest, TheOwnProfilesEditButtonOpensTheEditByATap) {
    BasicPlayerProfile& me = progression.services.services->playerProfileService->GetMyBasicPlayerProfile();
    menu->Show(me, "duel_menu", {});
    ASSERT_TRUE(WaitForAnswer());
    engine::FrameLoop::StepSeconds(1);
    // Checks the whole chain of parents, since a button under an inactive node could not be tapped
    // even if it were active itself.
    ASSERT_TRUE(menu->editProfileButton->IsActiveInHierarchy());

    engine::Canvas& canvas = *menu->editProfileButton->GetComponentInParent<engine::Canvas>();
    // The click needs a point on the screen, so the button's rectangle is converted through the
    // camera of the canvas it stands on.
    TestInput::Click(ScreenRectOf(*menu->editProfileButton, *canvas.FindCamera()).Center());
    Step();

    const EditProfilePopup* edit = menus->Menus().GetEditProfilePopup(false);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->IsOpen());
}

/// A tap at the middle of a node, as the player's finger lands there.
void Tap(const Node& node) {
    // The node has to stand under a canvas, whose camera gives its place on the screen at the
    // moment of the call. One frame then runs so that the click is handled before the caller
    // checks anything.
    engine::Canvas& canvas = *node.GetComponentInParent<engine::Canvas>();
    TestInput::Click(ScreenRectOf(node, *canvas.FindCamera()).Center());
    Step();
}

TEST_F(PlayerProfileMenuTest, TheOwnProfileOpenedOverTheArenaIsEditedByTaps) {
    // Gives the player a league before the arena is shown.
    progression.Player().pvp.pvpLeagues.emplace_back();
    PvpMenu& arena = *menus->Menus().GetPvpMenu();
    arena.Show({});
    Step();
    // Opens the own profile from the duel menu, so it lies over the arena as it does in play.
    arena.GetDuelMenu()->OnPlayerProfileButton();
    ASSERT_TRUE(WaitForAnswer());
    engine::FrameLoop::StepSeconds(1);
    ASSERT_TRUE(menu->editProfileButton->IsActiveInHierarchy());
    // The answer's hero takes the profile's own sorting, which stays above the arena's backdrop.
    const engine::SortingLayer& arenaLayer = arena.GetComponent<engine::Canvas>()->sortingLayer;
    // Compares ranks and not the layers themselves, since the rank is what decides which canvas is
    // drawn above the other.
    EXPECT_GT(menu->GetComponent<engine::Canvas>()->sortingLayer.Rank(), arenaLayer.Rank());

    Tap(*menu->editProfileButton);
    EditProfilePopup& edit = *menus->Menus().GetEditProfilePopup(false);
    ASSERT_TRUE(edit.IsOpen());
    // Tap reads where the field is when it is called, so the popup first gets a second of frames
    // to finish opening.
    engine::FrameLoop::StepSeconds(1);
    Tap(edit.nameText->GetNode());

    EXPECT_TRUE(edit.nameText->IsFocused());
}

TEST_F(PlayerProfileMenuTest, ANameFieldThatRefusesATypedCharacterSaysWhichCharactersANameHolds) {
    BasicPlayerProfile& me = progression.services.services->playerProfileService->GetMyBasicPlayerProfile();
    menu->Show(me, "hero", {});
    engine::FrameLoop::StepSeconds(1);
    menu->OnPlayerNameButton();
    EditProfilePopup& edit = *menus->Menus().GetEditProfilePopup(false);
    ASSERT_TRUE(edit.IsOpen());
    engine::FrameLoop::StepSeconds(1);
    // Typed characters go to the field that has the focus, so the field is tapped before anything
    // is typed.
    Tap(edit.nameText->GetNode());
    const Node& hint = Required(edit.nameCharactersHint.Get());

    TestInput::Type("Bjorn");
    Step();
    EXPECT_FALSE(hint.IsActiveInHierarchy()) << "letters are taken without a word";
    // Mixes refused characters with a letter. The brackets must not reach the text, and refusing
    // them is what brings up the hint.
    TestInput::Type("<i>");
    Step();
    EXPECT_TRUE(hint.IsActiveInHierarchy());
    // The slash is searched for along with the brackets, so no part of a closing tag could get
    // into a name either.
    EXPECT_EQ(edit.nameText->Text().find_first_of("<>/"), std::string::npos);
    EXPECT_EQ(Required(hint.GetComponent<engine::Label>()).Text(),
              LocalizationUtil::GetString("term:ui/edit_profile_name_characters"));

    // The next show starts without the word.
    edit.OnCancel();
    Step();
    menu->OnPlayerNameButton();
    Step();
    // The same node is read as before the cancel, so the check relies on the popup keeping its
    // nodes from one show to the next.
    EXPECT_FALSE(hint.IsActiveInHierarchy());
}

}  // namespace
}  // namespace grix
