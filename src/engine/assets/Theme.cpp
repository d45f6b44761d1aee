/*
 * Reads theme files into three tables of definitions and applies them to template elements.
 * Reading stores definitions almost as written; references between them are resolved at each use,
 * so a definition may refer to one that is read later or from another file. Expansion first
 * follows the chain of element definitions down to the base, then adds attributes on the way back,
 * so whatever is closer to the template overrides. A depth count passed through the recursion
 * stops definitions that lead back to themselves.
 */
#include "engine/assets/Theme.h"

#include <algorithm>
#include <cctype>

#include "base/Strings.h"
#include "engine/assets/AssetStore.h"

namespace grix::engine {
namespace {

// Depth starts at 0, so a depth of 16 still passes and 17 fails. Cycles are not tracked; a chain
// that gets too long counts as one.
constexpr int kLongestDefinitionChain = 16;

void CheckDepth(int depth, std::string_view origin) {
    if (depth > kLongestDefinitionChain) {
        FailAt(origin, "this is defined in terms of itself");
    }
}

// Returns 0 where no name starts, which needs a letter: "gold_2-x" gives 6 and "5" gives 0. The
// unsigned char matters because the cctype functions are undefined for negative values.
std::size_t LengthOfName(std::string_view text) {
    if (text.empty() || std::isalpha(static_cast<unsigned char>(text[0])) == 0) {
        return 0;
    }
    return std::ranges::find_if(text, [](unsigned char c) { return std::isalnum(c) == 0 && c != '_'; }) - text.begin();
}

}  // namespace

Theme Theme::Load() {
    Theme theme;
    for (const std::string& path : Assets::List(".xml")) {
        if (IsThemeFile(path)) {
            theme.Read(XmlElement::Parse(AssetStore::Get().ReadFile(path)));
        }
    }
    return theme;
}

const Theme& Theme::Get() {
    return AssetStore::Get().GetTheme();
}

bool Theme::IsThemeFile(std::string_view path) {
    return AssetPath::Folder(path) == "theme" && path.ends_with(".xml");
}

void Theme::Read(const XmlElement& root) {
    if (root.name != "Theme") {
        FailAt(root.origin, "the root of a theme file is <Theme>");
    }
    const std::map<std::string_view, decltype(values)*> tables = {
        {"Value", &values}, {"Style", &styles}, {"Element", &elements}};

    // Each definition is copied because its name and attributes are changed before it is stored.
    for (XmlElement definition : root.children) {
        const auto table = tables.find(definition.name);
        if (table == tables.end()) {
            FailAt(definition.origin, "a theme holds <Value>, <Style> and <Element>");
        }
        const std::string name = definition.Get("name");
        if (table->second->contains(name)) {
            FailAt(definition.origin, fmt::format("{} is already defined at {}", name, table->second->at(name).origin));
        }

        // An element definition is kept as the element that it stands for.
        if (table->second == &elements) {
            // The lookup name was taken above, so the element's own name is free to hold the base.
            // A "Title" with base "Label" is stored under "Title" as a Label element; without a
            // base it is a Node.
            definition.name = definition.Find("base") != nullptr ? definition.Get("base") : "Node";
            std::erase_if(definition.attributes, [](const XmlAttribute& each) { return each.name == "base"; });
        }
        std::erase_if(definition.attributes, [](const XmlAttribute& each) { return each.name == "name"; });
        table->second->emplace(name, std::move(definition));
    }
}

std::string Theme::Substitute(std::string_view text, std::string_view origin) const {
    return Substitute(text, origin, 0);
}

std::string Theme::Substitute(std::string_view text, std::string_view origin, int depth) const {
    CheckDepth(depth, origin);
    std::string result;
    for (std::size_t dollar = text.find('$'); dollar != text.npos; dollar = text.find('$')) {
        result += text.substr(0, dollar);
        text.remove_prefix(dollar + 1);

        const std::string_view name = text.substr(0, LengthOfName(text));
        // No name follows the dollar sign, so it is plain text: "$$gold" becomes "$gold", with the
        // second sign swallowed, and "$5" stays as it is.
        if (name.empty()) {
            result += '$';
            text.remove_prefix(text.starts_with('$') ? 1 : 0);
            continue;
        }
        const auto value = values.find(name);
        if (value == values.end()) {
            FailAt(origin, fmt::format("the theme has no value ${}", name));
        }
        // A value may contain references itself. Errors inside it are reported at the value's own
        // origin, not at the text that used it.
        result += Substitute(value->second.Get("value"), value->second.origin, depth + 1);
        text.remove_prefix(name.size());
    }
    return result.append(text);
}

// Fills in just the name, origin and attributes; the children and text of the element are not
// carried over.
XmlElement Theme::Expand(const XmlElement& element) const {
    XmlElement expanded{.origin = element.origin};
    Collect(element, expanded, 0);
    return expanded;
}

void Theme::Collect(const XmlElement& element, XmlElement& expanded, int depth) const {
    CheckDepth(depth, element.origin);
    // A definition whose base has its own name gives defaults to that component's element.
    const auto definition = elements.find(element.name);
    // The address comparison ends the recursion for a definition such as "Label" based on "Label":
    // the second visit finds the very entry it is in and takes its name as final. It works only
    // while the stored element is passed by reference, not as a copy.
    if (definition != elements.end() && &definition->second != &element) {
        Collect(definition->second, expanded, depth + 1);
    } else {
        expanded.name = element.name;
    }
    CollectAttributes(element, expanded, depth);
}

void Theme::CollectAttributes(const XmlElement& element, XmlElement& expanded, int depth) const {
    CheckDepth(depth, element.origin);
    if (const XmlAttribute* styleList = element.Find("style")) {
        // Styles go in before the element's own attributes, and in the order listed, so a later
        // style overrides an earlier one. A style may have a style list of its own.
        for (const std::string& name : SplitAny(styleList->value, kWhiteSpace, SplitOptions::RemoveEmpty)) {
            const auto style = styles.find(name);
            if (style == styles.end()) {
                FailAt(styleList->origin, fmt::format("the theme has no style {}", name));
            }
            CollectAttributes(style->second, expanded, depth + 1);
        }
    }

    for (XmlAttribute attribute : element.attributes) {
        if (attribute.name == "style") {
            continue;
        }
        attribute.value = Substitute(attribute.value, attribute.origin);
        if (depth > 0) {
            attribute.origin = fmt::format("{} (from {})", expanded.origin, attribute.origin);
        }
        // Further components add up; everything else overrides.
        if (const XmlAttribute* earlier = attribute.name == "with" ? expanded.Find("with") : nullptr) {
            // The pointer leads into the list that is changed below, so its value is read first.
            // "A" from a definition and "B" from the element give "A B".
            attribute.value = earlier->value + " " + attribute.value;
        }
        std::erase_if(expanded.attributes, [&](const XmlAttribute& each) { return each.name == attribute.name; });
        expanded.attributes.push_back(std::move(attribute));
    }
}

}  // namespace grix::engine
