/*
 * Turns a source folder of tables into the resource files under an output folder, as a build step.
 * The command line is checked first, then the config is assembled and written, the item values are
 * checked and copied, and the live-event folder is refilled. Helpers report failure by throwing,
 * which the one handler in main turns into a message. The exit status is 0 for success, 1 for a
 * failed build and 2 for a wrong command line.
 */
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

#include <fmt/format.h>

#include "base/Json.h"
#include "content/authoring/ConfigAssembler.h"
#include "content/items/ItemValueConfigDto.h"
#include "core/files/ZTFileUtil.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "Usage: grix-build-config SOURCE_FOLDER OUTPUT_FOLDER\n"
    "\n"
    "Assembles the game-config message and the built-in manifest of configs out of the tables in\n"
    "SOURCE_FOLDER/config, and copies SOURCE_FOLDER/item_values.json beside them. OUTPUT_FOLDER receives\n"
    "resources/GameConfig/GameConfigs/GameConfig.json, resources/GameConfig/MultiConfigManifest.json and\n"
    "resources/Configs/item_values.json. A key that the game would not read, in a table or in the item values,\n"
    "stops it with the file and the place. The local back end's live-event configs, SOURCE_FOLDER/liveevents/*.json,\n"
    "go to resources/Server/LiveEvents, where it reads them.\n";

// Makes the parent folders first, so callers can name nested paths in an output folder that is
// still empty.
void Write(const fs::path& path, std::string_view text) {
    grix::ZTFileUtil::CreateDirectoryForFile(path);
    grix::ZTFileUtil::WriteAllBytes(path, text);
}

}  // namespace

// The build runs this before any test, so it stays free of the command-line library's compile time.
int main(int argumentCount, char** arguments) {
    // Help counts only as the sole argument; beside others, --help reaches the loop below and is
    // refused as an unknown option.
    if (argumentCount == 2 && std::string_view(arguments[1]) == "--help") {
        fmt::print("{}", kUsage);
        return 0;
    }
    // Runs before the count is checked, so a mistyped option is named in the message. A folder
    // whose name starts with a dash has to be given as ./-name.
    for (int index = 1; index < argumentCount; ++index) {
        const std::string_view argument = arguments[index];
        if (argument.starts_with("-")) {
            fmt::print(stderr, "grix-build-config: unknown option {} (see --help)\n", argument);
            return 2;
        }
    }
    if (argumentCount != 3) {
        fmt::print(stderr, "grix-build-config: name a source folder and an output folder (see --help)\n");
        return 2;
    }

    try {
        const fs::path source = arguments[1];
        const fs::path resources = fs::path(arguments[2]) / "resources";
        // Assembly finishes before the first write, so tables that fail it leave the output folder
        // untouched.
        const auto output = grix::ConfigAssembler::AssembleFolder(source / "config");
        Write(resources / "GameConfig/GameConfigs/GameConfig.json", output.message);
        Write(resources / "GameConfig/MultiConfigManifest.json", output.manifest);
        // The game reads the item values leniently; a key that it would skip is refused here.
        const fs::path itemValues = source / "item_values.json";
        const std::string values = grix::ZTFileUtil::ReadAllBytes(itemValues);
        // The parsed result is dropped, as the call is here for the exception it throws. What gets
        // written next is the text as read, not a new serialisation of it.
        grix::FromJson<grix::ItemValueConfigDto>(values, {.source = itemValues.generic_string(), .strict = true});
        Write(resources / "Configs/item_values.json", values);
        // The back end reads these strictly when it starts; a folder emptied of a config must not keep its copy.
        const fs::path liveEvents = resources / "Server/LiveEvents";
        // Has to come before the copying loop, since it empties the folder that the loop fills.
        grix::ZTFileUtil::CreateOrCleanDirectory(liveEvents);
        for (const fs::path& file : grix::ZTFileUtil::ListFiles(source / "liveevents")) {
            // The comparison is case-sensitive, so a file ending in .JSON is passed over like any
            // other type.
            if (file.extension() == ".json") {
                Write(liveEvents / file.filename(), grix::ZTFileUtil::ReadAllBytes(file));
            }
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "grix-build-config: {}\n", error.what());
        return 1;
    }
}
