/*
 * Checks the command line and hands the folders to the asset packer, which does all the work. The
 * exit status is 0 for success, 1 when packing throws and 2 for a wrong command line.
 */
#include <cstdio>
#include <exception>
#include <string_view>

#include <fmt/format.h>

#include "core/assets/AssetPacker.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: grix-pack PACKAGE_FOLDER ASSET_FOLDER...\n"
    "\n"
    "Packs the asset folders into zip bundles with their manifests in PACKAGE_FOLDER, rewriting only the bundles\n"
    "whose assets changed.\n";

}  // namespace

// The build runs this before any test, so it stays free of the command-line library's compile time.
int main(int argumentCount, char** arguments) {
    if (argumentCount == 2 && std::string_view(arguments[1]) == "--help") {
        fmt::print("{}", kUsage);
        return 0;
    }
    for (int index = 1; index < argumentCount; ++index) {
        const std::string_view argument = arguments[index];
        if (argument.starts_with("-")) {
            fmt::print(stderr, "grix-pack: unknown option {} (see --help)\n", argument);
            return 2;
        }
    }
    // The program's name counts too, so 3 means one package folder and one asset folder.
    if (argumentCount < 3) {
        fmt::print(stderr, "grix-pack: name a package folder and at least one asset folder (see --help)\n");
        return 2;
    }

    try {
        // The asset folders are everything from the third entry on: for "grix-pack out a b" the
        // range holds a and b, and out is the package folder.
        const auto report = grix::AssetPacker::Pack({arguments + 2, arguments + argumentCount}, arguments[1]);
        // Warnings go to the error stream but leave the exit status at 0.
        for (const std::string& warning : report.warnings) {
            fmt::print(stderr, "warning: {}\n", warning);
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "grix-pack: {}\n", error.what());
        return 1;
    }
}
