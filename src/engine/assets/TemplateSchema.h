#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/ComponentTypes.h"

namespace grix::engine {

/// The vocabulary of templates beyond the registered components, each of which is an element by itself. The UI adds its
/// widgets and layout attributes here. docs/engine.md describes the format.
class TemplateSchema {
public:
    struct Element {
        /// The registered components that the element puts on its node. An attribute goes to the first that has the
        /// field.
        std::vector<std::string> components;
        /// Called once they are there, before any attribute is read: to set defaults, link them or add child nodes.
        std::function<void(Node&)> setUp;
        /// The node has a rectangle, and so do those around and below it in the file.
        bool hasRect = false;
        /// Its rectangle needs none around it, as with a canvas.
        bool isOutermostRect = false;
    };

    struct NodeAttribute {
        /// Reads the attribute with archive.Value.
        std::function<void(Node&, Archive&)> read;
        bool needsRect = false;
    };

    static TemplateSchema& Get();

    /// The name may be that of a component, to say what it needs beside it.
    void AddElement(std::string name, Element element) { elements[std::move(name)] = std::move(element); }
    /// An attribute that any element may have. They are applied in the order they were added, whatever the file's
    /// order.
    void AddNodeAttribute(std::string name, NodeAttribute attribute) {
        nodeAttributes[std::move(name)] = std::move(attribute);
    }
    /// Lets any element have the fields of this element's components as attributes, which then adds them to its node.
    void AddImpliedElement(std::string name) { impliedElements.insert(std::move(name)); }

    /// Nothing for a name that is neither an element nor a component.
    std::optional<Element> FindElement(std::string_view name) const;
    const OrderedMap<std::string, NodeAttribute>& NodeAttributes() const { return nodeAttributes; }
    /// The implied element that has this field; empty when none has.
    std::string FindImpliedElement(std::string_view field) const;

private:
    TemplateSchema();
    void AddRectAttributes();

    OrderedMap<std::string, Element> elements;
    OrderedMap<std::string, NodeAttribute> nodeAttributes;
    OrderedSet<std::string> impliedElements;
};

}  // namespace grix::engine
