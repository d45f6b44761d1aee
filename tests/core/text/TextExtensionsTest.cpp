/*
 * Checks that text set on a canvas label or a world text follows the current language: the label
 * gets a term's translation, and the world text changes font where the language names a
 * substitute. The fixture loads two tiny languages, and its destructor sets the shared
 * Localization back to English, so a test can end in Swedish without passing that on.
 */
#include <gtest/gtest.h>

#include "core/text/Localization.h"
#include "core/text/TextExtensions.h"
#include "engine/assets/Assets.h"
#include "engine/render/components/TextMesh.h"
#include "engine/render/text/Font.h"
#include "engine/ui/canvas/Label.h"
#include "support/TempFolder.h"

namespace grix {
namespace {

class TextSetters : public testing::Test {
protected:
    TextSetters() {
        folder.Write("languages.txt", "English = en\nSwedish = sv\n");
        folder.Write("English/all.txt", "wolf = wolf\n");
        // The key after "font/" is the designed font and the value its Swedish substitute. English
        // has no such line and keeps the design.
        folder.Write("Swedish/all.txt", "wolf = varg\nfont/font:LeagueSpartan-Light = font:LeagueSpartan-Black\n");
        Localization::Load(folder.Path());
    }
    ~TextSetters() override { Localization::SetCurrentLanguage("English"); }

    TempFolder folder;
};

TEST_F(TextSetters, TranslateOrSkipAMissingLabel) {
    auto& label = Node::Create("Label").AddComponent<engine::Label>();

    TextExtensions::SetAndTranslate(label, "term:wolf");
    EXPECT_EQ(label.Text(), "wolf");
    Localization::SetCurrentLanguage("Swedish");
    TextExtensions::SetAndTranslate(label, "wolf");
    EXPECT_EQ(label.Text(), "varg");

    // Set looks nothing up and leaves markup untouched; SetNullSafe takes a pointer and does
    // nothing for null.
    TextExtensions::Set(label, "<b>as written</b>");
    EXPECT_EQ(label.Text(), "<b>as written</b>");
    TextExtensions::SetNullSafe(nullptr, "nobody");
    TextExtensions::SetNullSafe(&label, "somebody");
    EXPECT_EQ(label.Text(), "somebody");
}

TEST_F(TextSetters, AWorldTextTakesTheFontItsLanguageWants) {
    const auto* light = engine::Assets::Load<engine::Font>("font:LeagueSpartan-Light");
    const auto* black = engine::Assets::Load<engine::Font>("font:LeagueSpartan-Black");
    ASSERT_NE(light, nullptr);
    auto& mesh = Node::Create("Mesh").AddComponent<engine::TextMesh>();
    mesh.style.font = light;

    TextExtensions::Set(mesh, "hej");
    EXPECT_EQ(mesh.style.font, light) << "English keeps the designed font";
    EXPECT_EQ(mesh.text, "hej");

    Localization::SetCurrentLanguage("Swedish");
    TextExtensions::Set(mesh, "hej igen");
    EXPECT_EQ(mesh.style.font, black);
    EXPECT_EQ(mesh.text, "hej igen");
}

}  // namespace
}  // namespace grix
