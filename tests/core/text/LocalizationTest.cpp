/*
 * Checks localized texts at two levels: the shipped assets, for their wording and its agreement
 * with counts, and two tiny languages written to a temporary folder, for the rules of lookup,
 * plural forms, parameters and templates. Both go through the same static Localization, so a Load
 * changes what later lookups see. The tests that read terms therefore load their folder first, in
 * their own body or in the fixture's constructor.
 */
#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"

namespace grix {
namespace {

using namespace LocalizationUtil;

TEST(ShippedTexts, HaveNoMalformedLineOrRepeatedKey) {
    // Load itself does the checking: it reports a malformed line or a repeated key as an error in
    // the log, as ReportFaultsInTermFiles shows, and no such error is announced here.
    Localization::Load(ProjectFolders::Source() / "assets/localization");

    EXPECT_EQ(Localization::CurrentLanguage(), "English");
}

// The treasure hunt's warnings count in words, one or many, where "1 more defeat(s)" read as a form to fill in.
TEST(ShippedTexts, TheGnomesWarningsAgreeWithTheirCounts) {
    Localization::Load(ProjectFolders::Source() / "assets/localization");
    // The rows cross one and many on both counts, so a form chosen by one count alone fails: {1,
    // 2} needs "One more defeat" together with "2 levels".
    const struct {
        int defeats;
        int levels;
        const char* soon;
        const char* now;
    } cases[] = {
        {1, 1, "One more defeat and the gnome drops a level.", "A defeat: the gnome drops a level."},
        {1, 2, "One more defeat and the gnome drops 2 levels.", "A defeat: the gnome drops 2 levels."},
        {3, 1, "3 more defeats in a row and the gnome drops a level.", "3 defeats in a row: the gnome drops a level."},
        {3, 2, "3 more defeats in a row and the gnome drops 2 levels.",
         "3 defeats in a row: the gnome drops 2 levels."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.defeats << " defeats, " << c.levels << " levels");
        // The two terms name their second parameter differently, "level" in this one and "levels"
        // in the next, and each call has to use its own term's name.
        EXPECT_EQ(GetString2("term:treasurehunt/treasure_hunt_gnome_level_down_soon_message")
                      .Replace("defeats", c.defeats)
                      .Replace("level", c.levels)
                      .ToString(),
                  c.soon);
        EXPECT_EQ(GetString2("term:treasurehunt/treasure_hunt_gnome_level_down_message")
                      .Replace("defeats", c.defeats)
                      .Replace("levels", c.levels)
                      .ToString(),
                  c.now);
    }
}

// The creature stones carry one name wherever a player reads of them: the stores' products and lessons once sold
// "shards" of what the profiles, the loot and the lessons call stones. The only shards left are other things: two spell
// materials and the frost giant's ice. The rainbow trolls' lessons once promised "rainbow shards", which no battle of
// theirs pays: they speak of the gold that the rift's battles and quests do pay.
TEST(ShippedTexts, CallTheCreatureStonesStonesWhereverTheyAreSold) {
    Localization::Load(ProjectFolders::Source() / "assets/localization");
    // These are keys as the term table holds them, without the "term:" prefix that the GetString
    // calls below carry.
    const std::set<std::string, std::less<>> otherShards = {
        "items/item_ability_component_e1/name",
        "items/item_ability_component_m6/name",
        "skills/skill_frostgiant_club/description",
    };
    for (const auto& [key, text] : Localization::MainTerms().Languages().at("English")) {
        std::string lower = text;
        // The unsigned char parameter matters for UTF-8 text: a byte above 127 could otherwise
        // reach tolower as a negative number, for which its behaviour is undefined.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.find("shard") != std::string::npos) {
            EXPECT_TRUE(otherShards.contains(key)) << key << " = " << text;
        }
    }
    for (const char* term :
         {"term:items/sun_gems_name", "term:products/product_chest_1", "term:products/product_daily_shards",
          "term:products/product_runestone_shards", "term:products/product_guild_store_shards",
          "term:products/product_guild_epic_shards", "term:products/product_treasurecaves_rare_shards",
          "term:tutorial/store/game_mode_store", "term:tutorial/store/guild_game_mode_store",
          "term:tutorial/store/treasure_caves_game_mode_store", "term:tutorial/treasure_caves/coin_store"}) {
        // Leaving out the first letter lets the search accept both "Stones" and "stones".
        EXPECT_NE(GetString(term).find("tones"), std::string::npos) << term << " = " << GetString(term);
    }
    for (const char* term : {"term:tutorial/rainbow_event/one", "term:tutorial/rainbow_event/many",
                             "term:tutorial/pre_game/rainbow_event"}) {
        EXPECT_NE(GetString(term).find("gold"), std::string::npos) << term << " = " << GetString(term);
    }
}

// A crime family's heading is its category, a colon and its tier: a category that spoke with a colon of its own read
// "Wanted: lieutenants: Tier 2".
TEST(ShippedTexts, AFamilysCategoryTakesItsTierAfterTheOnlyColon) {
    Localization::Load(ProjectFolders::Source() / "assets/localization");
    for (const char* category : {"term:bounties/header_wanted_lieutenants", "term:bounties/header_wanted_bosses",
                                 "term:bounties/header_wanted_head_of_the_family"}) {
        SCOPED_TRACE(category);
        const std::string heading = GetString(category) + ": " +
                                    GetString2("term:bounties/bounties_tier_progress").Replace("tier", 2).ToString();
        // The one colon allowed is the one joined in above, so a colon inside either term would
        // raise the count to 2.
        EXPECT_EQ(std::ranges::count(heading, ':'), 1) << heading;
        EXPECT_TRUE(heading.ends_with(": Tier 2")) << heading;
    }
}

// Swedish defines just wolf and a font, so other keys show what happens when the current language
// lacks a term. The folder is a member because its files must outlast the constructor: a test may
// add a file and load again.
class LocalizedTexts : public testing::Test {
protected:
    LocalizedTexts() {
        folder.Write("languages.txt", "English = en\nSwedish = sv\n");
        folder.Write("Swedish/all.txt", "wolf = varg\nfont/Heading = Runes\n");
        // In a raw string the \n of gap is a backslash and a letter, which loading turns into a
        // line break, and the quotes keep the spaces at both ends. A suffix states a condition:
        // days-n1 is the form for n = 1, and hits-b2-a1 needs b = 2 and a = 1. The terms echo and
        // bomb hold themselves, once and twice, to provoke endless expansion.
        folder.Write("English/all.txt", R"(
            # Animals
            wolf = wolf
            bear = big bear
            gap = " a\nb "
            days = {n} days
            days-n1 = one day
            hits = {a} by {b}
            hits-a1 = one by {b}
            hits-b2-a1 = one by two
            hello = Hello {name}
            echo = echo [echo]
            bomb = [bomb][bomb]
            ping = pong
            pong = ping
        )");
        Localization::Load(folder.Path());
    }

