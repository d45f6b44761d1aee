// System headers that the files of programs/ need.

#include <CLI/CLI.hpp>

#include "std.h"
