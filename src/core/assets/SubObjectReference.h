#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace grix {

/// On the root of a template: numbers the parts that references may point at.
class SubObjectReferenceRoot : public Component {
public:
    struct Reference {
        int id = 0;
        OptionalRef<Node> obj;
        // These two are for tools.
        std::string guid;
        std::int64_t fileId = 0;

        void Describe(Archive& archive);
    };

    void Describe(Archive& archive) override;

    /// Null, with a logged error, for an unknown id.
    Node* GetObject(int id) const;

    std::vector<Reference> references;
    int idGen = 0;
};

/// A template, or one numbered part of it. Written as the template's path, or as a record of the two fields.
struct SubObjectReference {
    int refId = 0;
    OptionalRef<Node> rootReference;

    Node* GetObject() const;
    void DescribeValue(Archive& archive);
};

namespace SubObjectReferenceUtil {

/// The node itself unless it is a root that numbers its parts and `refId` is not 0.
Node* GetSubObjectReference(Node* node, int refId);

}  // namespace SubObjectReferenceUtil
}  // namespace grix
