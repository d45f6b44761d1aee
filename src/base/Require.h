#pragma once

#include <source_location>
#include <stdexcept>
#include <string_view>

namespace grix {

/// A programming error: something that the code relies on does not hold. The frame loop catches and reports it.
class RequirementError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Throws a RequirementError that names the caller's file and line.
[[noreturn]] void FailRequirement(std::string_view message,
                                  std::source_location where = std::source_location::current());

/// `Require(index < size, "the column lies on the board");` Checked in every build.
inline void Require(bool condition, std::string_view message,
                    std::source_location where = std::source_location::current()) {
    if (!condition) [[unlikely]] {
        FailRequirement(message, where);
    }
}

/// Dereferences a pointer, smart pointer or optional that must hold something:
/// `const ItemConfig& gold = Required(config.GetItem("Gold"));`
template <class Pointer>
decltype(auto) Required(Pointer&& pointer, std::string_view message = "a required value is missing",
                        std::source_location where = std::source_location::current()) {
    Require(static_cast<bool>(pointer), message, where);
    return *pointer;
}

}  // namespace grix
