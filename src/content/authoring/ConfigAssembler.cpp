/*
 * Builds the game's config from a folder of JSON tables. AssembleFolder reads the index, then
 * parses, expands and strictly checks each listed table before it joins them, and AssembleConfig
 * turns the whole into text with a version, a message and a manifest. Expand replaces
 * descriptions, which are keys that start with `$`, by the values that they describe. GrowTo is a
 * separate step that enlarges a config by copying its records. Whatever Refuse rejects is thrown
 * as a std::runtime_error that names the culprit.
 */
#include "content/authoring/ConfigAssembler.h"

#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Json.h"
#include "base/JsonValue.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "core/files/Md5.h"
#include "core/files/ZTFileUtil.h"
#include "messages/config/GameConfigDto.h"

namespace grix::ConfigAssembler {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kIndexFile = "game.json";
/// A generous bound, so that a typing error in a description cannot fill the disk.
constexpr int64_t kMaxExpandedCount = 100000;

struct TableIndex {
    std::string protocolVersion;
    std::vector<std::string> variations;
    // Each name is both the file name without its extension and the key under which the table
    // enters the config.
    std::vector<std::string> tables;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, protocolVersion, variations, tables); }
};

[[noreturn]] void Refuse(std::string_view description, std::string_view reason) {
    throw std::runtime_error(fmt::format("{}: {}", description, reason));
}

/// The game reads a config from elsewhere leniently, skipping keys that it does not know; in our own tables such a key
/// is a typing error whose value would load as nothing, so each table is read here as the game reads it, but strictly.
void RefuseUnknownKeys(const std::string& table, const JsonValue& source) {
    // GameConfigDto describes the whole config, so the table is wrapped under its own name first,
    // as in {"store":{...}}. The parsed result is dropped; only an exception matters.
    const std::string config = fmt::format("{{{}:{}}}", QuoteJson(table), ToJson(source));
    FromJson<GameConfigDto>(config, {.strict = true});
}

bool IsDescriptionName(std::string_view key) {
    return key.starts_with('$');
}

/// The name of a description that stands among the members of an object, where a label may follow a colon so that
/// one object can hold several: "$lists:heroStats".
std::string_view SplicedName(std::string_view key) {
    // Without a colon, find gives npos and substr keeps the whole key, so "$lists" and
    // "$lists:heroStats" both give "$lists".
    return key.substr(0, key.find(':'));
}

// Both bounds are allowed, and 0 makes an empty list. A missing count is refused instead of being
// given a default.
int64_t Count(const JsonValue& arguments, std::string_view description) {
    const JsonValue* count = arguments.Find("count");
    if (count == nullptr || count->AsInteger() < 0 || count->AsInteger() > kMaxExpandedCount) {
        Refuse(description, fmt::format("needs a count from 0 to {}", kMaxExpandedCount));
    }
    return count->AsInteger();
}

double Number(const JsonValue& arguments, std::string_view key, double fallback) {
    const JsonValue* number = arguments.Find(key);
    return number != nullptr ? number->AsReal() : fallback;
}

// From 10 with step 5 and count 3, this gives 10, 15, 20. Without arguments for them, it starts at
// 0 and steps by 1.
JsonValue ExpandRange(const JsonValue& arguments) {
    const int64_t from = arguments.Find("from") != nullptr ? arguments.Find("from")->AsInteger() : 0;
    const int64_t step = arguments.Find("step") != nullptr ? arguments.Find("step")->AsInteger() : 1;
    JsonValue::List list;
    for (int64_t index = 0; index < Count(arguments, "$range"); ++index) {
        list.emplace_back(from + index * step);
    }
    return list;
}

JsonValue ExpandCurve(const JsonValue& arguments) {
    const double from = Number(arguments, "from", 0);
    const double growth = Number(arguments, "growth", 1);
    const double roundTo = Number(arguments, "roundTo", 1);
    if (roundTo <= 0) {
        Refuse("$curve", "roundTo must be above 0");
    }

    JsonValue::List list;
    double term = from;
    for (int64_t index = 0; index < Count(arguments, "$curve"); ++index) {
        // Only the value written out is rounded, to a multiple of `roundTo`; `term` keeps growing
        // unrounded, so rounding errors do not build up. From 100 with growth 1.5 and roundTo 10,
        // the terms 100, 150, 225, 337.5 are written as 100, 150, 230, 340.
        list.emplace_back(SaturatingCast<int64_t>(RoundHalfAway(term / roundTo, 0) * roundTo));
        term *= growth;
    }
    return list;
}

