#include <charconv>
#include <cmath>

#include "base/Json.h"
#include "base/JsonDocument.h"

namespace grix {
namespace {

template <class Number>
bool ReadWholeText(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    Number parsed = 0;
    const auto result = std::from_chars(text.data(), end, parsed);
    if (result.ec != std::errc() || result.ptr != end) {
        return false;
    }
    value = parsed;
    return true;
}

/// Reads "3.0" or "1e3".
template <class Integer>
bool ReadIntegralReal(std::string_view text, Integer& value) {
    constexpr double kLargestExactInteger = 9007199254740992.0;
    double real = 0;
    if (!ReadWholeText(text, real) || real != std::trunc(real) || std::abs(real) > kLargestExactInteger ||
        !std::in_range<Integer>(static_cast<int64_t>(real))) {
        return false;
    }
    value = static_cast<Integer>(real);
    return true;
}

/// Walks a parsed document. Its errors never quote a text value, which could be a secret.
class JsonReader final : public Archive {
public:
    JsonReader(std::string_view text, const JsonReadOptions& options)
        : Archive(Mode::Read, options.context),
          document(text, options.source),
          source(options.source),
          strict(options.strict),
          wasRead(strict ? document.NodeCount() : 0) {}

    Kind CurrentKind() const override { return Current().kind; }
    void WriteNull() override { FailRequirement("a reader cannot write"); }
    void Scalar(int64_t& value) override { ReadNumber(value, "an integer"); }
    void Scalar(uint64_t& value) override { ReadNumber(value, "an integer of 0 or more"); }
    void Scalar(float& value) override { ReadReal(value); }
    void Scalar(double& value) override { ReadNumber(value, "a number"); }
    void Scalar(std::string& value) override { value = ScalarText("a text"); }

    void Scalar(bool& value) override {
        const std::string_view text = ScalarText("true or false");
        if (text == "true" || text == "True" || text == "1") {
            value = true;
        } else if (text == "false" || text == "False" || text == "0") {
            value = false;
        } else if (CurrentKind() != Kind::Null) {
            FailExpecting("true or false");
        }
    }

    void Enumerator(int& value, const EnumTable& table) override {
        if (CurrentKind() == Kind::Null) {
            return;
        }
        const std::string_view text = ScalarText(table.TypeName());
        if (ReadWholeText(text, value) && (!strict || table.IsDefined(value))) {
            return;
        }
        const std::optional<int> named = table.Parse(text, LetterCase::Ignore);
        if (!named) {
            Fail(fmt::format("{} is no {}", QuoteJson(text.substr(0, kLongestQuotedName)), table.TypeName()));
        }
        value = *named;
    }

    void Raw(std::string& json) override {
        if (CurrentKind() == Kind::List || CurrentKind() == Kind::Object) {
            json = document.SourceOf(Current());
        } else if (CurrentKind() == Kind::Text) {
            json = QuoteJson(document.Text(Current().text));
        } else {
            json = document.Text(Current().text);
        }
    }

    size_t Open(Shape shape, size_t) override {
        const bool isList = shape == Shape::List;
        if (CurrentKind() != Kind::Null && CurrentKind() != (isList ? Kind::List : Kind::Object)) {
            FailExpecting(isList ? "a list" : "an object");
        }
        containers.push_back({.node = current, .nextChild = current + 1, .shape = shape});
        return Current().ChildCount();
    }

    void Close() override {
        if (strict && containers.back().shape == Shape::Record) {
            RefuseUnreadKeys();
        }
        containers.pop_back();
    }

    bool EnterField(std::string_view key) override {
        const Container& record = containers.back();
        const uint32_t end = document[record.node].end;

        // Keys mostly come in the order in which they are asked for, so the search starts after the last one found.
        uint32_t child = record.nextChild;
        for (uint32_t left = document[record.node].ChildCount(); left > 0; --left) {
            if (child == end) {
                child = record.node + 1;
            }
            if (document.Text(document[child].key) == key) {
                Enter(child);
                return true;
            }
            child = document[child].end;
        }
        return false;
    }

    void EnterItem() override {
        const Container& container = containers.back();
        if (container.nextChild == document[container.node].end) {
            Fail("too few items");
        }
        Enter(container.nextChild);
    }

    void EnterEntry(std::string& key) override {
        EnterItem();
        key = document.Text(Current().key);
    }

    void Leave() override { current = containers.back().node; }

private:
    static constexpr size_t kLongestQuotedName = 60;

    struct Container {
        uint32_t node = 0;
        uint32_t nextChild = 0;
        Shape shape = Shape::Record;
    };

    const detail::JsonDocument::Node& Current() const { return document[current]; }

    void Enter(uint32_t child) {
        current = child;
        containers.back().nextChild = Current().end;
        if (strict) {
            wasRead[child] = true;
        }
    }

    /// The current value's text, which is empty for null.
    std::string_view ScalarText(std::string_view expected) const {
        if (CurrentKind() == Kind::List || CurrentKind() == Kind::Object) {
            FailExpecting(expected);
        }
        return document.Text(Current().text);
    }

    template <class Number>
    void ReadNumber(Number& value, std::string_view expected) const {
        const std::string_view text = ScalarText(expected);
        if (CurrentKind() == Kind::Null || ReadWholeText(text, value)) {
            return;
        }
        if constexpr (std::integral<Number>) {
            if (ReadIntegralReal(text, value)) {
                return;
            }
        }
        FailExpecting(expected);
    }

    void ReadReal(float& value) const {
        if (ReadWholeText(ScalarText("a number"), value)) {
            return;
        }
        // Too small or too large for a float is no fault of the document.
        double wide = value;
        ReadNumber(wide, "a number");
        constexpr double kLargest = std::numeric_limits<float>::max();
        value = static_cast<float>(std::clamp(wide, -kLargest, kLargest));
    }

    void RefuseUnreadKeys() const {
        for (uint32_t child = current + 1; child < Current().end; child = document[child].end) {
            if (!wasRead[child]) {
                Fail(fmt::format("unknown or repeated key {}", QuoteJson(document.Text(document[child].key))));
            }
        }
    }

    [[noreturn]] void FailExpecting(std::string_view expected) const {
        constexpr std::string_view kKindNames[] = {"null",   "true or false", "an integer", "a number",
                                                   "a text", "a list",        "an object"};
        Fail(fmt::format("expected {} but found {}", expected, kKindNames[static_cast<size_t>(CurrentKind())]));
    }

    /// The keys and indices that lead to the current value: "units[2].level".
    std::string Path() const {
        std::string path;
        for (uint32_t node = 0; node != current;) {
            uint32_t child = node + 1;
            size_t index = 0;
            for (; document[child].end <= current; child = document[child].end) {
                ++index;
            }
            if (document[node].kind == Kind::List) {
                path += fmt::format("[{}]", index);
            } else {
                path += fmt::format("{}{}", path.empty() ? "" : ".", document.Text(document[child].key));
            }
            node = child;
        }
        return path;
    }

    std::string Location() const override {
        const std::string path = Path();
        return fmt::format("{}{}{}", source, source.empty() || path.empty() ? "" : ": ", path);
    }

    detail::JsonDocument document;
    std::string_view source;
    bool strict;
    std::vector<bool> wasRead;
    uint32_t current = 0;
    std::vector<Container> containers;
};

}  // namespace

void detail::ReadJsonText(std::string_view text, void* value, TransferFunction transfer,
                          const JsonReadOptions& options) {
    JsonReader reader(text, options);
    transfer(reader, value);
}

}  // namespace grix
