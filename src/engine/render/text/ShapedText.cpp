/*
 * Turns a string and its style into glyphs measured in ems. Shape takes the markup out, then a
 * Shaper cuts each format span into runs of one face and one direction and has the face shape
 * them; sprites and control characters become glyphs of their own. Directions are found before the
 * runs are cut, and line breaks are marked last, because a glyph can stand for several characters.
 * The character index in each glyph refers to the text without markup and ties it to those
 * per-character tables.
 */
#include "engine/render/text/ShapedText.h"

#include <algorithm>

#include <linebreak.h>
#include <utf8proc.h>

#include "engine/render/images/Sprite.h"
#include "engine/render/text/FontFace.h"
#include "engine/render/text/InlineSprites.h"
#include "engine/render/text/RichText.h"

namespace grix::engine {
namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kEmojiSelector = 0xFE0F;
constexpr int kSpacesPerTab = 4;

std::int64_t shapeCount = 0;

const utf8proc_property_t& PropertiesOf(char32_t codePoint) {
    return *utf8proc_get_property(static_cast<utf8proc_int32_t>(codePoint));
}

// Line ends, tabs and separators: the Shaper gives them a blank glyph without asking for a face.
bool IsControl(char32_t codePoint) {
    const auto category = PropertiesOf(codePoint).category;
    return category == UTF8PROC_CATEGORY_CC || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

/// Whether the code point is drawn as one with the one before it: an accent, a skin tone, part of a joined emoji.
bool JoinsPrevious(char32_t previous, char32_t codePoint) {
    const int boundClass = PropertiesOf(codePoint).boundclass;
    return boundClass == UTF8PROC_BOUNDCLASS_EXTEND || boundClass == UTF8PROC_BOUNDCLASS_ZWJ ||
           previous == kZeroWidthJoiner;
}

/// Marks right-to-left letters, and the spaces and punctuation between two of them. Every language of the game runs
/// left to right; this is for names and chat.
std::vector<bool> FindRightToLeft(std::u32string_view text) {
    std::vector<bool> marks(text.size());
    std::optional<size_t> openRunEnd;
    // Neutral characters are marked only once another right-to-left letter follows. For letter,
    // comma, letter, the comma stays unmarked until the second letter fills from 1 to 2. A
    // left-to-right letter, a digit or a paragraph end closes the run first and leaves the comma
    // unmarked.
    for (size_t i = 0; i < text.size(); ++i) {
        const int direction = PropertiesOf(text[i]).bidi_class;
        // An accent counts only directly behind the run, so one that sits on a space does not
        // extend it.
        const bool isAccentInRun = direction == UTF8PROC_BIDI_CLASS_NSM && openRunEnd == i;
        if (direction == UTF8PROC_BIDI_CLASS_R || direction == UTF8PROC_BIDI_CLASS_AL || isAccentInRun) {
            std::fill(marks.begin() + openRunEnd.value_or(i), marks.begin() + i + 1, true);
            openRunEnd = i + 1;
        } else if (direction == UTF8PROC_BIDI_CLASS_L || direction == UTF8PROC_BIDI_CLASS_EN ||
                   direction == UTF8PROC_BIDI_CLASS_AN || direction == UTF8PROC_BIDI_CLASS_B) {
            openRunEnd.reset();
        }
    }
    return marks;
}

/// The character whose line-breaking rules apply to this one.
char32_t BreaksLike(char32_t codePoint) {
    // Older versions of the library abort on the letters that make up flags.
    if (PropertiesOf(codePoint).boundclass == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR) {
        // Lines may break around an ideograph, and so between flags. A break between the two
        // letters of one flag is dropped by MarkBreaks when they share a glyph.
        return U'一';
    }
    // An icon stays with the number beside it.
    return codePoint == U'\uFFFC' ? U'a' : codePoint;
}

/// For each character, whether a line may end after it.
std::vector<ShapedText::Break> FindBreaks(const RichText& text) {
    // The library wants its tables set up before the first use; the static does this once.
    [[maybe_unused]] static const bool initialised = (init_linebreak(), true);

    // A copy, changed one character for one, so the indices still match those of the text.
    std::u32string characters = text.characters;
    std::ranges::transform(characters, characters.begin(), BreaksLike);
    std::string rules(characters.size(), LINEBREAK_NOBREAK);
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(characters.data()), characters.size(), nullptr, rules.data());

    std::vector<ShapedText::Break> breaks(characters.size());
    for (const RichText::Span& span : text.spans) {
        for (int i = span.first; i < span.first + span.count; ++i) {
            // The library also demands a break at the end of the text, where there is no line to start.
            if (rules[i] == LINEBREAK_MUSTBREAK && IsControl(characters[i]) &&
                (i + 1 < std::ssize(characters) || characters[i] == U'\n')) {
                // A real line end holds even where noBreak is set. A newline that ends the text
                // counts too, so "a\n" gets an empty second line.
                breaks[i] = ShapedText::Break::Required;
            } else if (rules[i] == LINEBREAK_ALLOWBREAK && !span.format.noBreak) {
                breaks[i] = ShapedText::Break::Allowed;
            }
        }
    }
    return breaks;
}

// Keeps references to the text, style and font, which must outlive it. Run moves the glyphs out,
// so a Shaper serves once.
class Shaper {
public:
    Shaper(const RichText& text, const TextStyle& style, const Font& font)
        : text(text), characters(text.characters), style(style), font(font), rightToLeft(FindRightToLeft(characters)) {}

