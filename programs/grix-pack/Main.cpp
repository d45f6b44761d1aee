#include <cstdio>
#include <exception>

#include <fmt/format.h>

#include "core/assets/AssetPacker.h"

// The build runs this before any test, so it stays free of the command-line library's compile time.
int main(int argumentCount, char** arguments) {
    if (argumentCount < 3) {
        fmt::print(stderr, "usage: grix-pack PACKAGE_FOLDER ASSET_FOLDER...\n");
        return 2;
    }
    try {
        const auto report = grix::AssetPacker::Pack({arguments + 2, arguments + argumentCount}, arguments[1]);
        for (const std::string& warning : report.warnings) {
            fmt::print(stderr, "warning: {}\n", warning);
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "grix-pack: {}\n", error.what());
        return 1;
    }
}
