#include "base/JsonDocument.h"

#include <boost/json/basic_parser_impl.hpp>

namespace grix::detail {
namespace {

constexpr size_t kMaxJsonDepth = 128;
constexpr size_t kMaxJsonBytes = size_t{1} << 30;
constexpr size_t kTypicalBytesPerValue = 12;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

/// Receives the parser's calls. Numbers are kept as text: only the field that reads one knows its precision.
class JsonDocument::Builder {
public:
    using Kind = Archive::Kind;
    using Piece = boost::json::string_view;
    using Error = boost::json::error_code;

    static constexpr size_t max_array_size = kMaxJsonBytes;
    static constexpr size_t max_object_size = kMaxJsonBytes;
    static constexpr size_t max_string_size = kMaxJsonBytes;
    static constexpr size_t max_key_size = kMaxJsonBytes;

    explicit Builder(JsonDocument* document) : decoded(document->decoded), nodes(document->nodes) {}

    bool on_document_begin(Error&) { return true; }
    bool on_document_end(Error&) { return true; }
    bool on_comment_part(Piece, Error&) { return true; }
    bool on_comment(Piece, Error&) { return true; }

    bool on_array_begin(Error&) { return OpenContainer(Kind::List); }
    bool on_array_end(size_t size, Error&) { return CloseContainer(size); }
    bool on_object_begin(Error&) { return OpenContainer(Kind::Object); }
    bool on_object_end(size_t size, Error&) { return CloseContainer(size); }

    bool on_key_part(Piece piece, size_t, Error&) { return AddPiece(piece); }
    bool on_string_part(Piece piece, size_t, Error&) { return AddPiece(piece); }
    bool on_number_part(Piece piece, Error&) { return AddPiece(piece); }

    bool on_key(Piece piece, size_t, Error&) {
        key = FinishText(piece);
        return true;
    }

    bool on_string(Piece piece, size_t, Error&) { return AddNode(Kind::Text, FinishText(piece)); }
    bool on_int64(int64_t, Piece piece, Error&) { return AddNode(Kind::Integer, FinishText(piece)); }
    bool on_uint64(uint64_t, Piece piece, Error&) { return AddNode(Kind::Real, FinishText(piece)); }
    bool on_double(double, Piece piece, Error&) { return AddNode(Kind::Real, FinishText(piece)); }
    bool on_bool(bool value, Error&) { return AddNode(Kind::Bool, FinishText(value ? "true" : "false")); }
    bool on_null(Error&) { return AddNode(Kind::Null, {}); }

private:
    bool AddPiece(Piece piece) {
        decoded.append(piece.data(), piece.size());
        return true;
    }

    Span FinishText(Piece lastPiece) {
        AddPiece(lastPiece);
        const uint32_t begin = std::exchange(textBegin, static_cast<uint32_t>(decoded.size()));
        return {begin, textBegin - begin};
    }

    bool AddNode(Kind kind, Span text) {
        nodes.push_back({kind, static_cast<uint32_t>(nodes.size() + 1), std::exchange(key, {}), text});
        return true;
    }

    bool OpenContainer(Kind kind) {
        openContainers.push_back(nodes.size());
        return AddNode(kind, {containerCount++, 0});
    }

    bool CloseContainer(size_t childCount) {
        Node& container = nodes[openContainers.back()];
        openContainers.pop_back();
        container.end = static_cast<uint32_t>(nodes.size());
        container.text.size = static_cast<uint32_t>(childCount);
        return true;
    }

    std::string& decoded;
    std::vector<Node>& nodes;
    std::vector<size_t> openContainers;
    uint32_t containerCount = 0;
    uint32_t textBegin = 0;
    Span key;
};

JsonDocument::JsonDocument(std::string_view text, std::string_view sourceName)
    : source(text.substr(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0)) {
    const auto fail = [&](size_t offset, std::string_view problem) {
        throw ArchiveError(fmt::format("{}{}invalid JSON at offset {}: {}", sourceName, sourceName.empty() ? "" : ": ",
                                       offset, problem));
    };
    if (source.size() > kMaxJsonBytes) {
        fail(kMaxJsonBytes, "the text is too long");
    }
    if (source.empty()) {
        fail(0, "the text is empty");
    }

    decoded.reserve(source.size());
    nodes.reserve(source.size() / kTypicalBytesPerValue + 1);
    boost::json::parse_options options;
    options.max_depth = kMaxJsonDepth;
    boost::json::basic_parser<Builder> parser(options, this);
    boost::json::error_code error;
    const size_t consumed = parser.write_some(false, source.data(), source.size(), error);
    if (error) {
        fail(consumed, error.message());
    }
    if (consumed < source.size()) {
        fail(consumed, "more text follows the value");
    }
}

std::string_view JsonDocument::SourceOf(const Node& container) {
    if (containerSources.empty()) {
        ScanContainers();
    }
    return containerSources[container.text.begin];
}

// The parser reports no positions, but it has vouched for the text, so matching the brackets is enough.
void JsonDocument::ScanContainers() {
    std::vector<size_t> open;
    bool inString = false;
    for (size_t offset = 0; offset < source.size(); ++offset) {
        const char character = source[offset];
        if (character == '\\') {
            ++offset;
        } else if (character == '"') {
            inString = !inString;
        } else if (!inString && (character == '{' || character == '[')) {
            open.push_back(containerSources.size());
            containerSources.push_back(source.substr(offset));
        } else if (!inString && (character == '}' || character == ']')) {
            containerSources[open.back()].remove_suffix(source.size() - offset - 1);
            open.pop_back();
        }
    }
}

}  // namespace grix::detail
