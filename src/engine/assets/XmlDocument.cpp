/*
 * Turns the bytes of an XML file into a tree of elements that own their strings and know their
 * file and line. The converter notes where the lines end, lets pugixml parse its private copy of
 * the text in place, and then copies the nodes out recursively. Faults are thrown as an AssetError
 * that starts with the origin.
 */
#include "engine/assets/XmlDocument.h"

#include <algorithm>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "base/Strings.h"

namespace grix::engine {
namespace {

constexpr int kDeepestElement = 100;

class XmlConverter {
public:
    // The line ends are gathered before parsing, because parsing in place rewrites the buffer. The
    // buffer is a copy, which leaves the bytes of the asset untouched.
    explicit XmlConverter(const AssetFile& file) : path(file.path), buffer(*file.bytes) {
        for (std::size_t end = buffer.find('\n'); end != buffer.npos; end = buffer.find('\n', end + 1)) {
            lineEnds.push_back(static_cast<std::ptrdiff_t>(end));
        }
    }

    // Can run only once per converter, since it uses up the buffer. The result does not depend on
    // the document or the buffer, which both go away.
    XmlElement Convert() {
        // Parsed in place, so every name points at the spot where it was written.
        pugi::xml_document document;
        const pugi::xml_parse_result result =
            document.load_buffer_inplace(buffer.data(), buffer.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result) {
            FailAt(Origin(result.offset), result.description());
        }
        const pugi::xml_node root = document.document_element();
        if (root.next_sibling().type() == pugi::node_element) {
            FailAt(Origin(root.next_sibling().name()), "a file has one root element");
        }
        return Convert(root, 0);
    }

private:
    XmlElement Convert(const pugi::xml_node& node, int depth) const {
        XmlElement element{.name = node.name(), .origin = Origin(node.name()), .text = Trim(node.text().get())};
        // The root has depth 0, so depth 100 is still accepted. The limit bounds the recursion.
        if (depth > kDeepestElement) {
            FailAt(element.origin, "the elements are nested too deeply");
        }
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            // pugixml accepts repeated attributes, while Find would return just the first.
            if (element.Find(attribute.name()) != nullptr) {
                FailAt(Origin(attribute.name()), fmt::format("{} is given twice", attribute.name()));
            }
            element.attributes.push_back({attribute.name(), attribute.value(), Origin(attribute.name())});
        }
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_element) {
                element.children.push_back(Convert(child, depth + 1));
            }
        }
        return element;
    }

    // Valid only for pointers into the buffer, such as the names that pugixml hands out after
    // parsing in place.
    std::string Origin(const char* position) const { return Origin(position - buffer.data()); }

    std::string Origin(std::ptrdiff_t offset) const {
        return fmt::format("{}:{}", path, std::ranges::lower_bound(lineEnds, offset) - lineEnds.begin() + 1);
    }

    std::string path;
    std::string buffer;
    std::vector<std::ptrdiff_t> lineEnds;
};

}  // namespace

XmlElement XmlElement::Parse(const AssetFile& file) {
    return XmlConverter(file).Convert();
}

// The pointer, null when nothing matches, is good only until the attribute list changes.
const XmlAttribute* XmlElement::Find(std::string_view attributeName) const {
    const auto found = std::ranges::find(attributes, attributeName, &XmlAttribute::name);
    return found != attributes.end() ? &*found : nullptr;
}

const std::string& XmlElement::Get(std::string_view attributeName) const {
    const XmlAttribute* attribute = Find(attributeName);
    if (attribute == nullptr) {
        FailAt(origin, fmt::format("<{}> needs the attribute {}", name, attributeName));
    }
    return attribute->value;
}

void FailAt(std::string_view origin, std::string_view problem) {
    throw AssetError(fmt::format("{}: {}", origin, problem));
}

}  // namespace grix::engine
