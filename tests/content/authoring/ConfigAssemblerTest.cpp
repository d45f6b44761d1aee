/*
 * Checks how ConfigAssembler turns short descriptions into full lists and builds one game message
 * from a folder of JSON tables. Expand replaces keys that begin with a dollar sign inside a parsed
 * value. AssembleFolder reads game.json as the index, takes in a file for each table listed there,
 * and returns the config text, its version, the message and a manifest. Both refuse wrong input
 * with an exception.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "content/authoring/ConfigAssembler.h"
#include "content/loading/GameConfigLoader.h"
#include "core/files/Md5.h"
#include "support/TempFolder.h"

namespace grix {
namespace {

std::string Expanded(std::string_view source) {
    JsonValue value = JsonValue::Parse(source);
    ConfigAssembler::Expand(value);
    return ToJson(value);
}

// Left-out settings have defaults: a range starts at 0 with step 1, a curve stays level, and a
// column without a step repeats its value. In $lists the number of one key scales the series of
// the other, so b with 2 turns 10, 15 into 20, 30. The value $text stays as it is, because only
// keys are expanded.
TEST(ConfigAssembler, ExpandsDescriptionsWhereverTheyStand) {
    // With asChanges the first row holds the total and later rows the difference between rounded
    // totals, so 20, 21, 21, 22 becomes 20, 1, 0, 1, and adding up the rows gives the rounded
    // totals back. A suffix after $lists lets one object hold two descriptions, since its keys
    // must differ.
    const struct {
        const char* source;
        const char* expanded;
    } cases[] = {
        {R"({"$range": {"from": 10, "step": 5, "count": 4}})", "[10,15,20,25]"},
        {R"({"$range": {"count": 3}})", "[0,1,2]"},
        {R"({"$range": {"from": 7, "count": 0}})", "[]"},
        // 100, 150, 225: each rounded half away from zero to a multiple of 10.
        {R"({"$curve": {"from": 100, "growth": 1.5, "count": 3, "roundTo": 10}})", "[100,150,230]"},
        {R"({"$curve": {"from": 2.5, "count": 2}})", "[3,3]"},
        {R"({"$rows": {"count": 2, "columns": [{"from": 500, "step": 20}, {"from": 3}, {"from": 1, "step": 0.5}]}})",
         "[[500,3,1],[520,3,2]]"},
        // Totals 20, 20.5, 21 and 21.5, each rounded half away from zero: 20, 21, 21, 22.
        {R"({"$rows": {"count": 4, "columns": [{"from": 20, "step": 0.5, "asChanges": true}, {"from": 2}]}})",
         "[[20,2],[1,2],[0,2],[1,2]]"},
        {R"({"a": [{"$range": {"count": 2}}], "b": {"c": {"$range": {"from": 1, "count": 1}}}, "d": "$text"})",
         R"({"a":[[0,1]],"b":{"c":[1]},"d":"$text"})"},
        {R"({"first": [1], "$lists": {"name": "s_{r}_{x}", "count": 2, "r": {"a": 1, "b": 2},
                                      "x": {"hp": {"from": 10, "step": 5}, "mp": {"from": 3}}}, "last": [2]})",
         R"({"first":[1],"s_a_hp":[10,15],"s_a_mp":[3,3],"s_b_hp":[20,30],"s_b_mp":[6,6],"last":[2]})"},
        {R"({"$lists:one": {"name": "p{k}", "count": 1, "k": {"1": {"from": 1}}},
             "$lists:two": {"name": "q{k}", "count": 1, "k": {"1": {"from": 2}}}})",
         R"({"p1":[1],"q1":[2]})"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Expanded(c.source), c.expanded);
    }
}

// Besides bad counts and missing settings, the sources cover a $range beside another key, which
// cannot work as the list replaces the whole object, and a $lists name that would clash with a key
// already there.
TEST(ConfigAssembler, RefusesDescriptionsThatMakeNoSense) {
    const char* sources[] = {
        R"({"$ranges": {"count": 2}})",
        R"({"$range": {"from": 1}})",
        R"({"$range": {"count": 100000000}})",
        R"({"$range": {"count": -1}})",
        R"({"$range": [1, 2]})",
        R"({"$curve": {"count": 2, "roundTo": 0}})",
        R"({"$rows": {"count": 2}})",
        R"({"x": 1, "$range": {"count": 2}})",
        R"({"$lists": {"count": 1, "k": {"a": 1}}})",
        R"({"$lists": {"name": "n", "count": 1, "k": {"a": 1}}})",
        R"({"n": [], "$lists": {"name": "{k}", "count": 1, "k": {"n": 1}}})",
    };

    for (const char* source : sources) {
        SCOPED_TRACE(source);
        EXPECT_ANY_THROW(Expanded(source));
    }
}

class AssembledFolder : public testing::Test {
protected:
    void Write(const std::string& name, std::string_view text) const { folder.Write(name, text); }

    TempFolder folder;
};

TEST_F(AssembledFolder, MakesAMessageThatPassesBothChecksOfTheGame) {
    // The order of the tables here decides their order in the config, and the tables key itself is
    // not copied.
    Write("game.json", R"({"protocolVersion": "3", "variations": ["b"], "tables": ["properties", "listsOfInts"]})");
    Write("listsOfInts.json", R"({"levels": {"$range": {"from": 1, "count": 300}}})");
    Write("properties.json", R"({"gold_item_id": "currency_gold"})");

    const auto output = ConfigAssembler::AssembleFolder(folder.Path());

    EXPECT_TRUE(output.config.starts_with(
        R"({"protocolVersion":"3","variations":["b"],"properties":{"gold_item_id":"currency_gold"},)"
        R"("listsOfInts":{"levels":[1,2,3,)"));
    // The version is the MD5 of the exact config text, so that text has to go into the message
    // unchanged; writing it out again with other spacing would break the match.
    EXPECT_EQ(output.version, Md5::CreateMd5(output.config));
    EXPECT_EQ(output.message,
              R"({"clientGameConfigVersion":")" + output.version + R"(","clientGameConfig":)" + output.config + "}");
    EXPECT_TRUE(GameConfigLoader::DoValidate(output.message));
    EXPECT_TRUE(GameConfigLoader::DoValidateJsonFast(output.message));

    const JsonValue manifest = JsonValue::Parse(output.manifest);
    const JsonValue& entry = manifest.Find("gameConfigs")->AsList().at(0);
    EXPECT_EQ(entry.Find("clientGameConfigHash")->AsText(), output.version);
    EXPECT_EQ(ToJson(*entry.Find("variations")), R"(["b"])");
}

TEST_F(AssembledFolder, RefusesATableThatIsMissingListedTwiceOrNotListed) {
    Write("properties.json", "{}");
    // The file properties.json stays in the folder for all cases, which is why an empty list of
    // tables is refused too. Only game.json is rewritten.
    const struct {
        const char* index;
        const char* fault;
    } cases[] = {
        {R"({"tables": ["properties", "items"]})", "items, which has no file"},
        {R"({"tables": ["properties", "properties"]})", "lists properties twice"},
        {R"({"tables": []})", "is not listed"},
        {R"({"tables": ["properties"], "table": []})", "table"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Write("game.json", c.index);
        try {
            ConfigAssembler::AssembleFolder(folder.Path());
            ADD_FAILURE() << "assembled";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string_view(error.what()).find(c.fault), std::string_view::npos) << error.what();
        }
    }
}

TEST_F(AssembledFolder, RefusesAKeyThatNoRecordOfTheConfigReads) {
    Write("game.json", R"({"tables": ["units"]})");
    const auto unitsWith = [](std::string_view baseStats) {
        // Doubled braces print as single ones; the lone pair takes the base stats.
        return fmt::format(R"({{"units": {{"unit_wolf": {{"rarity": "Rare", "baseStats": {}}}}}}})", baseStats);
    };

    Write("units.json", unitsWith(R"({"strength": 14, "linkedBonus": 3, "critChance": 6, "blockChance": 5})"));
    EXPECT_NO_THROW(ConfigAssembler::AssembleFolder(folder.Path()));

    // The names of the rune slots are not those of the base stats.
    Write("units.json", unitsWith(R"({"strength": 14, "link": 3, "crit": 6})"));
    try {
        ConfigAssembler::AssembleFolder(folder.Path());
        ADD_FAILURE() << "assembled";
    } catch (const std::exception& error) {
        const std::string_view message = error.what();
        // The message names the file and the path to the record. Units appears twice in the path
        // because the table holds a key of the same name.
        EXPECT_NE(message.find("units.json: units.units.unit_wolf.baseStats"), std::string_view::npos) << message;
        EXPECT_NE(message.find(R"("link")"), std::string_view::npos) << message;
    }

    // A table that the config has no place for.
    Write("game.json", R"({"tables": ["units", "unitz"]})");
    // Both files are valid and empty now, so the refusal can come only from the name unitz.
    Write("units.json", "{}");
    Write("unitz.json", "{}");
    EXPECT_THROW(ConfigAssembler::AssembleFolder(folder.Path()), std::exception);
}

}  // namespace
}  // namespace grix
