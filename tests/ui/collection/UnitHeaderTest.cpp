/*
 * Shows a unit in a header loaded from its XML template and checks the font, colours, crest,
 * ornament, role and race that result. The fixture fills a MenuSetup with recognisable values and
 * hands it to the header. Each case then builds a unit and compares the header's nodes and labels
 * with that setup.
 */
#include <memory>

#include <gtest/gtest.h>

#include "base/Enum.h"
#include "battle/definitions/UnitType.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestPlayer.h"
#include "ui/collection/UnitHeader.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

/// A header on a stage, with a menu setup of two recognisable header fonts.
struct HeaderFixture {
    // The two materials are separate objects, so the test can tell by identity which one the
    // header chose. The setup is filled before Init receives it.
    HeaderFixture() {
        setup.unitHeaderDefaultFontMaterial = std::make_shared<engine::Material>();
        setup.unitHeaderApparitionFontMaterial = std::make_shared<engine::Material>();
        setup.unitHeaderTextColorPurple = Color(0.5f, 0, 1);
        setup.unitHeaderOutlineTextColorPurple = Color(0.2f, 0, 0.4f);
        header = &stage.Get<UnitHeader>(stage.Show("ui/collection/unit_header.xml").Name());
        header->Init(setup);
    }

    // Looks at the whole parent chain, so a marker also counts as hidden when only one of its
    // ancestors is inactive.
    bool Shown(std::string_view name) const { return stage.Find(name).IsActiveInHierarchy(); }

    // Members are destroyed in reverse order: the stage goes before the setup and the test data
    // that the header was given.
    TestPlayer test;
    MenuSetup setup;
    UiStage stage;
    UnitHeader* header = nullptr;
};

TEST(UnitHeader, ShowsTheFontCrestAndMarkersOfTheUnitsRarity) {
    struct Case {
        Rarity rarity;
        bool apparition;
        bool apparitionFont;
        const char* ornament;
    };
    // The cases separate rarity from the apparition flag: a Mythical unit without the flag gets
    // the apparition font, while an Epic unit with it keeps the default font and shows only the
    // Apparition marker.
    for (const Case& c :
         {Case{Rarity::Mythical, false, true, "OrnamentMythical"}, Case{Rarity::Epic, true, false, "OrnamentEpic"},
          Case{Rarity::Common, false, false, "OrnamentCommon"}}) {
        SCOPED_TRACE(EnumName(c.rarity));
        // A new fixture for each case keeps nodes switched on by an earlier unit from affecting
        // the next.
        HeaderFixture fixture;
        UnitTypeConfig& unit = fixture.test.AddUnit("unit_owl", UnitElement::PURPLE, c.rarity);
        unit.apparition = c.apparition;
        unit.role = UnitRole::Support;
        unit.race = UnitRace::Spirits;

        fixture.header->Show(unit);

        const Label& name = *fixture.header->headerText;
        EXPECT_EQ(name.Text(), fixture.test.AssetOf(unit).GetDisplayNameUpper());
        EXPECT_EQ(name.GetMaterial(), c.apparitionFont ? fixture.setup.unitHeaderApparitionFontMaterial
                                                       : fixture.setup.unitHeaderDefaultFontMaterial);
        // Both colours are the purple ones from the fixture, picked because the unit's element is
        // PURPLE.
        EXPECT_EQ(name.Style().outlineColor, Color(0.2f, 0, 0.4f));
        EXPECT_EQ(name.GetColor(), Color(0.5f, 0, 1)) << "the name is written in the element's header colour";
        EXPECT_EQ(fixture.Shown("MythicalCrest"), c.rarity == Rarity::Mythical);
        EXPECT_EQ(fixture.Shown("Apparition"), c.apparition);
        for (const char* ornament :
             {"OrnamentCommon", "OrnamentRare", "OrnamentEpic", "OrnamentLegendary", "OrnamentMythical"}) {
            // The string_view makes this a comparison of text; two const char pointers would be
            // compared by address.
            EXPECT_EQ(fixture.Shown(ornament), std::string_view(ornament) == c.ornament) << ornament;
        }
        EXPECT_TRUE(fixture.Shown("RoleSupport"));
        EXPECT_FALSE(fixture.Shown("RoleDamage"));
        EXPECT_FALSE(fixture.Shown("RoleTank"));
        EXPECT_EQ(fixture.header->roleText->Text(), fixture.setup.GetUnitRoleDisplayName(UnitRole::Support));
        EXPECT_EQ(fixture.header->unitRaceText->Text(),
                  fixture.setup.GetUnitRaceSingularDisplayName(UnitRace::Spirits));
    }
}

}  // namespace
}  // namespace grix
