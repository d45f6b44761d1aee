#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/TextField.h"
#include "features/guild/screens/GuildEdit.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

// What the player types on a device's keyboard into the guild's name or description is filtered as it is typed, as the
// fields filter what they take; the keyboard of no field of the form is left alone.
TEST(GuildEdit, AnOnScreenKeyboardKeepsToTheFilterOfTheFieldThatItTypesInto) {
    TestProgression progression;
    UserProgression& made = progression.Make();
    TestMenus menus(made, MenuRootServices{}, &progression.Test().settings);
    const MenuReference& reference = menus.Menus().menuReference;
    UiStage stage;
    GuildEdit& edit = Required(stage.Show("ui/guild/guild_edit.xml").GetComponent<GuildEdit>());
    edit.Init(*reference.menuSetup, *reference.universe, made, *reference.gameConfig, true, reference.settings,
              menus.Menus());
    edit.SetVisible(true);
    engine::TouchScreenKeyboard::LendKeyboard(true);
    const std::shared_ptr<engine::TouchScreenKeyboard> keyboard = engine::TouchScreenKeyboard::Open({});
    ASSERT_NE(keyboard, nullptr);

    const struct {
        engine::TextField* field;
        const char* typed;
        const char* kept;
    } cases[] = {
        {edit.nameField.Get(), "Owl\u2019s Nest", "Owl's Nest"},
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
    engine::TouchScreenKeyboard::LendKeyboard(false);
}

}  // namespace
}  // namespace grix
