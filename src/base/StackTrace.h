#pragma once

#include <exception>
#include <string>
#include <typeinfo>

namespace grix {

/// The calling thread's stack, one frame a line, innermost first, without the `skippedFrames` nearest callers.
/// Slow: for error reports only.
std::string CaptureStackTrace(int skippedFrames = 0);

/// A type as written in code, such as "std::out_of_range".
std::string ReadableTypeName(const std::type_info& type);
std::string ExceptionTypeName(const std::exception& exception);

/// The type and the message: "std::out_of_range: no such unit".
std::string DescribeException(const std::exception& exception);

}  // namespace grix
