/*
 * Gives an object its number and a shared anchor that points back at it. Destruction, or
 * MarkDestroyed before it, empties the anchor, which whoever shares it can still read afterwards.
 */
#include "engine/scene/Object.h"

#include <atomic>
#include <stdexcept>

#include <boost/core/demangle.hpp>

#include "engine/scene/Ref.h"

namespace grix::engine {
namespace {

std::atomic<int> nextInstanceId = 1;

}  // namespace

Object::Object() : anchor(std::make_shared<Object*>(this)), instanceId(nextInstanceId++) {}

Object::~Object() {
    *anchor = nullptr;
}

std::string Object::TypeName() const {
    return ShortTypeName(typeid(*this));
}

void Object::MarkDestroyed() {
    *anchor = nullptr;
    EndTracking();
}

std::string ShortTypeName(const std::type_info& type) {
    return ShortTypeName(std::type_index(type));
}

std::string ShortTypeName(std::type_index type) {
    const std::string name = boost::core::demangle(type.name());
    // Looks backwards from the first "<", so that "a::B<c::D>" gives "B<c::D>" and not "D>".
    // Without a "<" the whole name is searched.
    const std::size_t separator = name.rfind("::", name.find('<'));
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

void RefBase::ThrowUnusable() const {
    throw std::logic_error(anchor ? "A destroyed object was used" : "An empty reference was used");
}

}  // namespace grix::engine
