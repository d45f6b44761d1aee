/*
 * Renders call stacks and exceptions as text for error reports, with type names demangled by
 * Boost.
 */
#include "base/StackTrace.h"

#include <boost/core/demangle.hpp>
#include <boost/stacktrace.hpp>

namespace grix {

std::string CaptureStackTrace(int skippedFrames) {
    constexpr size_t kMaxFrames = 64;
    // One more than asked for, to leave out this function's own frame.
    const size_t skipped = static_cast<size_t>(skippedFrames) + 1;
    return boost::stacktrace::to_string(boost::stacktrace::stacktrace(skipped, kMaxFrames));
}

std::string ReadableTypeName(const std::type_info& type) {
    return boost::core::demangle(type.name());
}

std::string ExceptionTypeName(const std::exception& exception) {
    // Through a reference to a polymorphic class, typeid gives the dynamic type, so the derived
    // exception is named.
    return ReadableTypeName(typeid(exception));
}

std::string DescribeException(const std::exception& exception) {
    return ExceptionTypeName(exception) + ": " + exception.what();
}

}  // namespace grix
