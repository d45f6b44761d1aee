#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"

namespace grix::engine {

struct XmlAttribute {
    std::string name;
    std::string value;
    /// "file:line"
    std::string origin;
};

/// An element of a template or theme file, which knows where it was written.
struct XmlElement {
    std::string name;
    std::string origin;
    std::vector<XmlAttribute> attributes;
    std::vector<XmlElement> children;
    /// The text between its tags, trimmed.
    std::string text;

    /// The root element of a file. Throws an AssetError with the line of the fault.
    static XmlElement Parse(const AssetFile& file);

    const XmlAttribute* Find(std::string_view attributeName) const;
    /// Throws an AssetError when it is missing.
    const std::string& Get(std::string_view attributeName) const;
};

[[noreturn]] void FailAt(std::string_view origin, std::string_view problem);

}  // namespace grix::engine
