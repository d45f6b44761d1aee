/*
 * Pins down the exact strings that the text helpers produce, from percentages and lists to
 * coloured stat values and remaining times. Whole results are compared, so a change in spacing or
 * markup is noticed. Some helpers depend on state shared by the whole process: the localization
 * switches and terms, the cache of time strings and the lent keyboard. Tests that change the
 * switches, the dynamic terms or the keyboard put them back at their end, because later tests in
 * the same process would see them.
 */
#include <gtest/gtest.h>

#include "content/catalogue/Universe.h"
#include "content/units/UnitAbilityStats.h"
#include "core/text/Localization.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "support/TempFolder.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/utils/GrixLocalizationUtil.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

// Names the entries a, b, c and so on from their index, which works for up to 26 entries.
std::string Items(int count, UIUtils::ListType type) {
    return UIUtils::GetListAsString(count, [](int i) { return std::string(1, static_cast<char>('a' + i)); }, type);
}

TEST(TextFormats, WritePercentagesAndGroupedNumbers) {
    // An integer is taken as whole percent, a float without a format as a fraction: 0.055 * 100
    // gives "5.5%".
    EXPECT_EQ(UIUtils::ToPercentString(7), "7%");
    EXPECT_EQ(UIUtils::ToPercentString(0.25f), "25%");
    EXPECT_EQ(UIUtils::ToPercentString(0.055f), "5.5%");
    EXPECT_EQ(UIUtils::ToPercentString(0.0012f), "0.12%");
    // With a format the float already counts as percent, so 12.345 gives "12.3%" and is not
    // multiplied by 100.
    EXPECT_EQ(UIUtils::ToPercentString(12.345f, "0.0"), "12.3%");

    EXPECT_EQ(UIUtils::GetSpaceFormattedNumber(9999), "9999");
    // Grouping starts at five digits, as 9999 above stays whole. The space is wrapped in nobr tags
    // so that a line break cannot split the number.
    EXPECT_EQ(UIUtils::GetSpaceFormattedNumber(10000), "10<nobr> </nobr>000");
    // A negative number is left ungrouped even with six digits.
    EXPECT_EQ(UIUtils::GetSpaceFormattedNumber(-123456), "-123456");
    // Each of the two numbers follows the same rule on its own, so 5 stays plain while 12345 is
    // grouped.
    EXPECT_EQ(UIUtils::GetSpaceFormattedNumber(5, 12345), "5<nobr> </nobr>-<nobr> </nobr>12<nobr> </nobr>345");
    EXPECT_EQ(UIUtils::GetLTXIconString("gem"), "<sprite name=\"gem\">");
}

// Commas separate the entries up to the last pair, which is joined by the word for the list type.
// Four entries thus have two commas and one "and", and two entries have no comma.
TEST(TextFormats, JoinListsWithTheTermsOfTheLanguage) {
    EXPECT_EQ(Items(0, UIUtils::ListType::And), "");
    EXPECT_EQ(Items(1, UIUtils::ListType::And), "a");
    EXPECT_EQ(Items(2, UIUtils::ListType::Or), "a or b");
    EXPECT_EQ(Items(4, UIUtils::ListType::And), "a, b, c and d");
    EXPECT_EQ(UIUtils::GetListAsCommaSeparatedString(3, [](int i) { return std::to_string(i); }), "0,1,2");
}

TEST(TextFormats, NameGearSlotsAndEventTimes) {
    EXPECT_EQ(UIUtils::GetEquipmentSlotDisplayName(EquipmentSlot::BodyLower), "Legs");
    // A slot without a display name gives an empty text and not an error.
    EXPECT_EQ(UIUtils::GetEquipmentSlotDisplayName(EquipmentSlot::Skin), "");

    EXPECT_EQ(UIUtils::GetEventTimeString(TimeSpan(3, 1, 0, 0)), "3 days");
    // From one day upwards only whole days count, and the rest is cut off: 1 day and 5 hours is "1
    // day". Below a day the text becomes a clock.
    EXPECT_EQ(UIUtils::GetEventTimeString(TimeSpan(1, 5, 0, 0)), "1 day");
    EXPECT_EQ(UIUtils::GetEventTimeString(TimeSpan(0, 23, 5, 9)), "23:05:09");

    TimeSpan one = TimeSpan::FromSeconds(1);
    TimeSpan alsoOne = TimeSpan::FromMilliseconds(1000);
    EXPECT_EQ(UIUtils::Max(one, TimeSpan::FromSeconds(2)), TimeSpan::FromSeconds(2));
    // 1000 milliseconds equal one second, so this is the tie, where either argument is a right
    // answer.
    EXPECT_EQ(UIUtils::Min(one, alsoOne), one);
}

