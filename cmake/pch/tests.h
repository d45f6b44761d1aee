// System headers that every test needs.

#include "std.h"

// The library also asks for this on the command line, and both definitions must read the same.
#define GTEST_HAS_PTHREAD 1

#include <gmock/gmock.h>
#include <gtest/gtest.h>
