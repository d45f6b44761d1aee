/*
 * Turns a described value into JSON text by appending to one string as the calls arrive.
 * WriteJsonText creates the writer, lets the transfer function drive it and takes the finished
 * text. Open and Close bracket a container, an Enter call precedes an item and places its comma,
 * line break and key, and a scalar call then writes the item. The nesting lives in `closers` and
 * `containerIsEmpty` alone, so each Open needs its Close. QuoteJson uses just the quoting.
 */
#include <cmath>

#include <fmt/compile.h>
#include <utf8proc.h>

#include "base/Json.h"

namespace grix {
namespace {

bool IsPlainJsonCharacter(char character) {
    const auto byte = static_cast<unsigned char>(character);
    return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

/// Appends the first character of the text, which is not a plain one, and returns its length in bytes.
size_t AppendSpecialCharacter(std::string& out, std::string_view text) {
    constexpr std::string_view kEscaped = "\"\\\b\f\n\r\t";
    constexpr std::string_view kEscapeLetters = "\"\\bfnrt";
    // The two strings run in parallel: a line feed is found at index 4, where the letters hold
    // 'n'. The text must not be empty.
    if (const size_t escape = kEscaped.find(text.front()); escape != std::string_view::npos) {
        out += {'\\', kEscapeLetters[escape]};
        return 1;
    }

    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &codePoint);
    if (length <= 0) {
        // Copied as it is, one bad byte would make the whole document unreadable.
        out += "\uFFFD";
        // Skipping a single byte lets decoding resume at the next one, so valid characters after a
        // bad byte survive.
        return 1;
    }
    // Control characters without a short escape get four hex digits, 001f for byte 0x1F. Other
    // valid characters are copied as UTF-8.
    if (codePoint < 0x20) {
        out += fmt::format("\\u{:04x}", codePoint);
    } else {
        out += text.substr(0, length);
    }
    return length;
}

// Plain runs are copied in one go and only the character that ends a run is looked at closely.
// AppendSpecialCharacter returns at least 1, so the loop always advances.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    while (!text.empty()) {
        size_t plain = 0;
        while (plain < text.size() && IsPlainJsonCharacter(text[plain])) {
            ++plain;
        }
        out.append(text.data(), plain);
        text.remove_prefix(plain);
        if (!text.empty()) {
            text.remove_prefix(AppendSpecialCharacter(out, text));
        }
    }
    out += '"';
}

/// Writes straight to text, with no tree in between.
class JsonWriter final : public Archive {
public:
    explicit JsonWriter(const JsonWriteOptions& options)
        : Archive(options.omitDefaults ? Mode::WriteWithoutDefaults : Mode::WriteAll, options.context),
          indent(options.indent) {
        enumsByName = options.enumsByName;
    }

    std::string TakeText() { return std::move(out); }

    Kind CurrentKind() const override { return Kind::Null; }
    void WriteNull() override { out += "null"; }
    void Scalar(bool& value) override { out += value ? "true" : "false"; }
    void Scalar(int64_t& value) override { WriteNumber(value); }
    void Scalar(uint64_t& value) override { WriteNumber(value); }
    void Scalar(float& value) override { WriteReal(value); }
    void Scalar(double& value) override { WriteReal(value); }
    void Scalar(std::string& value) override { AppendQuoted(out, value); }
    void Raw(std::string& json) override { out += json.empty() ? std::string_view("null") : json; }

    void Enumerator(int& value, const EnumTable& table) override {
        // A value without a name falls back to its number, so it still reaches the text.
        if (enumsByName && table.IsDefined(value)) {
            AppendQuoted(out, table.NameOf(value));
        } else {
            WriteNumber(value);
        }
    }

    size_t Open(Shape shape, size_t size) override {
        out += shape == Shape::List ? '[' : '{';
        closers += shape == Shape::List ? ']' : '}';
        containerIsEmpty = true;
        return size;
    }

    // The closer is popped before the line break, so it is indented one level less than the items.
    // An empty container stays on one line, as [] or {}.
    void Close() override {
        const char closer = closers.back();
        closers.pop_back();
        if (!containerIsEmpty) {
            BreakLine();
        }
        out += closer;
        // The container just closed was itself an item of its parent, so the parent is not empty.
        // That is why one flag is enough for all levels.
        containerIsEmpty = false;
    }

    bool EnterField(std::string_view key) override {
        EnterItem();
        AppendQuoted(out, key);
        out += indent ? ": " : ":";
        return true;
    }

    void EnterItem() override {
        // Only the first item finds the flag set and goes without a comma; the exchange clears it
        // for those that follow.
        if (!std::exchange(containerIsEmpty, false)) {
            out += ',';
        }
        BreakLine();
    }

    void EnterEntry(std::string& key) override { EnterField(key); }
    void Leave() override {}

private:
    static constexpr size_t kIndentWidth = 2;

    std::string Location() const override { return fmt::format("writing JSON, at offset {}", out.size()); }

    void BreakLine() {
        if (indent) {
            out += '\n';
            out.append(closers.size() * kIndentWidth, ' ');
        }
    }

    template <class Number>
    void WriteNumber(Number value) {
        // Room enough for the longest number: 20 characters for a 64-bit integer, 24 for a double
        // in shortest form. No terminator is written, so the end pointer sets the length.
        char digits[32];
        out.append(digits, fmt::format_to(digits, FMT_COMPILE("{}"), value));
    }

    template <class Real>
    void WriteReal(Real value) {
        // JSON has no literal for NaN or the infinities, so they are written as quoted text.
        if (std::isfinite(value)) {
            WriteNumber(value);
        } else if (std::isnan(value)) {
            AppendQuoted(out, "NaN");
        } else {
            AppendQuoted(out, value > 0 ? "Infinity" : "-Infinity");
        }
    }

    bool indent;
    std::string out;
    std::string closers;
    bool containerIsEmpty = false;
};

}  // namespace

std::string detail::WriteJsonText(void* value, TransferFunction transfer, const JsonWriteOptions& options) {
    JsonWriter writer(options);
    transfer(writer, value);
    return writer.TakeText();
}

std::string QuoteJson(std::string_view text) {
    std::string quoted;
    AppendQuoted(quoted, text);
    return quoted;
}

}  // namespace grix
