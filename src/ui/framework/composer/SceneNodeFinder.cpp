/*
 * Gathers the nodes whose names match the terms of a pattern, then filters the combined list, so
 * results come in term order first and tree order second.
 */
#include "ui/framework/composer/SceneNodeFinder.h"

#include <algorithm>
#include <string>

#include "base/Strings.h"
#include "engine/scene/Node.h"

namespace grix::SceneNodeFinder {

namespace {

bool IsContainsTerm(std::string_view term) {
    return term.starts_with('~') || term.starts_with('!');
}

bool Matches(std::string_view term, std::string_view name) {
    if (IsContainsTerm(term)) {
        return name.find(term.substr(1)) != std::string_view::npos;
    }
    return name == term;
}

}  // namespace

std::vector<Node*> FindSceneNodes(std::string_view searchPattern, Node& root) {
    const std::vector<std::string> terms = Split(searchPattern, ';');
    std::vector<Node*> found;
    for (const std::string& term : terms) {
        root.Visit([&](Node& node) {
            if (Matches(term, node.Name())) {
                found.push_back(&node);
            }
        });
    }

    // Runs after the searches of all terms, so an exclusion also drops what other terms found,
    // wherever it stands: "Icon;!Icon" over nodes Icon and IconGlow leaves only IconGlow.
    for (const std::string& term : terms) {
        if (term.starts_with('!')) {
            const std::string_view excluded = std::string_view(term).substr(1);
            std::erase_if(found, [&](const Node* node) { return node->Name() == excluded; });
        }
    }
    return found;
}

}  // namespace grix::SceneNodeFinder
