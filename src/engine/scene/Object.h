#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "base/Bind.h"
#include "engine/scene/SceneFwd.h"

namespace grix::engine {

/// Whatever the engine owns and can destroy: nodes, components and assets. A destroyed object stays in memory until
/// the frame is over, so code that destroys its own object may carry on; keep one across frames only as a Ref.
class Object : public Tracked {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual const std::string& Name() const = 0;

    /// Unique for the run; the key to use in maps.
    int InstanceId() const { return instanceId; }
    bool IsDestroyed() const { return *anchor == nullptr; }

    /// The class name without namespaces.
    std::string TypeName() const;

    /// What every Ref to this object shares: points at the object until it is destroyed.
    using Anchor = std::shared_ptr<Object*>;
    const Anchor& GetAnchor() const { return anchor; }

protected:
    Object();

    /// Turns every Ref false and silences bound callbacks and event subscriptions.
    void MarkDestroyed();

private:
    Anchor anchor;
    int instanceId;
};

/// The name of a class without namespaces, for messages.
std::string ShortTypeName(const std::type_info& type);
std::string ShortTypeName(std::type_index type);

}  // namespace grix::engine
