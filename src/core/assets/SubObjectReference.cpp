/*
 * Finds a numbered part of a template and describes the stored form of the numbering and of
 * references to it. Both ways of resolving a reference end in SubObjectReferenceRoot::GetObject,
 * and both treat 0 as the whole template.
 */
#include "core/assets/SubObjectReference.h"

#include <algorithm>

#include "core/logging/ZTLogger.h"

namespace grix {

void SubObjectReferenceRoot::Reference::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, obj, guid, fileId);
}

void SubObjectReferenceRoot::Describe(Archive& archive) {
    GRIX_FIELDS(archive, references, idGen);
}

Node* SubObjectReferenceRoot::GetObject(int id) const {
    // If an id occurs twice, the first entry wins.
    const auto found = std::ranges::find(references, id, &Reference::id);
    if (found == references.end()) {
        ZTLogger::LogError("Failed to find SubObjectReference with id {} in {}", id, Name());
        return nullptr;
    }
    return found->obj;
}

Node* SubObjectReference::GetObject() const {
    if (refId == 0 || !rootReference) {
        return rootReference;
    }
    const auto* root = rootReference->GetComponent<SubObjectReferenceRoot>();
    // Stricter than GetSubObjectReference, which returns the node itself when the root has no
    // numbering.
    if (root == nullptr) {
        ZTLogger::LogError("Failed to find root reference component for {}", rootReference->Name());
        return nullptr;
    }
    return root->GetObject(refId);
}

void SubObjectReference::DescribeValue(Archive& archive) {
    // Accepts a bare template path when reading, and clears the number so that none is left from
    // an earlier value. Writing always produces the record.
    if (archive.IsReading() && archive.CurrentKind() != Archive::Kind::Object) {
        refId = 0;
        archive.Value(rootReference);
        return;
    }
    archive.Open(Archive::Shape::Record);
    GRIX_FIELDS(archive, refId, rootReference);
    archive.Close();
}

Node* SubObjectReferenceUtil::GetSubObjectReference(Node* node, int refId) {
    if (refId == 0 || node == nullptr) {
        return node;
    }
    const auto* root = node->GetComponent<SubObjectReferenceRoot>();
    return root != nullptr ? root->GetObject(refId) : node;
}

}  // namespace grix
