/*
 * Converts the math types to and from the text that documents hold. Apart from the quaternion,
 * which travels as a Vector3 of angles, they hand a parser and a formatter to one shared routine,
 * which picks the direction from the archive. Bad text is reported through Archive::Fail, and the
 * parsers go on to use their results unchecked, so they count on Fail not returning. The
 * formatters write forms that the parsers accept.
 */
#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "base/Strings.h"
#include "engine/assets/Theme.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/FieldArchive.h"

namespace grix {
namespace {

std::vector<std::string> SplitWords(std::string_view text) {
    return SplitAny(text, kWhiteSpace, SplitOptions::RemoveEmpty);
}

// The whole word must be used up, so "1.5x" fails, and so does a number out of range. NaN is
// refused, but "inf" passes, which lets a curve key carry the infinite slope of a step.
float ReadWordAsFloat(Archive& archive, std::string_view word) {
    float number = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), number);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size() || std::isnan(number)) {
        archive.Fail(fmt::format("\"{}\" is not a number", word));
    }
    return number;
}

/// The numbers of a text, which must be as many as one of `counts`.
std::vector<float> ReadFloats(Archive& archive, std::string_view text, std::initializer_list<std::size_t> counts) {
    std::vector<float> numbers;
    for (const std::string& word : SplitWords(text)) {
        numbers.push_back(ReadWordAsFloat(archive, word));
    }
    // Callers index the result by these counts, so a new form of a value needs its count added
    // here as well as code to read it.
    if (std::ranges::find(counts, numbers.size()) == counts.end()) {
        archive.Fail(fmt::format("expected {} numbers but found \"{}\"", fmt::join(counts, " or "), text));
    }
    return numbers;
}

/// Transfers a value that documents hold as one text.
template <class T, class Parse, class Format>
void TransferAsText(Archive& archive, T& value, Parse parse, Format format) {
    // With a value that CarryWhole has dealt with, or a null being read, neither the parser nor
    // the formatter runs and the value is not assigned here.
    if (engine::CarryWhole(archive, value) || archive.IsReadingNull()) {
        return;
    }
    // Formatting happens only when writing; when reading, the text starts empty and Scalar
    // supplies it before the parser runs.
    std::string text = archive.IsWriting() ? format(value) : std::string();
    archive.Scalar(text);
    if (archive.IsReading()) {
        value = parse(text);
    }
}

template <int Length>
void TransferVector(Archive& archive, glm::vec<Length, float>& value) {
    const auto parse = [&](std::string_view text) {
        const std::vector<float> numbers = ReadFloats(archive, text, {1, Length});
        // One number fills every component, then the copy overwrites as many as were given: "2"
        // becomes 2 2 2 for a Vector3, while "1 2 3" replaces all three. Both this copy and the
        // formatter treat the components as one contiguous run from x.
        glm::vec<Length, float> vector(numbers.front());
        std::ranges::copy(numbers, &vector.x);
        return vector;
    };
    TransferAsText(archive, value, parse,
                   [](const auto& vector) { return fmt::format("{}", fmt::join(&vector.x, &vector.x + Length, " ")); });
}

Color ReadColorText(Archive& archive, std::string_view written) {
    // A "$" text is first replaced by the theme's value, which may then take any of the forms
    // below, names and numbers included.
    const std::string text =
        written.starts_with('$') ? engine::Theme::Get().Substitute(written, "a colour") : std::string(written);
    if (const std::optional<Color> color = Color::Parse(text)) {
        return *color;
    }
    // Fewer than three words cannot be a list of channels, so a misspelt name is reported as a bad
    // colour instead of a bad number.
    if (SplitWords(text).size() < 3) {
        archive.Fail(fmt::format("\"{}\" is not a colour", text));
    }
    const std::vector<float> numbers = ReadFloats(archive, text, {3, 4});
    return {numbers[0], numbers[1], numbers[2], numbers.size() == 4 ? numbers[3] : 1};
}

// Uses hex only when it reads back as exactly the same colour. A red of 0.5 rounds to byte 128,
// which reads back as about 0.502, so that colour is written as four numbers instead. Channels
// outside 0..1 are kept in the same way.
std::string FormatColorText(const Color& color) {
    const std::string hex = "#" + color.ToHex(color.a != 1);
    return Color::Parse(hex) == color ? hex : fmt::format("{} {} {} {}", color.r, color.g, color.b, color.a);
}

// Text without keys gives an empty curve, which evaluates to 0.
Curve ReadCurveText(Archive& archive, std::string_view text) {
    std::vector<std::vector<float>> rows;
    for (const std::string& key : Split(text, ',', SplitOptions::TrimAndRemoveEmpty)) {
        rows.push_back(ReadFloats(archive, key, {1, 2, 3, 4}));
    }
    if (rows.size() == 1 && rows[0].size() == 1) {
        return Curve::Constant(rows[0][0]);
    }
    // A lone number is a constant only when it is the sole key; the slopes below read the second
    // number of each row.
    if (std::ranges::any_of(rows, [](const auto& row) { return row.size() == 1; })) {
        archive.Fail("a key of a curve needs a time and a value");
    }

    // Neighbours are taken in the order written, before the Curve constructor sorts them, so
    // straight lines need ascending times. A span that is not positive gives slope 0 instead of a
    // division by zero.
    const auto slope = [&](std::size_t from, std::size_t to) {
        const float span = rows[to][0] - rows[from][0];
        return span > 0 ? (rows[to][1] - rows[from][1]) / span : 0;
    };
    std::vector<engine::CurveKey> keys;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<float>& row = rows[i];
        if (row.size() > 2) {
            // With three numbers, row[2] and row.back() are the same one, so the slope serves both
            // sides; with four they are the in and out slopes.
            keys.push_back({row[0], row[1], row[2], row.back()});
        } else {
            // Each side takes the slope of the line to that neighbour, and the outer ends get 0.
            // In "0 0, 0.3 1.2, 1 1" the middle key gets 1.2 / 0.3 = 4 coming in and -0.2 / 0.7,
            // about -0.29, going out.
            keys.push_back({row[0], row[1], i > 0 ? slope(i - 1, i) : 0, i + 1 < rows.size() ? slope(i, i + 1) : 0});
        }
    }
    return Curve(std::move(keys));
}

