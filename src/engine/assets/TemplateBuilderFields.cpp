/*
 * Fills in the finished tree: Finish adds missing rectangles, applies the recorded node attributes
 * and component fields, connects the "bind" attributes and checks that required references are
 * set. Values are read through ReadOneValue, which wraps each in a small archive and puts its file
 * and line on errors. The Declaration that recorded a value serves as its scope, so names resolve
 * from the place where the value was written. Every lookup relies on the whole tree standing
 * already.
 */
#include <algorithm>

#include "base/Strings.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TemplateSchema.h"
#include "engine/scene/RectTransform.h"

namespace grix::engine {
namespace {

bool IsOutermostRect(const Node& node) {
    return std::ranges::any_of(node.GetComponents<Component>(), [](const Component* component) {
        const auto element = TemplateSchema::Get().FindElement(TypeRegistry<Component>::NameOf(*component));
        return element && element->isOutermostRect;
    });
}

/// Runs `read` on an archive that holds just this value, and gives whatever goes wrong the value's file and line.
void ReadOneValue(FieldValue value, const TemplateScope& scope, const std::function<void(Archive&)>& read) {
    // Copied first, because the value is moved into the record before anything can fail.
    const std::string origin = value.origin;
    FieldValue record = FieldValue::Record();
    record.items.push_back(std::move(value));
    FieldReader reader(record, ArchiveContext().Add(scope));
    try {
        read(reader);
    } catch (const std::logic_error& error) {
        FailAt(origin, error.what());
    }
}

/// The key of the first required reference that is empty.
std::optional<std::string> FindUnboundField(const FieldValue& value) {
    const auto* target = std::get_if<FieldValue::Target>(&value.content);
    if (target != nullptr && target->isRequired && target->object == nullptr) {
        return value.key;
    }
    for (const FieldValue& item : value.items) {
        if (const std::optional<std::string> key = FindUnboundField(item)) {
            // Joins the keys on the way back up, leaving out the dot beside an empty one. An empty
            // "icon" in an unnamed item of the list "tiers" is reported as "tiers.icon".
            return value.key.empty() || key->empty() ? value.key + *key : value.key + "." + *key;
        }
    }
    return std::nullopt;
}

}  // namespace

Node* TemplateBuilder::Declaration::FindDeclared(std::string_view name) const {
    // The nearest one wins: first below this element, then below each enclosing one, then anywhere in the scene.
    for (const Declaration* around = this;; around = around->enclosing) {
        // Only nodes that elements of this file made or picked are compared. A node inside a clone
        // has to be reached by a path from one of them.
        for (const Declaration& other : builder->declarations) {
            if (other.node->Name() == name && (around == nullptr || other.node->IsChildOf(*around->node))) {
                return other.node;
            }
        }
        if (around == nullptr) {
            return nullptr;
        }
    }
}

Node& TemplateBuilder::Declaration::FindNode(const Archive& archive, std::string_view reference) const {
    if (reference == ".") {
        return *node;
    }
    const std::size_t slash = reference.find('/');
    // For "#Row/Icon" the first part is "#Row", and dropping its first character leaves "Row".
    // Icon is then looked for below the Row that was found.
    Node* found = FindDeclared(reference.substr(0, slash).substr(1));
    if (found != nullptr && slash != reference.npos) {
        found = FindNamedNode(*found, reference.substr(slash + 1));
    }
    if (found == nullptr) {
        archive.Fail(fmt::format("this file has no node {}", reference));
    }
    return *found;
}

std::vector<Component*> TemplateBuilder::Declaration::Candidates(const Archive& archive,
                                                                 std::string_view qualifier) const {
    return qualifier.starts_with('#') ? FindNode(archive, qualifier).GetComponents<Component>()
                                      : EnclosingComponents(qualifier);
}

// What the file itself names comes before the insides of included templates, which its author may not know.
std::vector<Component*> TemplateBuilder::Declaration::EnclosingComponents(std::string_view typeName) const {
    // Two passes set the order, so a component can appear twice; that does no harm to a caller
    // that takes the first match. An empty type name keeps them all.
    std::vector<Component*> found;
    for (const Declaration* around = this; around != nullptr; around = around->enclosing) {
        found.insert(found.end(), around->components.begin(), around->components.end());
    }
    for (const Declaration* around = this; around != nullptr; around = around->enclosing) {
        std::ranges::copy(around->node->GetComponents<Component>(), std::back_inserter(found));
    }
    std::erase_if(found, [&](Component* component) { return !typeName.empty() && component->TypeName() != typeName; });
    return found;
}

// The order is part of the result. Bindings are read after written fields, so they have the last
// word on a field that got both, and the check for required references must wait until both are
// in.
void TemplateBuilder::Finish() {
    AddRectangles();
    ApplyNodeAttributes();
    ApplyComponentFields();
    ApplyBindings();
    CheckRequiredFields();
}

// A rectangle is placed against its parent's, so the nodes around one get one too, and then the nodes within those.
void TemplateBuilder::AddRectangles() {
    // Backwards, so that inner elements come before those around them and a rectangle climbs
    // several levels in one pass. If only Label in Page > Panel > Label has one, Label gives it to
    // Panel and then Panel to Page. The climb ends at an outermost rectangle or at an enclosing
    // node that was cloned or picked.
    for (auto declaration = declarations.rbegin(); declaration != declarations.rend(); ++declaration) {
        const Node& node = *declaration->node;
        const Declaration* enclosing = declaration->enclosing;
        if (node.FindRect() != nullptr && enclosing != nullptr && enclosing->isPlain && !IsOutermostRect(node)) {
            enclosing->node->GetOrAddComponent<RectTransform>();
        }
    }
    // Forwards this time, so a parent has its rectangle before its children are looked at. The
    // real parent counts here, which may be a slot inside a clone.
    for (const Declaration& declaration : declarations) {
        const Node* parent = declaration.node->Parent();
        if (declaration.isPlain && parent != nullptr && parent->FindRect() != nullptr) {
            declaration.node->GetOrAddComponent<RectTransform>();
        }
    }
}

// Attribute by attribute, and each from the root down: a layer that is set further down overrides the inherited one.
void TemplateBuilder::ApplyNodeAttributes() {
    for (const auto& [name, attribute] : TemplateSchema::Get().NodeAttributes()) {
        for (const Assignment& assignment : assignments) {
            if (assignment.component != nullptr || assignment.value.key != name) {
                continue;
            }
            ReadOneValue(assignment.value, *assignment.scope, [&, &read = attribute.read](Archive& archive) {
                // The reader of an attribute takes the value itself, not a field by name, so the
                // archive has to stand on the value first.
                archive.EnterField(assignment.value.key);
                read(*assignment.node, archive);
            });
        }
    }
}

void TemplateBuilder::ApplyComponentFields() {
    for (const Assignment& assignment : assignments) {
        Component* component = assignment.component;
        if (component == nullptr) {
            continue;
        }
        // Describe goes through all the component's fields, but the archive holds just this one.
        // This relies on fields that are absent from the archive keeping their values.
        ReadOneValue(assignment.value, *assignment.scope, [&](Archive& archive) {
            component->Describe(archive);
            // Unless the component has taken it as a field of its own.
            if (bool enabled = true; archive.Field("enabled", enabled)) {
                component->SetEnabled(enabled);
            }
        });
    }
}

void TemplateBuilder::ApplyBindings() {
    // Gathered first, because a list is read whole.
    std::vector<Assignment> bound;
    for (const Declaration& declaration : declarations) {
        for (const XmlAttribute& binding : declaration.bindings) {
            const std::size_t dot = binding.value.find('.');
            const std::string key = binding.value.substr(dot + 1);
            std::vector<Component*> candidates;
            // The search starts at the enclosing element, so an element cannot bind to its own
            // components. The root has nothing around it, and any binding there fails.
            if (declaration.enclosing != nullptr) {
                candidates =
                    declaration.enclosing->EnclosingComponents(dot != key.npos ? binding.value.substr(0, dot) : "");
            }
            const auto owner = std::ranges::find_if(candidates, [&](const Component* component) {
                // A field of that name that is neither a list nor a reference is passed over, and
                // the search goes on outward.
                const FieldValue* field = FindField(*component, key);
                return field != nullptr && (field->kind == Archive::Kind::List ||
                                            std::holds_alternative<FieldValue::Target>(field->content));
            });
            if (owner == candidates.end()) {
                FailAt(binding.origin, fmt::format("no enclosing component has a reference named {}", binding.value));
            }

            const bool isList = FindField(**owner, key)->kind == Archive::Kind::List;
            const FieldValue target{.kind = Archive::Kind::Text,
                                    .key = key,
                                    .content = FieldValue::Target{declaration.node},
                                    .origin = binding.origin};
            // Bindings to the same field of the same component share one entry. Three rows with
            // bind="rows" become a single list of three nodes in file order, while a second
            // binding to a plain reference is an error that names the first.
            auto earlier = std::ranges::find_if(
                bound, [&](const Assignment& each) { return each.component == *owner && each.value.key == key; });
            if (earlier == bound.end()) {
                earlier = bound.insert(earlier, {&declaration, nullptr, *owner,
                                                 isList ? FieldValue::Record(key, binding.origin) : target});
            } else if (!isList) {
                FailAt(binding.origin, fmt::format("{} is already bound at {}", key, earlier->value.origin));
            }
            if (isList) {
                earlier->value.items.push_back(target);
            }
        }
    }

    for (const Assignment& each : bound) {
        ReadOneValue(each.value, *each.scope, [&](Archive& archive) { each.component->Describe(archive); });
    }
}

void TemplateBuilder::CheckRequiredFields() const {
    for (const Declaration& declaration : declarations) {
        for (const Component* component : declaration.node->GetComponents<Component>()) {
            // Captured afresh, since the captures kept by FindField may date from before the
            // values were applied. Components that came with a template are checked too, if they
            // sit on a node that this file declares.
            if (const std::optional<std::string> key = FindUnboundField(CaptureFields(*component))) {
                FailAt(declaration.origin,
                       fmt::format("{}.{} is required, but nothing is bound to it", component->TypeName(), *key));
            }
        }
    }
}

}  // namespace grix::engine