JsonValue ExpandRows(const JsonValue& arguments) {
    const JsonValue* columns = arguments.Find("columns");
    if (columns == nullptr || !columns->IsList()) {
        Refuse("$rows", "needs a list of columns");
    }

    // A column "asChanges" holds in each row what its running total gains there: the totals of its rows are then
    // `from`, `from + step` and so on, as a table read as changes by level adds them up.
    const auto total = [](const JsonValue& column, int64_t index) {
        const double value = Number(column, "from", 0) + static_cast<double>(index) * Number(column, "step", 0);
        return SaturatingCast<int64_t>(RoundHalfAway(value, 0));
    };
    JsonValue::List rows;
    for (int64_t index = 0; index < Count(arguments, "$rows"); ++index) {
        JsonValue::List row;
        for (const JsonValue& column : columns->AsList()) {
            const JsonValue* asChanges = column.Find("asChanges");
            const bool changes = asChanges != nullptr && asChanges->AsBool();
            // Subtracting rounded totals, instead of rounding the step, keeps the running sum
            // equal to the rounded total in each row. From 0 with step 2.5, the totals are 0, 3,
            // 5, 8 and the changes 0, 3, 2, 3. The first row has no predecessor and holds its
            // total.
            row.emplace_back(changes && index > 0 ? total(column, index) - total(column, index - 1)
                                                  : total(column, index));
        }
        rows.emplace_back(std::move(row));
    }
    return rows;
}

/// The expansion of a one-key object whose key is a description's name; nothing for any other value.
std::optional<JsonValue> ExpandDescription(const JsonValue& value) {
    if (!value.IsObject() || value.AsObject().size() != 1) {
        return std::nullopt;
    }
    const auto& [name, arguments] = *value.AsObject().begin();
    // $lists is left to Expand even when it is the only key, because its lists are spliced into
    // the object around it.
    if (!IsDescriptionName(name) || SplicedName(name) == "$lists") {
        return std::nullopt;
    }
    if (!arguments.IsObject()) {
        Refuse(name, "needs an object of arguments");
    }

    if (name == "$range") {
        return ExpandRange(arguments);
    }
    if (name == "$curve") {
        return ExpandCurve(arguments);
    }
    if (name == "$rows") {
        return ExpandRows(arguments);
    }
    // The names above are compared in full, so a label, as in "$range:levels", ends up here too;
    // only $lists can carry one.
    Refuse(name, "is no description that the assembler knows");
}

/// One axis of a family of lists: its entries by the name that they put into the list's name.
struct Axis {
    // Includes the braces, so that Replace removes them from the name as well.
    std::string placeholder;
    // Borrowed from the arguments of $lists, which must outlive the axis.
    const JsonValue::Object* entries = nullptr;
};

/// Adds one list for every combination of the axes' entries, in the order of the axes and their entries.
void AddLists(const std::vector<Axis>& axes, size_t axisIndex, const std::string& name, double factor, double from,
              double step, int64_t count, JsonValue::Object& lists) {
    // Every axis has been applied by now: `name` has its placeholders filled in, and `factor`,
    // `from` and `step` hold the combined contributions of the chosen entries.
    if (axisIndex == axes.size()) {
        JsonValue::List list;
        for (int64_t index = 0; index < count; ++index) {
            list.emplace_back(
                SaturatingCast<int64_t>(RoundHalfAway(factor * (from + static_cast<double>(index) * step), 0)));
        }
        // Different entries can still meet in one name: with "{a}{b}", the pairs 1, 11 and 11, 1
        // both make 111. That is refused, as the second list would otherwise be lost.
        if (!lists.emplace(name, std::move(list)).second) {
            Refuse("$lists", fmt::format("makes {} twice", name));
        }
        return;
    }

    const Axis& axis = axes[axisIndex];
    for (const auto& [entryName, entry] : *axis.entries) {
        const std::string entryListName = Replace(name, axis.placeholder, entryName);
        // An object entry adds to `from` and `step`, while a plain number multiplies the whole
        // list. An entry with from 100 and step 10, combined with a factor of 1.5 and a count of
        // 3, gives 150, 165, 180.
        if (entry.IsObject()) {
            AddLists(axes, axisIndex + 1, entryListName, factor, from + Number(entry, "from", 0),
                     step + Number(entry, "step", 0), count, lists);
        } else {
            AddLists(axes, axisIndex + 1, entryListName, factor * entry.AsReal(), from, step, count, lists);
        }
    }
}

