// System headers that the files of programs/ need.

#include "std.h"

#include <CLI/CLI.hpp>
