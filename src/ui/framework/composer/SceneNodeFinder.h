#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/SceneFwd.h"

/// Finds the nodes of a template by name, for commands that are aimed by name rather than at a locator.
namespace grix::SceneNodeFinder {

/// Terms are separated by ";". A plain term matches a name exactly, "~part" a name that contains the part, and
/// "!part" does the same and then removes every node named exactly "part" from the whole result. The tree is walked
/// depth first, the root first, once per term, so a node that two terms match is listed twice.
std::vector<Node*> FindSceneNodes(std::string_view searchPattern, Node& root);

}  // namespace grix::SceneNodeFinder
