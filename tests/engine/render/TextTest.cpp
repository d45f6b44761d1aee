/*
 * Checks text from markup to pixels: RichText turns tags into characters and format spans,
 * TextBlock arranges them into lines within a box, and TextMesh draws them on the stage. The tests
 * of the first two need no scene and compare against measured widths, so they hold for other font
 * metrics too. The drawing tests take the stage fixture under another name and judge captured
 * images or the count of shapings.
 */
#include <algorithm>
#include <string>

#include "base/Utf8.h"
#include "engine/render/StageTest.h"
#include "engine/render/components/TextMesh.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/RichText.h"

namespace grix::engine {
namespace {

TextBlock Block(std::string_view text, const TextStyle& style = {}) {
    TextBlock block;
    block.SetText(text);
    block.SetStyle(style);
    return block;
}

// Widths are measured at the default style, so a box derived from them fits text of that style
// only.
float WidthOf(std::string_view text) {
    return Block(text).PreferredSize().x;
}

TEST(RichText, TakesOutItsOwnTagsAndLeavesTheRest) {
    // Quotes round a value are optional and a tag may stay open. An unknown tag, an unfinished one
    // or one with an unknown value stays as text, while a closing tag with nothing to close still
    // vanishes. In the last case the first bracket is plain text and the tag starts at the second.
    const std::pair<const char*, const char*> cases[] = {
        {"<b>a</b><color=\"red\">b<size=30>c", "abc"},
        {"1 < 2 <i>and</i> <b", "1 < 2 <i>and</i> <b"},
        {"<color=nope>a</color></b>", "<color=nope>a"},
        {"<<b>é<uppercase>é</uppercase>é", "<éÉé"},
    };
    for (const auto& [markup, visible] : cases) {
        EXPECT_EQ(Utf8::Encode(RichText::Parse(markup, {}, 20).characters), visible);
    }
}

TEST(RichText, AnEscapedTextShowsItsTagsAndBracesAsCharactersWithinMarkup) {
    const char* const names[] = {"<color=red>x</color>", "<sprite name=a>", "<b>", "a<lt>b", "<<", "plain", "{name}"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // As in a term that names a player: "{name} joined", its own colour around it.
        const std::string markup = "<color=#00f>" + RichText::Escape(name) + "</color> joined";
        const RichText text = RichText::Parse(markup, {}, 20);
        EXPECT_EQ(Utf8::Encode(text.characters), std::string(name) + " joined");
        // A size or sprite tag inside the name would show up as a scale other than 1 or as a
        // sprite name in one of the spans.
        for (const RichText::Span& span : text.spans) {
            EXPECT_TRUE(span.format.spriteName.empty());
            EXPECT_EQ(span.format.scale, 1);
        }
        // Blue is the colour of the surrounding markup; red here would mean that the name's own
        // tag had been read.
        EXPECT_EQ(text.spans.front().format.color, Color::Blue());
        EXPECT_EQ(RichText::Escape(name).find('{'), std::string::npos) << "no place for a parameter";
    }
}

TEST(TextBlock, APlayersNameSetAsTypedDrawsAsTypedWhereTheStyleReadsTags) {
    const std::string name = "<color=#f00><size=80>X";
    // The base colour is white, so a vertex without green can only come from the red tag.
    const auto drawsRed = [](const TextBlock& block) {
        Geometry geometry;
        block.AppendGeometry(geometry, Rect{0, 0, 2000, 200}, Color::White());
        return std::ranges::any_of(geometry.vertices, [](const Vertex& vertex) { return vertex.color.g == 0; });
    };
    // Read as markup, it would be one large red letter.
    const TextBlock markup = Block(name);
    // These two are asserted because the checks below prove nothing unless the same string, read
    // as markup, does give one red letter.
    ASSERT_EQ(markup.CharacterCount(), 1);
    ASSERT_TRUE(drawsRed(markup));

    TextBlock typed;
    // The second argument sets the text as typed, which overrides the style's tag reading for this
    // text only: the next SetText without it reads tags again.
    typed.SetText(name, true);

    EXPECT_FALSE(typed.ReadsTags());
    EXPECT_EQ(typed.CharacterCount(), Utf8::Length(name));
    EXPECT_NEAR(typed.PreferredSize().x, Block(name, {.richText = false}).PreferredSize().x, 0.01f)
        << "every character";
    EXPECT_NEAR(typed.PreferredSize().y, Block("X").PreferredSize().y, 0.01f) << "at the style's own size";
    EXPECT_FALSE(drawsRed(typed));

    typed.SetText("<b>term</b>");
    EXPECT_TRUE(typed.ReadsTags()) << "a text of the game's own reads its tags again";
    EXPECT_EQ(typed.CharacterCount(), 4);
}

TEST(RichText, TagsNestAndMayStayOpen) {
    // Colour and size nest separately, so closing the colour before the size is allowed. With a
    // base size of 20, b is red at 30 / 20 = 1.5, c falls back to blue but keeps 1.5, and d is
    // blue at 0.5.
    const RichText text = RichText::Parse("<color=#00f>a<color=red><size=\"30\">b</color>c</size><size=50%>d", {}, 20);

    ASSERT_EQ(text.spans.size(), 4u);
    EXPECT_EQ(text.spans[1].format, (TextFormat{.color = Color::Red(), .scale = 1.5f}));
    EXPECT_EQ(text.spans[2].format, (TextFormat{.color = Color::Blue(), .scale = 1.5f}));
    EXPECT_EQ(text.spans[3].format, (TextFormat{.color = Color::Blue(), .scale = 0.5f}));
}

TEST(TextBlock, BreaksLinesWhereTheLanguageAllows) {
    const struct {
        const char* text;
        float width;
        // An end counts visible characters and is exclusive, and it includes the space or newline
        // at which the line broke: "one two " ends at 8, though the box is only as wide as "one
        // two".
        std::vector<int> lineEnds;
    } cases[] = {
        {"one two three", WidthOf("one two"), {8, 13}},
        {"a 12<nobr> </nobr>480", WidthOf("12 480"), {2, 8}},
        {"a\n\nb\n", 500, {2, 3, 5, 5}},
        {"mmmmm", WidthOf("mm") + 1, {2, 4, 5}},
        {"ab", 0, {1, 2}},
    };
    for (const auto& c : cases) {
        const TextBlock block = Block(c.text);
        std::vector<int> ends;
        for (const TextBlock::Line& line : block.Arrange({0, 0, c.width, 100}).lines) {
            ends.push_back(line.end);
        }
        EXPECT_EQ(ends, c.lineEnds) << c.text;
        // A line is 24 * 1.2 = 28.8 high, so the four lines of the third case need 115.2.
        EXPECT_NEAR(block.PreferredSize(c.width).y, c.lineEnds.size() * 24 * 1.2f, 0.01f) << c.text;
    }
}

TEST(TextBlock, ShrinksOrCutsTextToItsBox) {
    const Rect box{0, 0, WidthOf("Legendary") / 2, 100};

    const TextBlock shrinking = Block("Legendary", {.autoSize = true});
    // Half the width needs half the default size of 24. The 1 by 1 box below shows that shrinking
    // stops at 10.
    EXPECT_NEAR(shrinking.Arrange(box).fontSize, 12, 0.2f);
    EXPECT_EQ(shrinking.Arrange(box).lines.size(), 1u);
    EXPECT_EQ(shrinking.Arrange({0, 0, 1, 1}).fontSize, 10);

    for (const bool wrap : {false, true}) {
        const TextBlock cut = Block("Legendary chest", {.wrap = wrap, .overflow = TextOverflow::Ellipsis});
        // A height of 30 has room for one line of 28.8, so wrapping cannot help and the text is
        // cut in both modes.
        const TextBlock::Layout& layout = cut.Arrange({0, 0, box.width, 30});
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_TRUE(layout.lines[0].endsInEllipsis);
        EXPECT_LE(layout.bounds.width, box.width + 0.01f);
    }

    // A line of a narrow feed: the long name shrinks before it would split, and where even the smallest size
    // cannot hold it, it is cut with the mark on its own line while the words after it wrap at the spaces.
    const std::string name = "PLAYER5672";
    const TextBlock feed = Block(name + " joined the guild", {.autoSize = true, .overflow = TextOverflow::Ellipsis});
    // At 0.7 of the width the name fits at about 24 * 0.7 = 16.8, above the smallest size. At 0.2
    // it would need 4.8, so the size stops at 10 and the name is cut.
    const Rect narrow{0, 0, WidthOf(name) * 0.7f, 200};
    const TextBlock::Layout& shrunk = feed.Arrange(narrow);
    EXPECT_LT(shrunk.fontSize, 24);
    // The line ends at 11: ten letters and the space after them.
    EXPECT_EQ(shrunk.lines[0].end, static_cast<int>(name.size()) + 1) << "the name stays whole";
    EXPECT_FALSE(shrunk.lines[0].endsInEllipsis);
    const TextBlock::Layout& cut = feed.Arrange({0, 0, WidthOf(name) * 0.2f, 200});
    EXPECT_EQ(cut.fontSize, 10);
    EXPECT_TRUE(cut.lines[0].endsInEllipsis);
    EXPECT_EQ(cut.lines[1].first, static_cast<int>(name.size()) + 1) << "no piece of the name on the next line";
    EXPECT_FALSE(cut.lines[1].endsInEllipsis);
}

TEST(TextBlock, FindsAGlyphForEveryScriptAndJoinsEmoji) {
    for (const char* text : {"Привет", "★♥→", "مرحبا", "שלום", "สวัสดี", "नमस्ते"}) {
        for (const ShapedText::Glyph& glyph : ShapedText::Shape(text, {}).glyphs) {
            // Glyph 0 is the font's mark for a missing character.
            EXPECT_NE(glyph.id, 0u) << text;
        }
    }
    // These are sequences of several code points; one that failed to join would come out wider
    // than the single fox.
    for (const char* emoji : {"🧙‍♂️", "👍🏽", "🇸🇪", "1️⃣", "❤️"}) {
        EXPECT_NEAR(WidthOf(emoji), WidthOf("🦊"), 0.01f) << emoji;
    }
    // The tag counts as three characters and the invalid byte as one more.
    EXPECT_EQ(Block("<b>\xff", {.richText = false}).CharacterCount(), 4);
}

TEST(TextBlock, AGlyphDrawnAheadIsNotDrawnAgain) {
    // A letter that no other text here uses, in the default font and in a fallback face.
    for (const char32_t letter : {U'\u0110', U'\u0416'}) {
        const engine::Font& font = engine::Font::Default();
        // The result tells whether the call drew the glyph. Had an earlier text already drawn the
        // letter, the first call would return false as well.
        EXPECT_TRUE(font.PrepareGlyph(letter, true));
        EXPECT_FALSE(font.PrepareGlyph(letter, true)) << "kept once drawn";
    }
}

TEST(TextBlock, CaretAndPointerAgree) {
    const TextBlock block = Block("office 🦊\ntwo");
    const Rect box{0, 0, 300, 100};
    for (int index = 0; index <= block.CharacterCount(); ++index) {
        // The point lies just beside the caret, still nearer to this boundary than to the next.
        // The text brings in letters that a font may join, an emoji and a second line.
        EXPECT_EQ(block.IndexAt(box, block.CaretRect(box, index).Center() + Vector2(1, 3)), index);
    }
    EXPECT_EQ(Block("", {.align = TextAlignment::Left}).CaretRect(box, 0).x, 0);
}

using TextDrawing = StageTest;

TEST_F(TextDrawing, CapitalsAreCentredOutlinedAndSharpAtAnySize) {
    // An H is symmetric and has no descender, so the middle of its ink is the middle of the
    // capital; position 5 5 is pixel (50, 50).
    Show(R"(<TextMesh text="H" fontSize="1000" bold="true" outlineWidth="50" outlineColor="#f00" position="5 5 0"/>)");

    const Image shot = Pixels::Capture();
    const Rect ink = Pixels::InkBounds(shot, Color::Black());
    EXPECT_NEAR(ink.Center().x, 50, 2);
    EXPECT_NEAR(ink.Center().y, 50, 0.5f);
    // Two pixels in from the left edge still lies in the outline, seven pixels in lies in the
    // stem.
    EXPECT_TRUE(Pixels::Is(shot, {ink.x + 2, 50}, Color::Red()));
    EXPECT_TRUE(Pixels::Is(shot, {ink.x + 7, 50}, Color::White()));
}

TEST_F(TextDrawing, TagsColourLettersAndInsertSprites) {
    Assets::AddFile("art/gem.svg", R"(<svg width="8" height="8"><rect width="8" height="8" fill="#00f"/></svg>)");
    Assets::AddFile("resources/inline_sprites.json",
                    R"({"$type": "InlineSprites", "sprites": {"gem": "art/gem.svg"}})");
    TextMesh& label = Show<TextMesh>(R"(<TextMesh fontSize="300" bold="true" color="#0f0" position="5 5 0"/>)");
    // Set in code, since an XML attribute would need its brackets and quotes escaped. The first H
    // keeps the label's green.
    label.text = R"(H<color=red>H<sprite name="gem">)";

    const Image shot = Pixels::Capture();
    EXPECT_GT(Pixels::Count(shot, Color::Green()), 50);
    EXPECT_GT(Pixels::Count(shot, Color::Red()), 50);
    EXPECT_NEAR(Pixels::Count(shot, Color::Blue()), 33 * 33, 70);
}

TEST_F(TextDrawing, ShapesOnlyWhenTheTextChanges) {
    TextMesh& label = Show<TextMesh>(R"(<TextMesh text="120"/>)");
    Pixels::Capture();
    // The count is shared by all texts, so only its difference matters, and it is read after a
    // first capture has shaped the label.
    const std::int64_t before = ShapedText::ShapeCount();

    label.color = Color::Red();
    label.size = {3, 1};
    Pixels::Capture();
    EXPECT_EQ(ShapedText::ShapeCount(), before);

    label.text = "121";
    Pixels::Capture();
    EXPECT_EQ(ShapedText::ShapeCount(), before + 1);
}

}  // namespace
}  // namespace grix::engine
