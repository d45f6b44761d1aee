/*
 * Builds the node tree of one parsed template or scene file and settles where each written value
 * goes. Declare walks the elements from the outside in and makes, clones or picks a node for each.
 * Assign and its helpers only record values, since a reference may name a node that comes later in
 * the file; Finish applies the records once the tree stands. Declarations sit in a deque because
 * assignments and nested declarations keep pointers to them while more are added. A builder serves
 * one file, as its state is never reset.
 */
#include "engine/assets/TemplateBuilder.h"

#include <algorithm>
#include <cctype>

#include "base/Strings.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateSchema.h"
#include "engine/assets/Theme.h"
#include "engine/scene/Cloner.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"

namespace grix::engine {
namespace {

std::vector<std::string> SplitNames(std::string_view text) {
    return SplitAny(text, kWhiteSpace, SplitOptions::RemoveEmpty);
}

/// <tiers> and <Store.tiers> are fields; every other element is a node.
bool IsFieldElement(const XmlElement& element) {
    // The cast keeps a byte above 127 from reaching islower as a negative number, which is
    // undefined.
    return std::islower(static_cast<unsigned char>(element.name[0])) != 0 || ContainsText(element.name, ".");
}

}  // namespace

Node* FindNamedNode(const Node& root, std::string_view path) {
    // A path names children, so a child of the first name is taken before a node of that name further down: the rows
    // of a list's blueprint are not the header row of the page blueprint beside it.
    if (Node* child = root.Find(path)) {
        return child;
    }
    const std::size_t slash = path.find('/');
    // Without a slash the whole path is the first name. For "Row/Icon", Icon is looked for only in
    // the Row that FindDescendant gives; another Row elsewhere is not tried.
    Node* first = root.FindDescendant(path.substr(0, slash));
    return first != nullptr && slash != path.npos ? first->Find(path.substr(slash + 1)) : first;
}

TemplateBuilder::TemplateBuilder(const AssetFile& file)
    : document(XmlElement::Parse(file)), defaultName(AssetPath::Stem(file.path)), theme(Theme::Get()) {}

std::shared_ptr<const TemplateInterface> TemplateBuilder::BuildTemplate(
    const std::function<void(Node&)>& onRootCreated) {
    onRoot = onRootCreated;
    const Declaration& root = Declare(document, nullptr, nullptr, &Scene::Templates());
    Finish();

    // A template that is a variant of another offers what that one offers.
    offered.root = root.node;
    if (offered.slot == nullptr) {
        offered.slot = root.included.slot;
    }
    // Compared with a copy taken before the loop, because one alias may stand for several nodes:
    // two inherited entries called "title" both pass, while a single own "title" hides them both.
    const auto own = offered.exposed;
    for (const TemplateInterface::ExposedAttribute& inherited : root.included.exposed) {
        if (std::ranges::count(own, inherited.alias, &TemplateInterface::ExposedAttribute::alias) == 0) {
            offered.exposed.push_back(inherited);
        }
    }
    return std::make_shared<const TemplateInterface>(std::move(offered));
}

void TemplateBuilder::BuildScene(Scene& scene) {
    if (document.name != "Scene" || !document.attributes.empty()) {
        FailAt(document.origin, "the root of a scene file is a plain <Scene>");
    }
    for (const XmlElement& root : document.children) {
        Declare(root, nullptr, nullptr, &scene);
    }
    Finish();
}

// The order of steps matters. Components come before attributes, so that a value finds the fields
// it may belong to, and attributes come before child nodes, so that the values of an outer element
// are recorded ahead of those further in.
TemplateBuilder::Declaration& TemplateBuilder::Declare(const XmlElement& element, const Declaration* enclosing,
                                                       Node* parent, Scene* scene) {
    const XmlElement expanded = theme.Expand(element);
    Declaration& declaration = declarations.emplace_back();
    declaration.builder = this;
    declaration.enclosing = enclosing;
    declaration.origin = element.origin;

    if (expanded.name == "Set") {
        PickNode(declaration, expanded);
    } else {
        CreateNode(declaration, expanded, parent, scene);
        // Compared by address: BuildTemplate declares the document element itself, BuildScene only
        // its children, so onRoot is called for templates alone. The caller gets the root before
        // components are added and can destroy it if a later step throws.
        if (&element == &document) {
            declaration.node->SetName(defaultName);
            onRoot(*declaration.node);
        } else if (element.name != "Include") {
            // This is the name as written, before the theme expands the element. A "name"
            // attribute, read further down, replaces it.
            declaration.node->SetName(element.name);
        }
        declaration.components = AddElement(*declaration.node, expanded.name, element.origin);
    }
    if (const XmlAttribute* with = expanded.Find("with")) {
        for (const std::string& name : SplitNames(with->value)) {
            std::ranges::copy(AddElement(*declaration.node, name, with->origin),
                              std::back_inserter(declaration.components));
        }
    }

    for (const XmlAttribute& attribute : expanded.attributes) {
        if (attribute.name != (expanded.name == "Set" ? "node" : "src") && attribute.name != "with") {
            ReadAttribute(declaration, attribute);
        }
    }
    // The unexpanded element is passed on, because each child meets the theme in its own Declare
    // or ToValue call.
    ReadChildren(declaration, element);
    return declaration;
}

void TemplateBuilder::CreateNode(Declaration& declaration, const XmlElement& expanded, Node* parent, Scene* scene) {
    if (expanded.name == "Include") {
        expanded.Get("src");
    }
    // Any element but a <Set> may carry "src"; the components of its own name are then added to
    // the clone's root.
    if (const XmlAttribute* source = expanded.Find("src")) {
        Include(declaration, *source, parent, scene);
    } else {
        declaration.node = parent != nullptr ? &Node::Create({}, parent) : &scene->CreateRoot({});
    }
}

void TemplateBuilder::Include(Declaration& declaration, const XmlAttribute& source, Node* parent, Scene* scene) {
    const TemplateInterface* original = nullptr;
    try {
        original = &AssetStore::Get().LoadForInclusion(source.value);
    } catch (const AssetError& error) {
        // Thrown again with the place of the "src" attribute, so the message leads to the
        // including file.
        FailAt(source.origin, error.what());
    }

    Cloner cloner;
    declaration.node = parent != nullptr ? &cloner.Clone(*original->root, parent, original->root->IsActive())
                                         : &cloner.CloneAsRoot(*original->root, *scene);
    declaration.isPlain = false;
    // The interface is copied and its nodes are then swapped for their clones. With the old
    // pointers, children and exposed values would land in the original template instead of this
    // clone.
    declaration.included = *original;
    declaration.included.root = declaration.node;
    if (original->slot != nullptr) {
        declaration.included.slot = &cloner.CopyOf(*original->slot);
    }
    for (TemplateInterface::ExposedAttribute& exposed : declaration.included.exposed) {
        exposed.node = &cloner.CopyOf(*exposed.node);
    }
}

void TemplateBuilder::PickNode(Declaration& declaration, const XmlElement& expanded) {
    const std::string& path = expanded.Get("node");
    declaration.isPlain = false;
    // A <Set> at the top of a file has nothing around it, so it fails just like a path that finds
    // no node.
    declaration.node = declaration.enclosing != nullptr ? FindNamedNode(*declaration.enclosing->node, path) : nullptr;
    if (declaration.node == nullptr) {
        FailAt(expanded.origin, fmt::format("the enclosing element has no node {}", path));
    }
}

std::vector<Component*> TemplateBuilder::AddElement(Node& node, std::string_view elementName, std::string_view origin) {
    const std::optional<TemplateSchema::Element> element = TemplateSchema::Get().FindElement(elementName);
    if (!element) {
        FailAt(origin, fmt::format("{} is neither a registered component nor an element", elementName));
    }

    std::vector<Component*> components;
    bool isNew = element->components.empty();
    for (const std::string& type : element->components) {
        Require(TypeRegistry<Component>::Contains(type), "An element is made of registered components");
        const std::vector<Component*> present = node.GetComponents<Component>();
        const auto same =
            std::ranges::find(present, type, [](Component* each) { return TypeRegistry<Component>::NameOf(*each); });
        // A component that is already there is taken over, so naming it again in a <Set>, in
        // "with" or as a qualifier reaches the same one. Unless something else was added, setUp is
        // then left out and does not run over it a second time.
        if (same != present.end()) {
            components.push_back(*same);
        } else {
            components.push_back(&node.AddComponent([type] { return TypeRegistry<Component>::Create(type); }));
            isNew = true;
        }
    }

    // The rectangle is added before setUp runs, so setUp can count on it.
    if (element->hasRect || element->isOutermostRect) {
        node.GetOrAddComponent<RectTransform>();
    }
    if (isNew && element->setUp) {
        element->setUp(node);
    }
    return components;
}

void TemplateBuilder::ReadAttribute(Declaration& declaration, const XmlAttribute& attribute) {
    if (attribute.name == "name") {
        declaration.node->SetName(attribute.value);
    } else if (attribute.name == "bind") {
        for (const std::string& field : SplitNames(attribute.value)) {
            declaration.bindings.push_back({attribute.name, field, attribute.origin});
        }
    } else if (attribute.name == "expose") {
        Expose(declaration, attribute);
    } else if (attribute.name == "holdsChildren" && attribute.value == "true") {
        // On an included template that has a slot of its own, children pass through to that inner
        // slot. Any value other than "true" is treated as an ordinary attribute.
        offered.slot = declaration.included.slot != nullptr ? declaration.included.slot : declaration.node;
    } else {
        Assign(declaration, FieldValue::Text(attribute.name, attribute.value, attribute.origin));
    }
}

void TemplateBuilder::ReadChildren(Declaration& declaration, const XmlElement& element) {
    if (!element.text.empty()) {
        FailAt(element.origin, "text belongs in an attribute");
    }
    // Child nodes go into the clone's slot, but the declaration around them is still this one, and
    // <Set> paths start from its node.
    Node* parent = declaration.included.slot != nullptr ? declaration.included.slot : declaration.node;
    for (const XmlElement& child : element.children) {
        if (IsFieldElement(child)) {
            Assign(declaration, ToValue(child));
        } else {
            Declare(child, &declaration, parent, nullptr);
        }
    }
}

void TemplateBuilder::Expose(const Declaration& declaration, const XmlAttribute& attribute) {
    for (const std::string& entry : SplitNames(attribute.value)) {
        // "title:text" offers the inner attribute "text" as "title". Without a colon, find gives
        // npos and npos + 1 wraps to 0, so both parts are the whole entry.
        const std::size_t colon = entry.find(':');
        const std::string alias = entry.substr(0, colon);
        const std::string inner = entry.substr(colon + 1);

        const std::size_t before = offered.exposed.size();
        // If the inner name is itself an alias of the included template, the new alias points
        // straight at the nodes behind it, with one entry for each. Only when none matches is it
        // taken as an attribute of this element's node.
        for (const TemplateInterface::ExposedAttribute& exposed : declaration.included.exposed) {
            if (exposed.alias == inner) {
                offered.exposed.push_back({alias, exposed.node, exposed.attribute});
            }
        }
        if (offered.exposed.size() == before) {
            offered.exposed.push_back({alias, declaration.node, inner});
        }
    }
}

// Turns a field element into a value tree. <tiers><entry key="gold" price="5"/></tiers> becomes a
// record "tiers" holding a record "gold" with the text "5" under "price". An element without
// attributes or children, not counting an entry's key, becomes plain text, so <entry
// key="gold">5</entry> is the text "5" under "gold".
FieldValue TemplateBuilder::ToValue(const XmlElement& element) const {
    const bool isMapEntry = element.name == "entry";
    FieldValue value = FieldValue::Record(isMapEntry ? element.Get("key") : element.name, element.origin);
    for (const XmlAttribute& attribute : element.attributes) {
        if (!isMapEntry || attribute.name != "key") {
            value.items.push_back(FieldValue::Text(attribute.name == "class" ? "$type" : attribute.name,
                                                   theme.Substitute(attribute.value, attribute.origin),
                                                   attribute.origin));
        }
    }
    for (const XmlElement& child : element.children) {
        value.items.push_back(ToValue(child));
    }

    if (value.items.empty()) {
        return FieldValue::Text(value.key, theme.Substitute(element.text, element.origin), element.origin);
    }
    return value;
}

// Looks for a taker from the most specific outward: the components this element named, then the
// aliases of the included template, then whatever else the node has. An alias that stands for
// several nodes sets them all, hence the copy for each.
void TemplateBuilder::Assign(Declaration& declaration, FieldValue value) {
    if (AssignToComponent(declaration, declaration.components, value)) {
        return;
    }
    bool isExposed = false;
    for (const TemplateInterface::ExposedAttribute& exposed : declaration.included.exposed) {
        if (exposed.alias == value.key) {
            FieldValue inner = value;
            inner.key = exposed.attribute;
            AssignTo(declaration, *exposed.node, std::move(inner));
            isExposed = true;
        }
    }
    if (!isExposed) {
        AssignTo(declaration, *declaration.node, std::move(value));
    }
}

void TemplateBuilder::AssignTo(Declaration& declaration, Node& node, FieldValue value) {
    const TemplateSchema& schema = TemplateSchema::Get();
    const std::string name = value.key;
    const std::size_t dot = name.find('.');
    const std::string qualifier = dot != name.npos ? name.substr(0, dot) : std::string();
    // "Store.tiers" gives the qualifier "Store" and the key "tiers". Without a dot, npos + 1 is 0
    // and the key is the whole name. Only the first dot splits.
    value.key = name.substr(dot + 1);

    // The rectangle's own fields are set through the node's attributes.
    std::vector<Component*> components = node.GetComponents<Component>();
    std::erase(components, node.FindRect());
    if (!qualifier.empty()) {
        components = AddElement(node, qualifier, value.origin);
    }
    if (AssignToComponent(declaration, components, value)) {
        return;
    }
    // Reached only when none of the components has a field called "enabled". The value then
    // switches the first component this element named, or else the first one found on the node or
    // named by the qualifier.
    if (value.key == "enabled" && !components.empty()) {
        const bool namesOwn = qualifier.empty() && &node == declaration.node && !declaration.components.empty();
        assignments.push_back(
            {&declaration, &node, (namesOwn ? declaration.components : components).front(), std::move(value)});
        return;
    }

    const auto* attribute =
        qualifier.empty() || qualifier == "Node" ? schema.NodeAttributes().Find(value.key) : nullptr;
    if (attribute != nullptr) {
        if (attribute->needsRect) {
            // Added now and not while filling in, so that AddRectangles already sees it and can
            // extend it to the nodes around.
            node.GetOrAddComponent<RectTransform>();
        }
        assignments.push_back({&declaration, &node, nullptr, std::move(value)});
        return;
    }

    // An unqualified key may bring its component with it: the schema names an element for the key,
    // which is added to the node if absent. A qualified key gets no such help and fails.
    const std::string implied = qualifier.empty() ? schema.FindImpliedElement(value.key) : std::string();
    if (implied.empty() || !AssignToComponent(declaration, AddElement(node, implied, value.origin), value)) {
        FailAt(value.origin, fmt::format("{} is not an attribute of {}", name, node.Name()));
    }
}

bool TemplateBuilder::AssignToComponent(const Declaration& declaration, const std::vector<Component*>& components,
                                        FieldValue& value) {
    for (Component* component : components) {
        // The first component with such a field takes the value. It is moved from only on success,
        // so after false the caller can still use it.
        if (FindField(*component, value.key) != nullptr) {
            assignments.push_back({&declaration, &component->GetNode(), component, std::move(value)});
            return true;
        }
    }
    return false;
}

const FieldValue* TemplateBuilder::FindField(const Component& component, std::string_view key) {
    // Each component is captured once, when first asked about, and values set later do not show in
    // that capture. Use it for whether a field exists and of what kind, not for its present value.
    const auto [fields, isNew] = initialFields.try_emplace(&component);
    if (isNew) {
        fields->second = CaptureFields(component);
    }
    return fields->second.Find(key);
}

}  // namespace grix::engine