// Each name is wrapped in the colour from the menu setup, while commas and joining words stay
// outside the tags. The colour has eight hex digits: the bytes F2, C2 and 30 are followed by FF
// for full alpha.
TEST(TextFormats, ListCreatureGroupsByTheirHighlightedNames) {
    MenuSetup menuSetup;
    menuSetup.preGameEligibleCreatureRaceHighlihgtColor = Color::FromBytes(0xF2, 0xC2, 0x30);
    const std::vector<UnitRace> races = {UnitRace::Beasts, UnitRace::Wyrms};
    const std::vector<Rarity> rarities = {Rarity::Epic, Rarity::Legendary, Rarity::Mythical};

    EXPECT_EQ(UIUtils::GetCreatureRaceString(races, menuSetup, UIUtils::ListType::Or),
              "<color=#F2C230FF>Beasts</color> or <color=#F2C230FF>Wyrms</color>");
    EXPECT_EQ(UIUtils::GetCreatureRaceSingularString(races, menuSetup, UIUtils::ListType::And),
              "<color=#F2C230FF>Beast</color> and <color=#F2C230FF>Wyrm</color>");
    // The Tank role is displayed as "Defender", so an enumerator's name must not be taken for its
    // text.
    EXPECT_EQ(UIUtils::GetCreatureRoleString(std::vector<UnitRole>{UnitRole::Tank}, menuSetup, UIUtils::ListType::And),
              "<color=#F2C230FF>Defender</color>");
    EXPECT_EQ(UIUtils::GetCreatureRarityStringLowercase(rarities, menuSetup, UIUtils::ListType::And),
              "<color=#F2C230FF>epic</color>, <color=#F2C230FF>legendary</color> and "
              "<color=#F2C230FF>mythical</color>");
    EXPECT_EQ(UIUtils::GetCreatureRarityString({}, menuSetup, UIUtils::ListType::And), "");

    EXPECT_EQ(UIUtils::GetLockedGameModeLocaString(menuSetup, GameMode::Pvp).ToString(), "Unlock Hero Arena");
}

// For n characters the glyph follows the first (n + 1) / 2, rounded down, and odd and even lengths
// use different glyphs. "123" is split after two characters and "1234" also after two. A minus
// sign counts, so "-5" is split as an even length, but the percent sign does not.
TEST(StatParameters, SetTheStatsGlyphAfterTheFirstHalfOfTheNumber) {
    namespace Marks = GrixLocalizationUtil::StringReplacement;
    const struct {
        int value;
        bool percentage;
        std::string marked;
    } cases[] = {{5, false, "<color=#FF6060>5\u212E</color>"},
                 {123, false, "<color=#FF6060>12\u212E3</color>"},
                 {1234, false, "<color=#FF6060>12\u220234</color>"},
                 {-5, false, "<color=#FF6060>-\u22025</color>"},
                 {7, true, "<color=#FF6060>7\u212E%</color>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Marks::ToMarkedString(c.value, Marks::powerOddMarkup, Marks::powerEvenMarkup, Marks::powerColor,
                                        c.percentage),
                  c.marked);
    }
    // Two digits take the second markup, here "b", placed between the 4 and the 2. The alpha of
    // 0x80 is dropped, as this colour has only six hex digits.
    EXPECT_EQ(Marks::ToMarkedString(42, "a", "b", Color::FromBytes(0x12, 0xAB, 0xFF, 0x80), false),
              "<color=#12ABFF>4b2</color>");

    // Fading removes colour and glyph but keeps the percent sign. With disableLocalization
    // switched on as well, only the bare number remains.
    Localization::switches.fadeLocalizedText = true;
    EXPECT_EQ(Marks::ToMarkedString(7, "a", "b", Marks::luckColor, true), "7%");
    Localization::switches.disableLocalization = true;
    EXPECT_EQ(Marks::ToMarkedString(7, "a", "b", Marks::luckColor, true), "7");
    // The switches are shared by all tests in the process, so leaving them on would strip the
    // marks from later results.
    Localization::switches = {};
}