    std::vector<ShapedText::Glyph> Run() {
        for (const RichText::Span& span : text.spans) {
            const int end = span.first + span.count;
            for (int first = span.first; first < end;) {
                first = AddRun(first, end, span.format);
            }
        }
        MarkBreaks();
        return std::move(glyphs);
    }

private:
    /// Adds the characters that go together from `first` on, and returns where the next run starts.
    int AddRun(int first, int end, const TextFormat& format) {
        if (!format.spriteName.empty()) {
            AddSprite(first, format);
            return first + 1;
        }
        const FontFace* face = IsControl(characters[first]) ? nullptr : FaceAt(first, format);
        if (face == nullptr) {
            AddBlank(first, format);
            return first + 1;
        }

        int next = first + 1;
        // The run ends with its face, its direction or its span. A character that joins the
        // previous one stays whatever face it would get alone, or accents and joined emoji would
        // come apart.
        while (next < end && !IsControl(characters[next]) && rightToLeft[next] == rightToLeft[first] &&
               (JoinsPrevious(characters[next - 1], characters[next]) || FaceAt(next, format) == face)) {
            ++next;
        }
        for (const FontFace::ShapedGlyph& shaped : face->Shape(characters, first, next - first, rightToLeft[first])) {
            // Advance and offset are scaled here, so later steps multiply them by the font size
            // alone. Letter spacing goes only to glyphs that move the pen, which keeps an accent
            // of no width on its letter.
            glyphs.push_back(
                {.face = face,
                 .id = shaped.id,
                 .character = shaped.character,
                 .advance = (shaped.advance + (shaped.advance > 0 ? style.letterSpacing : 0)) * format.scale,
                 .offset = shaped.offset * format.scale,
                 .scale = format.scale,
                 .color = format.color,
                 .thickened = format.bold && !face->IsBold(),
                 .isSpace = characters[shaped.character] == U' ',
                 .rightToLeft = rightToLeft[first]});
        }
        return next;
    }

    const FontFace* FaceAt(int index, const TextFormat& format) const {
        // The selector follows the character that it changes, so the face depends on looking one
        // ahead. Without an emoji face that has the character, the font chooses as usual.
        const bool asksForEmoji = index + 1 < std::ssize(characters) && characters[index + 1] == kEmojiSelector;
        if (asksForEmoji && FontFace::Emoji() != nullptr && FontFace::Emoji()->Has(characters[index])) {
            return FontFace::Emoji();
        }
        return font.FaceFor(characters[index], format.bold);
    }

    void AddBlank(int index, const TextFormat& format) {
        constexpr float kSpaceWidth = 0.25f;
        // A tab is 4 * 0.25 = 1 em wide. A line end has no width, but its glyph is needed to carry
        // the required break.
        const float advance = characters[index] == U'\t' ? kSpacesPerTab * kSpaceWidth * format.scale : 0;
        glyphs.push_back({.character = index, .advance = advance, .scale = format.scale, .isSpace = true});
    }

    void AddSprite(int index, const TextFormat& format) {
        ShapedText::Glyph glyph{
            .sprite = InlineSprites::Find(format.spriteName), .character = index, .scale = format.scale};
        // A sprite twice as wide as high advances by 1.1 * 2 + 2 * 0.05 = 2.3 ems at scale 1. An
        // unknown one keeps a glyph of no width, so its character is still counted.
        if (glyph.sprite != nullptr) {
            glyph.advance =
                (ShapedText::kSpriteHeight * glyph.sprite->Aspect() + 2 * ShapedText::kSpriteMargin) * format.scale;
        }
        glyphs.push_back(std::move(glyph));
    }

    void MarkBreaks() {
        const std::vector<ShapedText::Break> breaks = FindBreaks(text);
        for (size_t i = 0; i < glyphs.size(); ++i) {
            // A glyph covers the characters up to the next glyph's. A ligature of characters 3 and
            // 4 takes the break after 4; of two glyphs for one character only the last takes a
            // break, so none falls between them.
            const int next = i + 1 < glyphs.size() ? glyphs[i + 1].character : static_cast<int>(characters.size());
            if (next > glyphs[i].character) {
                glyphs[i].breakAfter = breaks[next - 1];
            }
        }
    }

    const RichText& text;
    std::u32string_view characters;
    const TextStyle& style;
    const Font& font;
    // Built from characters, which must be declared before it.
    std::vector<bool> rightToLeft;
    std::vector<ShapedText::Glyph> glyphs;
};

}  // namespace

ShapedText ShapedText::Shape(std::string_view text, const TextStyle& style) {
    ++shapeCount;
    const TextFormat base{.bold = style.bold, .uppercase = style.uppercase};
    const RichText rich = style.richText ? RichText::Parse(text, base, style.fontSize) : RichText::Plain(text, base);
    const Font& font = style.font != nullptr ? *style.font : Font::Default();

    ShapedText shaped{.characterCount = static_cast<int>(rich.characters.size())};
    // Set for empty text too, whose one line still needs a baseline.
    if (const FontFace* face = font.FaceFor(U'H', style.bold)) {
        shaped.capHeight = face->CapHeight();
    }
    if (!rich.characters.empty()) {
        shaped.glyphs = Shaper(rich, style, font).Run();
    }
    return shaped;
}

std::int64_t ShapedText::ShapeCount() {
    return shapeCount;
}

}  // namespace grix::engine