engine::Gradient ReadGradientText(Archive& archive, std::string_view text) {
    const std::vector<std::string> parts = Split(text, ',', SplitOptions::TrimAndRemoveEmpty);
    std::vector<engine::GradientKey> keys;
    for (const std::string& part : parts) {
        // The first space separates time from colour, so a colour without a time must be a single
        // word: "1 0 0" would be read as time 1 and colour "0 0". Colours of several numbers work
        // after a time.
        const std::size_t gap = part.find(' ');
        if (gap == std::string::npos) {
            // The position among all parts sets the time, including parts with a time of their
            // own. In "#fff, 0.8 #fc0, #fc00" the last part gets 2 / 2 = 1. A single part gets 0,
            // which avoids dividing by zero.
            const float time = parts.size() > 1 ? static_cast<float>(keys.size()) / (parts.size() - 1) : 0;
            keys.push_back({time, ReadColorText(archive, part)});
        } else {
            keys.push_back(
                {ReadWordAsFloat(archive, part.substr(0, gap)), ReadColorText(archive, Trim(part.substr(gap)))});
        }
    }
    return engine::Gradient(std::move(keys));
}

}  // namespace

void Codec<Vector2>::Transfer(Archive& archive, Vector2& value) {
    TransferVector(archive, value);
}

void Codec<Vector3>::Transfer(Archive& archive, Vector3& value) {
    TransferVector(archive, value);
}

void Codec<Vector4>::Transfer(Archive& archive, Vector4& value) {
    TransferVector(archive, value);
}

void Codec<Quaternion>::Transfer(Archive& archive, Quaternion& value) {
    if (engine::CarryWhole(archive, value) || archive.IsReadingNull()) {
        return;
    }
    // The angles are computed in both directions, but converted back only when reading, so writing
    // leaves the quaternion untouched.
    Vector3 degrees = engine::ToEuler(value);
    archive.Value(degrees);
    if (archive.IsReading()) {
        value = engine::FromEuler(degrees);
    }
}

void Codec<Color>::Transfer(Archive& archive, Color& value) {
    TransferAsText(
        archive, value, [&](std::string_view text) { return ReadColorText(archive, text); }, FormatColorText);
}

void Codec<Rect>::Transfer(Archive& archive, Rect& value) {
    const auto parse = [&](std::string_view text) {
        const std::vector<float> numbers = ReadFloats(archive, text, {4});
        return Rect{numbers[0], numbers[1], numbers[2], numbers[3]};
    };
    TransferAsText(archive, value, parse, [](const Rect& rect) {
        return fmt::format("{} {} {} {}", rect.x, rect.y, rect.width, rect.height);
    });
}

void Codec<engine::Insets>::Transfer(Archive& archive, engine::Insets& value) {
    const auto parse = [&](std::string_view text) {
        const std::vector<float> numbers = ReadFloats(archive, text, {1, 2, 4});
        // The index wraps around the numbers given. "4 8" yields left 4, top 8, right 4, bottom 8,
        // and a single number serves all four edges. Three numbers are refused above because
        // wrapping them would pair no opposite edges properly.
        const auto edge = [&](std::size_t index) { return numbers[index % numbers.size()]; };
        return engine::Insets{edge(0), edge(1), edge(2), edge(3)};
    };
    TransferAsText(archive, value, parse, [](const engine::Insets& insets) {
        return fmt::format("{} {} {} {}", insets.left, insets.top, insets.right, insets.bottom);
    });
}

void Codec<Curve>::Transfer(Archive& archive, Curve& value) {
    // Always writes both slopes, since two numbers would be read back as straight lines and lose
    // the curve's shape.
    const auto formatKey = [](const engine::CurveKey& key) {
        return fmt::format("{} {} {} {}", key.time, key.value, key.inTangent, key.outTangent);
    };
    TransferAsText(
        archive, value, [&](std::string_view text) { return ReadCurveText(archive, text); },
        [&](const Curve& curve) { return Join(curve.Keys(), ", ", formatKey); });
}

void Codec<engine::Gradient>::Transfer(Archive& archive, engine::Gradient& value) {
    const auto formatKey = [](const engine::GradientKey& key) {
        return fmt::format("{} {}", key.time, FormatColorText(key.color));
    };
    TransferAsText(
        archive, value, [&](std::string_view text) { return ReadGradientText(archive, text); },
        [&](const engine::Gradient& gradient) { return Join(gradient.Keys(), ", ", formatKey); });
}

}  // namespace grix