TEST(StatParameters, FillADescriptionWithOrWithoutTheirMarks) {
    namespace Marks = GrixLocalizationUtil::StringReplacement;
    MenuSetup menuSetup;
    // The evolve and spell power values below must carry these two colours in their tags.
    menuSetup.heroEvolve.textColor = Color::FromBytes(0x10, 0x20, 0x30);
    menuSetup.heroSpellPower.textColor = Color::FromBytes(0xA0, 0xB0, 0xC0);
    // Designated initialisers have to follow the declaration order of the members, and a member
    // left out, such as percent, keeps its default.
    const Marks::Values values{.power = 12,
                               .max_power = 15,
                               .luck = 8,
                               .bonus = 3,
                               .evolve = 2,
                               .max_evolve = 5,
                               .total_splp = 140,
                               .percent_splp = 40};

    StringReplaceParameters marked;
    Marks::PopulateStringReplaceParametersWithSymbols(marked, values, menuSetup);
    // The single digit comes first, then the glyph, then the percent sign, all inside the colour.
    // The "luck_empty" parameter is the glyph alone, without a number.
    EXPECT_EQ(marked.GetParameterValue("luck"), "<color=#B8EB3D>8\u2206%</color>");
    EXPECT_EQ(marked.GetParameterValue("luck_empty"), "<color=#B8EB3D>\u2206</color>");
    EXPECT_EQ(marked.GetParameterValue("evolve"), "<color=#102030>2\u221A</color>");
    EXPECT_EQ(marked.GetParameterValue("max_power"), "<color=#AFF5FF>1\u25CA5</color>");
    EXPECT_EQ(marked.GetParameterValue("percent_splp"), "<color=#A0B0C0>4\u221C0%</color>");
    // The number is kept beside the marked text, so 140 can still be read as a plain value.
    EXPECT_EQ(marked.GetNumericParameterValue("total_splp"), 140);

    StringReplaceParameters plain;
    Marks::PopulateStringReplaceParametersWithoutSymbols(plain, values);
    EXPECT_EQ(plain.GetParameterValue("luck"), "8%");
    EXPECT_EQ(plain.GetParameterValue("luck_empty"), "");
    // Without symbols the percent sign disappears here, although "luck" above keeps its own. Text
    // around this parameter has to allow for that.
    EXPECT_EQ(plain.GetParameterValue("percent_splp"), "40");
    EXPECT_EQ(plain.GetParameterValue("max_evolve"), "5");
}

// The highest power is the power plus the roll, 12 + 3 = 15, and the roll itself becomes the
// bonus. The spell power values stay 0 for an ability.
TEST(StatParameters, AnAbilityCardReadsItsRollAsTheBonus) {
    UnitAbilityStats stats;
    stats.power = 12;
    stats.roll = 3;
    stats.luck = 8;
    stats.evolve = 2;

    const auto values = UnitAbilityStatsExtensions::ToStringReplacementValues(stats);
    EXPECT_EQ(
        std::vector({values.power, values.max_power, values.luck, values.bonus, values.evolve, values.max_evolve}),
        std::vector({12, 15, 8, 3, 2, 5}));
    EXPECT_EQ(std::vector({values.percent, values.total_splp, values.percent_splp}), std::vector({0, 0, 0}));
}

TEST(TextFormats, TurnTypographicQuotesIntoPlainOnes) {
    // Double quotes turn into a single apostrophe, and the low single quote U+201A turns into a
    // comma. The string is changed in place, and this happens even with NoFilter.
    std::string typed = "\u201Ehi\u201C \u201Ay\u2019s";
    UIUtils::FilterInputString(UIUtils::NoFilter, Universe{}, typed);
    EXPECT_EQ(typed, "'hi' ,y's");
}

TEST(TextFormats, FilterWhatTheOnScreenKeyboardHoldsOnlyWhileItIsUp) {
    // Open is expected to hand out a keyboard after this call. The setting is process-wide, so the
    // last line takes it back.
    engine::TouchScreenKeyboard::LendKeyboard(true);
    std::shared_ptr<engine::TouchScreenKeyboard> keyboard =
        engine::TouchScreenKeyboard::Open({.text = "\u201Cok\u201D"});
    ASSERT_NE(keyboard, nullptr);
    std::string s = "before";

    // While the keyboard is up, its filtered text goes to two places: back into the keyboard and
    // into s, where it replaces "before".
    UIUtils::FilterTouchScreenKeyboard(keyboard.get(), UIUtils::NoFilter, Universe{}, s);
    EXPECT_EQ(s, "'ok'");
    EXPECT_EQ(keyboard->Text(), "'ok'");

    keyboard->SetText("\u2019");
    // Neither a keyboard that is down nor a null one may touch s, and the one that is down keeps
    // its unfiltered quote.
    keyboard->SetActive(false);
    UIUtils::FilterTouchScreenKeyboard(keyboard.get(), UIUtils::NoFilter, Universe{}, s);
    UIUtils::FilterTouchScreenKeyboard(nullptr, UIUtils::NoFilter, Universe{}, s);
    EXPECT_EQ(s, "'ok'");
    EXPECT_EQ(keyboard->Text(), "\u2019");
    engine::TouchScreenKeyboard::LendKeyboard(false);
}