JsonValue ExpandLists(const JsonValue& arguments) {
    const JsonValue* name = arguments.Find("name");
    if (name == nullptr || !name->IsText()) {
        Refuse("$lists", "needs a name with a {placeholder} for each axis");
    }

    std::vector<Axis> axes;
    // Every member apart from `name` and `count` is taken as an axis, so a misspelt `count` is
    // refused here as an axis that is no object.
    for (const auto& [key, member] : arguments.AsObject()) {
        if (key == "name" || key == "count") {
            continue;
        }
        if (!member.IsObject() || !ContainsText(name->AsText(), "{" + key + "}")) {
            Refuse("$lists", fmt::format("has an axis {} that is no object or not in the name", key));
        }
        axes.push_back({"{" + key + "}", &member.AsObject()});
    }

    JsonValue::Object lists;
    // The start values 1, 0, 0 change nothing by themselves. If no axis has object entries, `from`
    // and `step` stay 0 and the lists hold only zeros.
    AddLists(axes, 0, name->AsText(), 1, 0, 0, Count(arguments, "$lists"), lists);
    return lists;
}

}  // namespace

// Works in place and from the outside in. The arguments of a description are not expanded
// beforehand, nor is its result afterwards, so descriptions cannot be nested in one another. If it
// throws, members may already have been moved out, and `value` should not be used any more.
void Expand(JsonValue& value) {
    if (std::optional<JsonValue> expanded = ExpandDescription(value)) {
        value = std::move(*expanded);
        return;
    }
    if (value.IsList()) {
        for (JsonValue& element : value.AsList()) {
            Expand(element);
        }
        return;
    }
    if (!value.IsObject()) {
        return;
    }

    // The members are gathered in a new object, because lists are added while the old one is still
    // being iterated.
    JsonValue::Object expanded;
    for (auto& [key, member] : value.AsObject()) {
        if (IsDescriptionName(key)) {
            if (SplicedName(key) != "$lists" || !member.IsObject()) {
                Refuse(key, "cannot stand among other members; only $lists can");
            }
            JsonValue lists = ExpandLists(member);
            for (auto& [listName, list] : lists.AsObject()) {
                // Refuses a generated list whose name is already taken, by a written member or by
                // another $lists.
                if (!expanded.emplace(listName, std::move(list)).second) {
                    Refuse(key, fmt::format("makes {}, which is there already", listName));
                }
            }
            continue;
        }
        Expand(member);
        // The opposite case: a written member whose name an earlier $lists has already produced.
        if (!expanded.emplace(key, std::move(member)).second) {
            Refuse(key, "is there already");
        }
    }
    value = std::move(expanded);
}

