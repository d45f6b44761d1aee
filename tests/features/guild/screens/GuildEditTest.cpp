#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/TextField.h"
#include "features/guild/screens/GuildEdit.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// The guild's form of a new guild, shown alone.
class GuildEditForm : public testing::Test {
protected:
    GuildEditForm() {
        const MenuReference& reference = menus.Menus().menuReference;
        edit.Init(*reference.menuSetup, *reference.universe, made, *reference.gameConfig, true, reference.settings,
                  menus.Menus());
        edit.SetVisible(true);
    }

    TestProgression progression;
    UserProgression& made = progression.Make();
    TestMenus menus{made, MenuRootServices{}, &progression.Test().settings};
    UiStage stage;
    GuildEdit& edit = Required(stage.Show("ui/guild/guild_edit.xml").GetComponent<GuildEdit>());
};

// What the player types on a device's keyboard into the guild's name or description is filtered as it is typed, as the
// fields filter what they take, the name by the names' rule that the back end holds it to; the keyboard of no field of
// the form is left alone.
TEST_F(GuildEditForm, AnOnScreenKeyboardKeepsToTheFilterOfTheFieldThatItTypesInto) {
    engine::TouchScreenKeyboard::LendKeyboard(true);
    const std::shared_ptr<engine::TouchScreenKeyboard> keyboard = engine::TouchScreenKeyboard::Open({});
    ASSERT_NE(keyboard, nullptr);

    const struct {
        engine::TextField* field;
        const char* typed;
        const char* kept;
    } cases[] = {
        {edit.nameField.Get(), "Owl\u2019s Nest", "Owls Nest"},
        {edit.descriptionField.Get(), "\u201CFight\u201D daily", "'Fight' daily"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        c.field->Focus();
        keyboard->SetText(c.typed);
        Step();
        EXPECT_EQ(keyboard->Text(), c.kept);
    }
    stage.ShowXml(R"(<TextInput name="Elsewhere" hint=""/>)");
    stage.Get<engine::TextField>("Elsewhere").Focus();
    keyboard->SetText("Owl\u2019s");
    Step();
    EXPECT_EQ(keyboard->Text(), "Owl\u2019s");
    EXPECT_TRUE(Required(edit.nameCharactersHint.Get()).IsActiveInHierarchy()) << "the name's field said why";
    engine::TouchScreenKeyboard::LendKeyboard(false);
}

// A character that a guild's name may not hold is not taken, and the form says which characters a name holds, so that
// the guild is never named other than as the player sees it without a word; the next form starts without the word.
TEST_F(GuildEditForm, ANameFieldThatRefusesATypedCharacterSaysWhichCharactersANameHolds) {
    // The bare test content leaves a guild's name its least length.
    edit.nameField->SetCharacterLimit(24);
    const Node& hint = Required(edit.nameCharactersHint.Get());
    edit.nameField->Focus();

    TestInput::Type("Bjorn 2");
    Step();
    EXPECT_FALSE(hint.IsActiveInHierarchy()) << "letters, digits and spaces are taken without a word";
    TestInput::Type("<i>");
    Step();
    EXPECT_TRUE(hint.IsActiveInHierarchy());
    EXPECT_EQ(edit.GetName(), "Bjorn 2i");
    EXPECT_EQ(Required(hint.GetComponent<engine::Label>()).Text(),
              LocalizationUtil::GetString("term:guild/edit_name_characters"));

    // A description is no name: it keeps its own filter, and says nothing of names.
    edit.descriptionField->Focus();
    edit.SetVisible(true);
    EXPECT_FALSE(hint.IsActiveInHierarchy());
    edit.descriptionField->Focus();
    TestInput::Type("<b>Hi</b>");
    Step();
    EXPECT_FALSE(hint.IsActiveInHierarchy());
}

}  // namespace
}  // namespace grix
