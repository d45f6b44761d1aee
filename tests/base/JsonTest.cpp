/*
 * Checks the JSON reader and writer on types that list their fields in a Describe method, which
 * serves both directions. Hand gathers the kinds of field, from numbers and enums to raw JSON and
 * a nested Hand, and Figure with Ring covers types chosen by name. The tests go through round
 * trips, filling an existing object, error messages, strict reading and the free-form JsonValue
 * tree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "base/JsonValue.h"
#include "base/TimeSpan.h"

namespace grix {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

GRIX_ENUM(Suit, Hearts, Spades = 5);

struct Extent {
    int width = 0;
    int height = 0;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, width, height); }
};

struct Hand {
    std::string id;
    int64_t score = 0;
    // This default and those of default_ and extent differ from zero, so a zero value here cannot
    // be left out unnoticed.
    int moves = 3;
    bool default_ = true;
    float odds = 0;
    Suit suit = Suit::Hearts;
    Extent extent = {.width = 1};
    std::optional<Extent> margin;
    std::vector<Extent> cards;
    OrderedMap<Suit, int> counts;
    DateTime dealtOn;
    TimeSpan timeLeft;
    RawJson signedPart;
    std::shared_ptr<const Hand> next;

    void Describe(Archive& archive) {
        GRIX_FIELDS(archive, id, score, moves, default_, odds, suit, extent, margin, cards, counts, dealtOn, timeLeft);
        // The key is given as text because signed is a reserved word in C++ and cannot name a
        // field.
        archive.Field("signed", signedPart);
        archive.Field("next", next);
    }
};

struct Figure {
    using RegistryBase = Figure;
    // Figures are owned through pointers to this base, so deleting a Ring needs the virtual
    // destructor.
    virtual ~Figure() = default;
    virtual void Describe(Archive& archive) = 0;
};

struct Ring : Figure {
    int radius = 0;

    void Describe(Archive& archive) override { GRIX_FIELDS(archive, radius); }
};

TEST(Json, LeavesOutOnlyWhatReadsBackTheSame) {
    Hand hand;
    EXPECT_EQ(ToJson(hand, {.omitDefaults = true}), R"({"moves":3,"default":true,"extent":{"width":1}})");

    hand.moves = 0;
    hand.default_ = false;
    hand.extent.width = 0;
    hand.margin = Extent();
    // Without "moves":0 a reader would start from 3 and stay there; the same holds for the width,
    // whose default inside Hand is 1. The empty margin is written as {} because leaving it out
    // would mean no margin at all.
    EXPECT_EQ(ToJson(hand, {.omitDefaults = true}), R"({"moves":0,"default":false,"extent":{"width":0},"margin":{}})");
}

TEST(Json, CarriesEveryKindOfFieldBothWays) {
    // The score is -(2^53 + 1), which a double cannot hold, so it has to pass as an integer. The
    // enum is written as its number but as a name when it is a map key, and the "signed" part
    // keeps its spaces, the 1.50 and the brackets inside its strings.
    const std::string text =
        R"({"id":"a\"\n\u0001é","score":-9007199254740993,"moves":3,"default":true,"odds":-0.1,"suit":5,)"
        R"("extent":{"width":1},"cards":[{"height":2},{}],"counts":{"Spades":1,"Hearts":0},)"
        R"("timeLeft":"1.02:03:04","signed":{ "b" : [1.50, "}\"]"] },"next":{"moves":1,"default":true,"extent":{"width":1}}})";

    EXPECT_EQ(ToJson(Clone(FromJson<Hand>(text)), {.omitDefaults = true}), text);
}

TEST(Json, FillsInPlaceAndAcceptsEitherFormOfAValue) {
    Hand hand = {.moves = 7, .extent = {4, 5}, .margin = Extent(), .cards = {{1, 1}}};

    // Numbers and texts stand in for each other, and 86400000 milliseconds are the one day that
    // dealtOn shows. Keys that are absent leave their value, so the width stays 4; null leaves
    // moves at 7 but clears the optional margin, and the empty list removes the old card.
    ReadJson(R"({"new":[{}],"id":120,"score":"86400000","odds":"1e-60","suit":"spades","extent":{"height":6.0},
                 "moves":null,"margin":null,"cards":[],"dealtOn":"1970-01-02T00:00:00Z"})",
             hand);

    EXPECT_EQ(hand.id, "120");
    EXPECT_EQ(hand.dealtOn, DateTime::FromUnixMilliseconds(hand.score));
    EXPECT_EQ(hand.suit, Suit::Spades);
    EXPECT_EQ(hand.moves, 7);
    EXPECT_EQ(ToJson(hand.extent), R"({"width":4,"height":6})");
    EXPECT_FALSE(hand.margin);
    EXPECT_TRUE(hand.cards.empty());
}

TEST(Json, NamesTheKeyOrOffsetOfBrokenInput) {
    // Each message is searched for as a part of the whole. Offsets count from zero, so the second
    // object of "{} {}" is at 3, and cards[1] is the second card. The 100000 open brackets must
    // end in an error too, not exhaust the stack.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "hand.json: invalid JSON at offset 0"},
        {R"({"id":"a)", "invalid JSON at offset 8"},
        {"{} {}", "invalid JSON at offset 3"},
        {"{\"id\":\"\xFF\"}", "invalid JSON at offset"},
        {std::string(100000, '['), "invalid JSON at offset"},
        {"[]", "hand.json: expected an object but found a list"},
        {R"({"cards":[{},{"width":"wide"}]})", "hand.json: cards[1].width: expected an integer but found a text"},
        {R"({"moves":1.5})", "moves: expected an integer"},
        {R"({"moves":3000000000})", "moves: 3000000000 is not between"},
        {R"({"next":{"suit":"Clubs"}})", "next.suit: \"Clubs\" is no Suit"},
        {R"({"counts":{"Clubs":1}})", "counts.Clubs: the key is no Suit"},
        {R"({"dealtOn":"soon"})", "dealtOn: expected a date"},
    };

    for (const auto& c : cases) {
        EXPECT_THAT([&] { FromJson<Hand>(c.text, {.source = "hand.json"}); },
                    ThrowsMessage<ArchiveError>(HasSubstr(c.message)));
    }
}

TEST(Json, StrictReadingRefusesWhatNoFieldKnows) {
    EXPECT_THAT([] { FromJson<Hand>(R"({"extent":{"depth":1}})", {.strict = true}); },
                ThrowsMessage<ArchiveError>(HasSubstr("extent: unknown or repeated key \"depth\"")));
    // Suit has only 0 and 5. Strict reading refuses 2, while the default reading keeps the number
    // as it is.
    EXPECT_THROW(FromJson<Hand>(R"({"suit":2})", {.strict = true}), ArchiveError);
    EXPECT_EQ(ToInt(FromJson<Hand>(R"({"suit":2})").suit), 2);
}

TEST(Json, NeverWritesWhatItCannotRead) {
    // The byte FF is not valid UTF-8 and comes back as the replacement character; infinity has no
    // JSON number, yet it survives the copy.
    const Hand hand = Clone(Hand{.id = "a\xFFz", .odds = -std::numeric_limits<float>::infinity()});

    EXPECT_EQ(hand.id, "a\uFFFDz");
    EXPECT_EQ(hand.odds, -std::numeric_limits<float>::infinity());
}

TEST(Json, MakesRegisteredTypesByName) {
    using Figures = std::vector<std::unique_ptr<Figure>>;
    // Registration has to come first, as the reader finds the class by the "$type" text. A null
    // entry stays an empty pointer.
    TypeRegistry<Figure>::Register<Ring>("Ring");
    const std::string text = R"([{"$type":"Ring","radius":2},null])";

    EXPECT_EQ(ToJson(FromJson<Figures>(text, {.strict = true})), text);
    EXPECT_THAT([] { FromJson<Figures>(R"([{"$type":"Cube"}])"); },
                ThrowsMessage<ArchiveError>(HasSubstr("[0]: unknown type Cube")));
}

TEST(JsonValue, EditsATreeAndKeepsItsOrder) {
    JsonValue tree = JsonValue::Parse(R"({"z":{"old":[1,2.5,null]},"a":true})");

    // The new value lies inside the one it replaces, so it has to be taken out before the old
    // value goes.
    tree["z"] = tree["z"]["old"];
    // Indexing a missing key creates it, here on two levels. New keys go to the end, and z keeps
    // its place although its value changed.
    tree["m"]["name"] = "fox";
    tree["e"] = JsonValue::List();

    EXPECT_EQ(ToJson(tree), R"({"z":[1,2.5,null],"a":true,"m":{"name":"fox"},"e":[]})");
    EXPECT_EQ(ToJson(tree["m"], {.indent = true}), "{\n  \"name\": \"fox\"\n}");
    EXPECT_THROW(tree["a"].AsText(), ArchiveError);
}

}  // namespace
}  // namespace grix
