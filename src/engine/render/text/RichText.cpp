/*
 * Turns tagged text into plain characters and spans of formatting. Parse hands text that has a "<"
 * to a MarkupReader, which walks it once from the front: a tag it knows changes the formats in
 * force, and the rest goes through AppendSpan. Plain calls AppendSpan directly, so both ways build
 * gapless spans by the same rules. Escape works the other way, writing the tags that the reader
 * turns back into "<" and "{".
 */
#include "engine/render/text/RichText.h"

#include <algorithm>
#include <map>

#include "base/Numbers.h"
#include "base/Strings.h"
#include "base/Utf8.h"

namespace grix::engine {
namespace {

constexpr std::string_view kObjectReplacement = "\uFFFC";
// Counted in bytes from the "<", so a stray one costs a short search and not a scan of all the
// text behind it.
constexpr size_t kMaxTagLength = 128;
constexpr float kMaxTagScale = 20;
/// The tag that stands for "<".
constexpr std::string_view kLessThan = "lt";
/// The tag that stands for "{", which a text's parameters would otherwise take for one of theirs.
constexpr std::string_view kLeftBrace = "lbrace";

void AppendSpan(RichText& text, std::string_view piece, const TextFormat& format) {
    if (piece.empty()) {
        return;
    }

    // Upper case is applied before counting, so the span's count is that of the characters as
    // shown.
    const std::u32string characters = Utf8::Decode(format.uppercase ? ToUpper(piece) : std::string(piece));
    // Neighbouring pieces of one format share a span, so text around an unknown tag is not cut in
    // two.
    if (text.spans.empty() || text.spans.back().format != format) {
        text.spans.push_back({static_cast<int>(text.characters.size()), 0, format});
    }
    text.spans.back().count += static_cast<int>(characters.size());
    text.characters += characters;
}

class MarkupReader {
public:
    MarkupReader(const TextFormat& base, float fontSize) : base(base), fontSize(fontSize) {}

    RichText Read(std::string_view markup) {
        while (!markup.empty()) {
            const size_t close = markup.starts_with('<') ? markup.substr(0, kMaxTagLength).find('>') : markup.npos;
            if (close != markup.npos && ReadTag(markup.substr(1, close - 1))) {
                markup.remove_prefix(close + 1);
                continue;
            }
            // Searching from 1 steps over a "<" that began no tag: "<3 <b>" first gives the piece
            // "<3 ". Each pass takes at least one byte, so the loop ends.
            const std::string_view piece = markup.substr(0, markup.find('<', 1));
            AppendSpan(result, piece, CurrentFormat());
            markup.remove_prefix(piece.size());
        }
        return std::move(result);
    }

private:
    // The innermost open colour and size win. Switches only add to the base, so no closing tag can
    // remove bold that the label itself asks for.
    TextFormat CurrentFormat() const {
        return {.color = colors.empty() ? base.color : colors.back(),
                .scale = scales.empty() ? base.scale : scales.back(),
                .bold = base.bold || openSwitches.at("b") > 0,
                .noBreak = base.noBreak || openSwitches.at("nobr") > 0,
                .uppercase = base.uppercase || openSwitches.at("uppercase") > 0};
    }

    /// False when it is no tag of ours.
    bool ReadTag(std::string_view tag) {
        // Only the first "=" divides the tag: sprite name="gold" gives the name "sprite name" and,
        // once trimmed, the value gold.
        const size_t equals = tag.find('=');
        const std::string name = ToLower(tag.substr(0, equals));
        if (equals != tag.npos) {
            return Open(name, TrimView(tag.substr(equals + 1), "\"' "));
        }
        if (name.starts_with('/')) {
            return Close(name.substr(1));
        }
        if (name == kLessThan) {
            // Goes straight to the result, so this "<" is not read again as the start of a tag.
            AppendSpan(result, "<", CurrentFormat());
            return true;
        }
        if (name == kLeftBrace) {
            AppendSpan(result, "{", CurrentFormat());
            return true;
        }
        if (!openSwitches.contains(name)) {
            return false;
        }
        ++openSwitches[name];
        return true;
    }

    // A value that cannot be read opens nothing and returns false, which leaves the whole tag
    // standing as text.
    bool Open(const std::string& name, std::string_view value) {
        if (name == "color") {
            const std::optional<Color> color = Color::Parse(value);
            if (color) {
                colors.push_back(*color);
            }
            return color.has_value();
        }
        if (name == "size") {
            const std::optional<float> scale = ParseScale(value);
            if (scale) {
                scales.push_back(std::clamp(*scale, 0.0f, kMaxTagScale));
            }
            return scale.has_value();
        }
        if ((name == "sprite name" || name == "sprite") && !value.empty()) {
            TextFormat format = CurrentFormat();
            format.spriteName = value;
            AppendSpan(result, kObjectReplacement, format);
            return true;
        }
        return false;
    }

    // Each kind closes on its own, so tags may overlap without nesting. A closing tag with nothing
    // open is still swallowed: the lists stay empty and the counters stop at 0.
    bool Close(const std::string& name) {
        if (name == "color") {
            colors.resize(std::max<size_t>(colors.size(), 1) - 1);
        } else if (name == "size") {
            scales.resize(std::max<size_t>(scales.size(), 1) - 1);
        } else if (openSwitches.contains(name)) {
            openSwitches[name] = std::max(openSwitches[name] - 1, 0);
        } else {
            return false;
        }
        return true;
    }

    // Gives a factor on the label's size, not on that of an enclosing tag. At a font size of 20,
    // "25" gives 25 / 20 = 1.25, "80%" gives 0.8 and "+4" gives 24 / 20 = 1.2.
    std::optional<float> ParseScale(std::string_view value) const {
        const std::optional<float> number = TryParse<float>(RemoveSuffix(value, "%"));
        if (!number || fontSize <= 0) {
            return std::nullopt;
        }
        if (value.ends_with('%')) {
            return *number / 100;
        }
        const bool isRelative = value.starts_with('+') || value.starts_with('-');
        return (isRelative ? fontSize + *number : *number) / fontSize;
    }

    // A reference, so the format must outlive the reader.
    const TextFormat& base;
    float fontSize;
    RichText result;
    std::vector<Color> colors;
    std::vector<float> scales;
    std::map<std::string, int, std::less<>> openSwitches{{"b", 0}, {"nobr", 0}, {"uppercase", 0}};
};

}  // namespace

RichText RichText::Parse(std::string_view markup, const TextFormat& base, float fontSize) {
    if (markup.find('<') == markup.npos) {
        return Plain(markup, base);
    }
    return MarkupReader(base, fontSize).Read(markup);
}

std::string RichText::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // "a<b" becomes "a<lt>b". A ">" can stay, since it means nothing without a "<" before it.
    for (const char character : text) {
        if (character == '<') {
            escaped += "<lt>";
        } else if (character == '{') {
            escaped += "<lbrace>";
        } else {
            escaped += character;
        }
    }
    return escaped;
}

RichText RichText::Plain(std::string_view text, const TextFormat& format) {
    RichText result;
    AppendSpan(result, text, format);
    return result;
}

}  // namespace grix::engine
