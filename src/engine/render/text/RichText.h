#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace grix::engine {

/// How a stretch of text differs from its label's style.
struct TextFormat {
    std::optional<Color> color;
    /// Times the label's font size.
    float scale = 1;
    bool bold = false;
    bool noBreak = false;
    bool uppercase = false;
    /// Set on the one character that stands for an inline sprite.
    std::string spriteName;

    bool operator==(const TextFormat&) const = default;
};

/// Text with its markup taken out. The tags are
///
///     <color=#FFE554> <color=red> <size=25> <size=80%> <size=+4> <b> <nobr> <uppercase> <sprite name="gold">
///
/// A value may be quoted and a tag may stay open. Anything else between angle brackets is ordinary text. `<lt>` is the
/// character "<" itself, which is how `Escape` keeps a text's tags from being read, and `<lbrace>` the character "{",
/// which keeps a text put into a parameter ("{name}") from naming another parameter of the line around it.
struct RichText {
    struct Span {
        int first = 0;
        int count = 0;
        TextFormat format;
    };

    std::u32string characters;
    /// They cover the characters without gaps.
    std::vector<Span> spans;

    /// `fontSize` is what the sizes in tags are measured against.
    static RichText Parse(std::string_view markup, const TextFormat& base, float fontSize);

    /// Takes tags for text, as is right for what other players wrote.
    static RichText Plain(std::string_view text, const TextFormat& format);

    /// What another player wrote (a name, a bulletin), to stand in marked-up text ("{name} joined"): its tags and
    /// braces are shown as the characters they are. A label that reads no tags shows such text as it stands, unescaped.
    static std::string Escape(std::string_view text);
};

}  // namespace grix::engine