// The primary text holds the two largest units, even if the second is zero, and drops the rest: 4
// hours and 7 seconds is "4h 0m". The secondary text is the smaller of the two alone, and is empty
// when only seconds are left.
TEST(TimeStrings, ShowTheTwoLargestUnits) {
    struct Case {
        TimeSpan left;
        std::string primary;
        std::string secondary;
    };
    const Case cases[] = {
        {TimeSpan::FromSeconds(90), "1m 30s", "30s"}, {TimeSpan::FromSeconds(45), "45s", ""},
        {TimeSpan::FromSeconds(59), "59s", ""},       {TimeSpan::FromDays(3), "3d 0h", "0h"},
        {TimeSpan(0, 4, 0, 7), "4h 0m", "0m"},
    };
    for (const Case& c : cases) {
        // Clearing the cache for each case has the text built anew and not taken from the case
        // before.
        TimeStringUtil::ClearCache();
        EXPECT_EQ(TimeStringUtil::GetPrimaryTimeLeft(c.left), c.primary);
        EXPECT_EQ(TimeStringUtil::GetPrimaryTimeLeft(c.left, TimeStringUtil::OneLineFormat, false), c.primary);
        EXPECT_EQ(TimeStringUtil::GetSecondaryTimeLeft(c.left), c.secondary);
    }
    EXPECT_EQ(TimeStringUtil::GetPrimaryTimeLeftLong(TimeSpan(1, 2, 0, 0)), "1d 2 hours");
}

TEST(TimeStrings, AnswerFromTheCacheWhileTheShownUnitsStay) {
    TimeStringUtil::ClearCache();
    // Spans count as equal when both shown units agree: each of these reads 2 days 5 hours,
    // whatever the minutes. Below an hour the seconds are shown, so one second makes a difference.
    EXPECT_TRUE(TimeStringUtil::Compare(TimeSpan(2, 5, 10, 0), TimeSpan(2, 5, 40, 0)));
    EXPECT_FALSE(TimeStringUtil::Compare(TimeSpan(0, 0, 5, 10), TimeSpan(0, 0, 5, 11)));

    // Ten distinct minute spans fill the cache; the eleventh replaces the first, which is then built anew.
    for (int minutes = 1; minutes <= 11; ++minutes) {
        EXPECT_EQ(TimeStringUtil::GetPrimaryTimeLeft(TimeSpan(0, 0, minutes, 0)), fmt::format("{}m 0s", minutes));
    }
    // Whether a text is found or built anew must not be noticeable, so the first and the last span
    // are asked for once more.
    EXPECT_EQ(TimeStringUtil::GetPrimaryTimeLeft(TimeSpan(0, 0, 1, 0)), "1m 0s");
    EXPECT_EQ(TimeStringUtil::GetPrimaryTimeLeft(TimeSpan(0, 0, 11, 0)), "11m 0s");
}

// The cache holds finished texts, so without dropping them on a language change, 70 seconds would
// go on reading "1m 10s" in Swedish.
TEST(TimeStrings, ForgetCachedTextsWhenTheLanguageChanges) {
    TempFolder folder;
    folder.Write("languages.txt", "English = en\nSwedish = sv\n");
    folder.Write("English/all.txt", "ui/time_minutes = {minutes}m\nui/time_seconds = {seconds}s\n");
    folder.Write("Swedish/all.txt", "ui/time_minutes = {minutes} min\nui/time_seconds = {seconds} sek\n");
    Localization::Load(folder.Path());
    // Earlier tests may have left texts in the cache that were built from other terms.
    TimeStringUtil::ClearCache();

    EXPECT_EQ(TimeStringUtil::GetPrimaryTimeLeft(TimeSpan::FromSeconds(70)), "1m 10s");
    ASSERT_TRUE(Localization::SetCurrentLanguage("Swedish"));
    EXPECT_EQ(TimeStringUtil::GetPrimaryTimeLeft(TimeSpan::FromSeconds(70)), "1 min 10 sek");

    // A downloaded translation keeps the language and replaces its texts.
    Localization::DynamicTerms().ImportCsv("Key,Swedish\nui/time_minutes,{minutes} minuter\n");
    // The event is raised by hand because the import is not followed by a change of language that
    // would announce the new texts.
    Localization::onLocalize();
    // Only the term for minutes was imported, so the seconds still come from the Swedish file.
    EXPECT_EQ(TimeStringUtil::GetPrimaryTimeLeft(TimeSpan::FromSeconds(70)), "1 minuter 10 sek");
    // Imported terms win over loaded ones, so any left behind would change the texts of later
    // tests.
    Localization::DynamicTerms().Clear();
}

}  // namespace
}  // namespace grix
