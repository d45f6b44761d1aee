#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Archive.h"

namespace grix::detail {

/// A parsed JSON text, as the JSON reader walks it: all values in one array, in document order, so that a container
/// is followed by its children. The source text must outlive it.
class JsonDocument {
public:
    /// A piece of the document's decoded text.
    struct Span {
        uint32_t begin = 0;
        uint32_t size = 0;
    };

    struct Node {
        Archive::Kind kind = Archive::Kind::Null;
        /// The index that follows this value and all its children.
        uint32_t end = 0;
        Span key;
        /// A scalar's text. For a container: its place among the document's containers, and its number of children.
        Span text;

        uint32_t ChildCount() const { return text.size; }
    };

    /// Throws an ArchiveError that names the source and the offset.
    JsonDocument(std::string_view text, std::string_view sourceName);

    uint32_t NodeCount() const { return static_cast<uint32_t>(nodes.size()); }
    const Node& operator[](uint32_t index) const { return nodes[index]; }
    std::string_view Text(Span span) const { return {decoded.data() + span.begin, span.size}; }

    /// A list or object exactly as the source has it.
    std::string_view SourceOf(const Node& container);

private:
    class Builder;

    void ScanContainers();

    std::string_view source;
    std::string decoded;
    std::vector<Node> nodes;
    std::vector<std::string_view> containerSources;
};

}  // namespace grix::detail
