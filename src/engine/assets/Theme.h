#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/XmlDocument.h"

namespace grix::engine {

/// The names that all templates share, read from every XML file in assets/theme/ in the order of their names:
///
///     <Theme>
///       <Value name="gold" value="#ffcc00"/>                           used as color="$gold"
///       <Style name="title" style="text" fontSize="32" color="$gold"/> used as style="title"
///       <Element name="Title" base="Label" style="title"/>             used as <Title text="…"/>
///       <Element name="GoldButton" src="ui/widgets/gold_button.xml"/>
///     </Theme>
class Theme {
public:
    static Theme Load();
    /// The theme of the mounted package.
    static const Theme& Get();
    static bool IsThemeFile(std::string_view path);

    /// The text with each "$name" replaced by its value; "$$" is a dollar sign. Throws an AssetError for an unknown
    /// name.
    std::string Substitute(std::string_view text, std::string_view origin) const;

    /// An element with the theme applied: the name of what it stands for in the end, and the attributes of its
    /// definitions, of its styles and its own, each overriding those before, with their values substituted.
    XmlElement Expand(const XmlElement& element) const;

private:
    void Read(const XmlElement& root);
    void Collect(const XmlElement& element, XmlElement& expanded, int depth) const;
    void CollectAttributes(const XmlElement& element, XmlElement& expanded, int depth) const;
    std::string Substitute(std::string_view text, std::string_view origin, int depth) const;

    std::map<std::string, XmlElement, std::less<>> values;
    std::map<std::string, XmlElement, std::less<>> styles;
    std::map<std::string, XmlElement, std::less<>> elements;
};

}  // namespace grix::engine
