/*
 * Walks, measures, cuts and classifies UTF-8 with the help of utf8proc. Next is the tolerant step
 * under Length, Truncate and Decode: it moves forward even on malformed bytes, so their loops end.
 * FindInvalid reads the same sequences strictly and stops at the first bad one. Lengths count
 * UTF-16 units, while offsets count bytes.
 */
#include "base/Utf8.h"

#include <algorithm>

#include <utf8proc.h>

namespace grix::Utf8 {
namespace {

constexpr size_t kMaxSequenceSize = 4;

/// The size of the sequence at `offset`, or a negative number when it is malformed.
utf8proc_ssize_t ReadSequence(std::string_view text, size_t offset, utf8proc_int32_t& codePoint) {
    // Callers keep `offset` below the size. The cap stops a huge size from turning negative in the
    // cast, and the remainder keeps the read inside the view.
    const auto available = static_cast<utf8proc_ssize_t>(std::min(text.size() - offset, kMaxSequenceSize));
    return utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset), available, &codePoint);
}

int Utf16Units(char32_t codePoint) {
    // Code points above 0xFFFF need a surrogate pair in UTF-16.
    return codePoint > 0xFFFF ? 2 : 1;
}

utf8proc_category_t CategoryOf(char32_t codePoint) {
    return utf8proc_category(static_cast<utf8proc_int32_t>(codePoint));
}

}  // namespace

int Length(std::string_view text) {
    int length = 0;
    for (size_t offset = 0; offset < text.size();) {
        length += Utf16Units(Next(text, offset));
    }
    return length;
}

std::string Truncate(std::string_view text, int maxLength) {
    int length = 0;
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        length += Utf16Units(Next(text, offset));
        // Cuts before the code point that went over. For "a" and an emoji with a limit of 2, the
        // length goes 1, then 3, so only "a" is returned.
        if (length > maxLength) {
            return std::string(text.substr(0, start));
        }
    }
    return std::string(text);
}

size_t FindInvalid(std::string_view text) {
    for (size_t offset = 0; offset < text.size();) {
        utf8proc_int32_t codePoint = 0;
        const utf8proc_ssize_t size = ReadSequence(text, offset, codePoint);
        if (size < 0) {
            return offset;
        }
        offset += size;
    }
    return std::string_view::npos;
}

bool IsValid(std::string_view text) {
    return FindInvalid(text) == std::string_view::npos;
}

char32_t Next(std::string_view text, size_t& offset) {
    // A zero character in the text also gives 0, so loops must test the offset, not the result.
    if (offset >= text.size()) {
        return 0;
    }

    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t size = ReadSequence(text, offset, codePoint);
    if (size < 0) {
        // Skips one byte only, so that a good sequence right after it is still found. E2 82 at the
        // end of a text therefore gives two replacement characters.
        ++offset;
        return kReplacementCharacter;
    }
    offset += size;
    return static_cast<char32_t>(codePoint);
}

void Append(std::string& text, char32_t codePoint) {
    // Surrogates and values above 0x10FFFF have no well-formed UTF-8; replacing them keeps the
    // output valid.
    if (!utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(codePoint))) {
        codePoint = kReplacementCharacter;
    }

    utf8proc_uint8_t bytes[kMaxSequenceSize];
    const utf8proc_ssize_t size = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), bytes);
    text.append(bytes, bytes + size);
}

std::u32string Decode(std::string_view text) {
    std::u32string codePoints;
    for (size_t offset = 0; offset < text.size();) {
        codePoints += Next(text, offset);
    }
    return codePoints;
}

std::string Encode(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t codePoint : codePoints) {
        Append(text, codePoint);
    }
    return text;
}

bool IsLetter(char32_t codePoint) {
    const utf8proc_category_t category = CategoryOf(codePoint);
    // Relies on utf8proc numbering its letter categories in a row, from LU to LO. Combining marks
    // come after them and do not count.
    return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

bool IsUpper(char32_t codePoint) {
    return CategoryOf(codePoint) == UTF8PROC_CATEGORY_LU;
}

bool IsDigit(char32_t codePoint) {
    // Decimal digits of other scripts count as well; fractions and Roman numerals do not.
    return CategoryOf(codePoint) == UTF8PROC_CATEGORY_ND;
}

bool IsWhiteSpace(char32_t codePoint) {
    constexpr char32_t kNextLine = 0x85;
    const utf8proc_category_t category = CategoryOf(codePoint);
    // Tab to carriage return and 0x85 are control characters by category, so they need tests of
    // their own.
    return (category >= UTF8PROC_CATEGORY_ZS && category <= UTF8PROC_CATEGORY_ZP) ||
           (codePoint >= '\t' && codePoint <= '\r') || codePoint == kNextLine;
}

bool IsVisible(char32_t codePoint) {
    constexpr char32_t kBlankBraillePattern = 0x2800;
    const utf8proc_property_t* property = utf8proc_get_property(static_cast<utf8proc_int32_t>(codePoint));
    const auto category = static_cast<utf8proc_category_t>(property->category);
    // The gap between the two ranges leaves out combining marks.
    const bool drawn = (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) ||
                       (category >= UTF8PROC_CATEGORY_ND && category <= UTF8PROC_CATEGORY_SO);
    // Some fillers are letters by category and fall to the ignorable flag. The blank Braille
    // pattern is a symbol without that flag, hence its own test.
    return drawn && property->ignorable == 0 && codePoint != kBlankBraillePattern;
}

bool IsIgnorable(char32_t codePoint) {
    return utf8proc_get_property(static_cast<utf8proc_int32_t>(codePoint))->ignorable != 0;
}

}  // namespace grix::Utf8
