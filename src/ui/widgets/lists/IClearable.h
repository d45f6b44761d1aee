#pragma once

namespace grix {

/// A pooled or listed element that lets go of what it shows before it is destroyed or reused.
class IClearable {
public:
    virtual ~IClearable() = default;
    virtual void Clear() = 0;
};

}  // namespace grix