    TempFolder folder;
};

TEST_F(LocalizedTexts, FallBackToEnglishAndThenToTheKey) {
    ASSERT_TRUE(Localization::SetCurrentLanguage("Swedish"));

    EXPECT_EQ(GetString("term:wolf"), "varg");
    EXPECT_EQ(GetString("gap"), " a\nb ");
    // HasTerm does not count the fallback: bear exists in English, yet the answer under Swedish is
    // false.
    EXPECT_FALSE(HasTerm("bear"));
    EXPECT_EQ(GetString("fox"), "");
    // The second argument asks for the key in place of an empty result, and the key comes back
    // without its "term:" prefix.
    EXPECT_EQ(GetString("term:fox", true), "fox");
    EXPECT_EQ(Localization::GetOverrideFont("Heading"), "Runes");

    Localization::switches.disableTranslations = true;
    EXPECT_EQ(GetString("term:wolf"), "wolf");
    // This switch outranks the request for the key: the result is empty even with true passed.
    Localization::switches.disableLocalization = true;
    EXPECT_EQ(GetString("wolf", true), "");
}

TEST_F(LocalizedTexts, ChooseTheMostSpecificPluralForm) {
    EXPECT_EQ(GetString2("days").Replace("n", 1).ToString(), "one day");
    EXPECT_EQ(GetString2("days").Replace("n", 2).ToString(), "2 days");
    // Only a number chooses a plural form here; the text "1" is filled into the general form and
    // gives "1 days".
    EXPECT_EQ(GetString2("days").Replace("n", "1").ToString(), "1 days");
    // Both hits-a1 and hits-b2-a1 fit these values, and the form with more conditions wins. With b
    // = 3 in the next line just hits-a1 fits, leaving {b} to be filled with 3.
    EXPECT_EQ(GetString2("hits").Replace("a", 1).Replace("b", 2).ToString(), "one by two");
    EXPECT_EQ(GetString2("hits").Replace("a", 1).Replace("b", 3).ToString(), "one by 3");
    EXPECT_THROW(GetString2("days").Replace("n", 1).Replace("n", 2), std::logic_error);
}

TEST_F(LocalizedTexts, UseGlobalParametersOnlyAfterTheCallersOwn) {
    StringReplaceParameters globals;
    globals.AddParameter("name", "world");
    globalLocalizationParameters.push_back(&globals);

    // Without a Replace call the text stays raw. Any Replace, even of a name the text lacks, is
    // enough to bring the global parameters in, and a value given by the caller beats the global
    // one.
    EXPECT_EQ(GetString2("hello").ToString(), "Hello {name}");
    EXPECT_EQ(GetString2("hello").Replace("other", 1).ToString(), "Hello world");
    EXPECT_EQ(GetString2("hello").Replace("name", "you").ToString(), "Hello you");
}

TEST_F(LocalizedTexts, ComposeTemplates) {
    StringReplaceParameters parameters;
    parameters.AddParameter("name", "you");
    // A parameter inside brackets beats the ones passed in: in the flag case "flag" has no value
    // and "=5" no name, so both are dropped, the value is split at its first "=" into "a=b", and
    // the later name=c loses. Without "term:" the whole of "hello&name=me" is taken as a key, and
    // an unknown key is written out without its brackets. Inner brackets expand before outer ones,
    // and an unclosed one stays as written. A bare "ping" gives "pong", which is not looked up
    // again.
    const struct {
        const char* text;
        const char* composed;
    } cases[] = {{"", ""},
                 {"bear", "big bear"},
                 {"[bear], [hello]\\n[bear]", "big bear, Hello you\nbig bear"},
                 {"[term:hello&flag&=5&name=a=b&name=c]", "Hello a=b"},
                 {"[hello&name=me]", "hello&name=me"},
                 {"[a [bear]] and [bear", "a big bear and [bear"},
                 {"{name} {unknown} {name2}", "you {unknown} {name2}"},
                 {"{unknown} {name}", "{unknown} {name}"},
                 {"} {name", "} {name"},
                 {"ping", "pong"}};

    for (const auto& c : cases) {
        EXPECT_EQ(GetCompositeText(c.text, parameters), c.composed) << c.text;
    }
    EXPECT_EQ(GetCompositeText("[bear] x{n}").Replace("n", 2).ToString(), "big bear x2");
}

TEST_F(LocalizedTexts, StopExpandingWhatHoldsItself) {
    constexpr size_t kGenerous = 1 << 20;
    StringReplaceParameters parameters;
    parameters.AddParameter("one", "x{one}");
    parameters.AddParameter("two", "{two}{two}");

    // The exact output is left open; expansion just has to end below the bound. Unlimited doubling
    // would pass it soon: "{two}" has 5 characters, and 18 rounds make 5 * 2^18 = 1,310,720, above
    // 1,048,576.
    for (const char* text : {"[echo]", "[bomb]", "{one}", "{two}"}) {
        EXPECT_LT(GetCompositeText(text, parameters).size(), kGenerous) << text;
    }
}

TEST_F(LocalizedTexts, DownloadedOnesWinUntilReplacedOrCleared) {
    Tracked screen;
    int refreshes = 0;
    Localization::onLocalize.Subscribe(&screen, [&] { ++refreshes; });

    // The header decides which column belongs to which language. The quoted cell holds doubled
    // quotes, a comma and a line break, which must not end it. The empty English cell for bear
    // leaves the file's text in force, and the row with too few cells is tolerated.
    UpdateTranslations("Key,Swedish,English\r\nwolf,ulv,\"a \"\"grey\"\",\nwolf\"\r\nbear,björn,\r\nshort\r\n");
    EXPECT_EQ(GetString("wolf"), "a \"grey\",\nwolf");
    EXPECT_EQ(GetString("bear"), "big bear");

    UpdateTranslations("Key,English\nbear,cub");
    // An update replaces the whole earlier download instead of merging with it, so wolf, absent
    // from the second table, returns to the file's text.
    EXPECT_EQ(GetString("wolf"), "wolf");
    EXPECT_EQ(GetString("bear"), "cub");

    ClearDynamicTranslations();
    EXPECT_EQ(GetString("bear"), "big bear");
    // Two updates and one clearing each notify the subscriber once.
    EXPECT_EQ(refreshes, 3);
}

TEST_F(LocalizedTexts, ReportFaultsInTermFiles) {
    // The expectations precede Load because the errors are logged while it runs. The key wolf
    // clashes across files of the same language, since all.txt already defines it.
    TestLog::ExpectError("English/more.txt: the term \"wolf\" is already defined");
    TestLog::ExpectError("English/more.txt:2: expected");
    folder.Write("English/more.txt", "wolf = again\nno equals sign");

    Localization::Load(folder.Path());
}

TEST(LocalizationUtil, WritesPercentagesAndSwapsCaseVariants) {
    EXPECT_EQ(GetPercentage(0.256f), "25.6%");
    // The input is a fraction, so 12 means 1200 percent. GetPercentage keeps one decimal and
    // groups thousands, while GetPercentage2 allows two decimals and drops trailing zeros.
    EXPECT_EQ(GetPercentage(12), "1,200.0%");
    EXPECT_EQ(GetPercentage2(0.1234f), "12.34%");
    EXPECT_EQ(GetPercentage2(0.055f), "5.5%");
    EXPECT_EQ(GetPercentage2(1), "100%");
    EXPECT_EQ(GetPercentage2(0), "0%");
    EXPECT_EQ(GetUppercaseTerm("wolf_lowercase"), "wolf_uppercase");
    // The case marker counts only as a suffix; in the middle of a key it is left alone.
    EXPECT_EQ(GetLowercaseTerm("a_uppercase_b"), "a_uppercase_b");
}

}  // namespace
}  // namespace grix