// Adds copies in whole rounds until the size reaches `bytes`, so the result can overshoot by up to
// one round. A config that is already large enough stays unchanged, but must still have a table to
// copy from.
void GrowTo(JsonValue& config, size_t bytes) {
    struct Table {
        const char* section;
        const char* table;
    };
    constexpr Table kGrowingTables[] = {
        {"store", "products"}, {"world", "locations"}, {"quests", "quests"}, {"loot", "nodes"}};

    // Pairs each live table with a snapshot taken before any growth. Each round copies the
    // snapshot, so the ids run `x_copy1`, `x_copy2` and copies are never copied again. The
    // pointers stay valid because only records inside these tables are added.
    std::vector<std::pair<JsonValue::Object*, JsonValue::Object>> originals;
    for (const auto& [section, table] : kGrowingTables) {
        JsonValue* records = config.Find(section) != nullptr ? config.Find(section)->Find(table) : nullptr;
        if (records != nullptr && records->IsObject() && !records->AsObject().empty()) {
            originals.emplace_back(&records->AsObject(), records->AsObject());
        }
    }
    if (originals.empty()) {
        Refuse("GrowTo", "the config has no products, locations, quests or loot nodes to copy");
    }

    size_t size = ToJson(config).size();
    for (int round = 1; size < bytes; ++round) {
        for (auto& [records, copied] : originals) {
            for (const auto& [id, record] : copied) {
                JsonValue copy = record;
                if (JsonValue::Object* fields = copy.IsObject() ? &copy.AsObject() : nullptr; fields != nullptr) {
                    fields->erase("lock");
                }
                const std::string copyId = fmt::format("{}_copy{}", id, round);
                // The size is carried along as a sum, which spares serializing the whole config
                // again after each copy.
                size += ToJson(copy).size() + copyId.size() + 4;
                records->emplace(copyId, std::move(copy));
            }
        }
    }
}

Output AssembleConfig(const JsonValue& config) {
    Output output;
    output.config = ToJson(config);
    // The version is the hash of the exact text that goes into the message, so the text is made
    // once and reused; a difference in layout alone would change the version.
    output.version = Md5::CreateMd5(output.config);
    output.message =
        fmt::format(R"({{"clientGameConfigVersion":"{}","clientGameConfig":{}}})", output.version, output.config);

    const JsonValue* variations = config.Find("variations");
    // The records of the manifest, written without them so that the build needs no more than the content's library.
    // The local back end serves the same config, so both sides name it alike.
    const JsonValue entry = JsonValue::Object{{"clientGameConfigHash", output.version},
                                              {"serverGameConfigHash", output.version},
                                              {"variations", variations != nullptr ? *variations : JsonValue::List{}}};
    const JsonValue manifest =
        JsonValue::Object{{"multiConfigHash", Md5::CreateMd5(output.version)}, {"gameConfigs", JsonValue::List{entry}}};
    output.manifest = ToJson(manifest, {.indent = true});
    return output;
}

// The index and the folder have to agree both ways: a table listed twice, a listed table without a
// file and a table file that is not listed are all refused.
Output AssembleFolder(const fs::path& folder) {
    const fs::path indexPath = folder / kIndexFile;
    const auto index = FromJson<TableIndex>(ZTFileUtil::ReadAllText(indexPath),
                                            {.source = indexPath.generic_string(), .strict = true});

    JsonValue config = JsonValue::Object{};
    config["protocolVersion"] = index.protocolVersion;
    config["variations"] = JsonValue::From(index.variations);
    std::set<std::string> listed;
    for (const std::string& table : index.tables) {
        if (!listed.insert(table).second) {
            Refuse(indexPath.generic_string(), fmt::format("lists {} twice", table));
        }
        const fs::path path = folder / (table + ".json");
        if (!fs::exists(path)) {
            Refuse(indexPath.generic_string(), fmt::format("lists {}, which has no file", table));
        }
        JsonValue source = JsonValue::Parse(ZTFileUtil::ReadAllText(path), path.generic_string());
        // Expansion has to come before the check, since the strict reading would reject the `$`
        // keys as unknown. Errors from either step are thrown again with the file's path in front;
        // Parse is given the path itself and stays outside.
        try {
            Expand(source);
            RefuseUnknownKeys(table, source);
        } catch (const std::exception& error) {
            Refuse(path.generic_string(), error.what());
        }
        config[table] = std::move(source);
    }

    // Without this pass, a table that someone forgot to list would be missing from the config
    // unnoticed. Files with other extensions are ignored.
    for (const fs::path& path : ZTFileUtil::ListFiles(folder)) {
        const bool isTable = path.extension() == ".json" && path.filename() != kIndexFile;
        if (isTable && !listed.contains(path.stem().string())) {
            Refuse(path.generic_string(), fmt::format("is not listed in {}", kIndexFile));
        }
    }
    return AssembleConfig(config);
}

}  // namespace grix::ConfigAssembler
