#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/XmlDocument.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Node.h"

namespace grix::engine {

class Theme;

/// What a template offers to those that include it.
struct TemplateInterface {
    /// An attribute of the including element that sets an attribute of a node inside.
    struct ExposedAttribute {
        std::string alias;
        Node* node = nullptr;
        std::string attribute;
    };

    Node* root = nullptr;
    /// Where the children of the including element go.
    Node* slot = nullptr;
    std::vector<ExposedAttribute> exposed;
};

/// The node at "Name" or "Name/Child/Grandchild": the names are children, and a first name that no child has may be
/// at any depth below `root`.
Node* FindNamedNode(const Node& root, std::string_view path);

/// Makes the nodes of one template or scene file. They are dormant meanwhile, so no hook runs. Every fault throws an
/// AssetError or ArchiveError with the file and line. Internal to the asset code.
class TemplateBuilder {
public:
    explicit TemplateBuilder(const AssetFile& file);

    /// `onRootCreated` is called as soon as there is a root; the caller destroys it if the build fails.
    std::shared_ptr<const TemplateInterface> BuildTemplate(const std::function<void(Node&)>& onRootCreated);
    void BuildScene(Scene& scene);

private:
    /// One element of the file, and the node that it made or, for a <Set>, picked.
    struct Declaration final : TemplateScope {
        const TemplateBuilder* builder = nullptr;
        const Declaration* enclosing = nullptr;
        Node* node = nullptr;
        std::string origin;
        /// The components that this element named, as opposed to those that came with an included template.
        std::vector<Component*> components;
        /// Of the included template, as it stands in this one.
        TemplateInterface included;
        bool isPlain = true;
        std::vector<XmlAttribute> bindings;

        Node& FindNode(const Archive& archive, std::string_view reference) const override;
        std::vector<Component*> Candidates(const Archive& archive, std::string_view qualifier) const override;
        std::vector<Component*> EnclosingComponents(std::string_view typeName) const;
        Node* FindDeclared(std::string_view name) const;
    };

    /// A value that waits until the whole tree stands, for a component's field or else for an attribute of the node.
    struct Assignment {
        const Declaration* scope = nullptr;
        Node* node = nullptr;
        Component* component = nullptr;
        FieldValue value;
    };

    // Making the tree.
    Declaration& Declare(const XmlElement& element, const Declaration* enclosing, Node* parent, Scene* scene);
    void CreateNode(Declaration& declaration, const XmlElement& expanded, Node* parent, Scene* scene);
    void Include(Declaration& declaration, const XmlAttribute& source, Node* parent, Scene* scene);
    void PickNode(Declaration& declaration, const XmlElement& expanded);
    std::vector<Component*> AddElement(Node& node, std::string_view elementName, std::string_view origin);
    void ReadAttribute(Declaration& declaration, const XmlAttribute& attribute);
    void ReadChildren(Declaration& declaration, const XmlElement& element);
    void Expose(const Declaration& declaration, const XmlAttribute& attribute);
    FieldValue ToValue(const XmlElement& element) const;

    // Finding where a value goes.
    void Assign(Declaration& declaration, FieldValue value);
    void AssignTo(Declaration& declaration, Node& node, FieldValue value);
    bool AssignToComponent(const Declaration& declaration, const std::vector<Component*>& components,
                           FieldValue& value);
    const FieldValue* FindField(const Component& component, std::string_view key);

    // Filling it in.
    void Finish();
    void AddRectangles();
    void ApplyNodeAttributes();
    void ApplyComponentFields();
    void ApplyBindings();
    void CheckRequiredFields() const;

    XmlElement document;
    std::string defaultName;
    const Theme& theme;
    std::function<void(Node&)> onRoot;
    std::deque<Declaration> declarations;
    std::vector<Assignment> assignments;
    std::map<const Component*, FieldValue> initialFields;
    TemplateInterface offered;
};

}  // namespace grix::engine
