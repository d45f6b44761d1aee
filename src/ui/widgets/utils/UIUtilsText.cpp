/*
 * Turns numbers, lists, gear slots and time spans into display text, and filters what players
 * type. The formatters put their values into terms of the language, and the race, role and rarity
 * lists share one list builder that asks a callback for each name. On the input side,
 * FilterInputString does the basic cleaning. The two keyboard functions wrap it in the same
 * sequence: read the keyboard, filter, write back, then read again for the caller. No state is
 * kept between calls.
 */
#include "ui/widgets/utils/UIUtilsText.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "base/Numbers.h"
#include "base/Utf8.h"
#include "content/catalogue/UnicodeRangeSelection.h"
#include "content/catalogue/Universe.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/PlayerTexts.h"
#include "core/time/TimeSpanExtensions.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "ui/framework/MenuSetup.h"

namespace grix::UIUtils {
namespace {

// Typed typographic quotation marks and what they become. The double ones become apostrophes, so that a name never
// holds a double quote.
const std::array<std::pair<std::string_view, std::string_view>, 8> characterReplacements{{
    {"\u201A", ","},
    {"\u2019", "'"},
    {"\u2018", "'"},
    {"\u203A", "'"},
    {"\u2039", "'"},
    {"\u201C", "'"},
    {"\u201E", "'"},
    {"\u201D", "'"},
}};

// The percentage overloads end here with a finished number, so what stands around that number is
// up to the term alone.
std::string PercentTerm(std::string_view percent) {
    return LocalizationUtil::GetString2("term:ui/to_percent").Replace("percent", percent);
}

// The callback runs before this returns, so it may capture the caller's locals by reference.
template <class T>
std::string NamesAsList(std::span<const T> values, ListType listType, const std::function<std::string(T)>& getName) {
    return GetListAsString(static_cast<int>(values.size()), [&](int i) { return getName(values[i]); }, listType);
}

}  // namespace

std::string ToPercentString(int value) {
    return PercentTerm(std::to_string(value));
}

std::string ToPercentString(float value) {
    // The limits apply to the fraction, before it is multiplied: 0.25 takes the whole-number
    // format, 0.055 one decimal and 0.0012 up to three. Zero and negative values take the last
    // format, whatever their size.
    std::string_view format = value >= 0.1f ? "#0" : value >= 0.01f ? "0.#" : "0.###";
    return PercentTerm(FormatNumber(static_cast<double>(value) * 100.0, format));
}

std::string ToPercentString(float value, std::string_view numberFormat) {
    return PercentTerm(FormatNumber(value, numberFormat));
}

std::string GetSpaceFormattedNumber(int number) {
    // Negative numbers take this branch too, so -12345 stays ungrouped.
    if (number < 10000) {
        return std::to_string(number);
    }
    return FormatNumber(number, "#,0", kNumberGroupSeparator);
}

// Each end is formatted on its own, so 500 to 12000 shows a plain first number and a grouped
// second one. The unbreakable blank also stands on both sides of the hyphen, which keeps the range
// on one line.
std::string GetSpaceFormattedNumber(int min, int max) {
    return fmt::format("{}{}-{}{}", GetSpaceFormattedNumber(min), kNumberGroupSeparator, kNumberGroupSeparator,
                       GetSpaceFormattedNumber(max));
}

std::string GetLTXIconString(std::string_view iconName) {
    return fmt::format("<sprite name=\"{}\">", iconName);
}

// The first item stands bare, the middle ones go through one term and the last through the joiner.
// With four items, index 0 is bare, 1 and 2 are middle and 3 is last; with two the loop does not
// run, and with one the joiner is skipped as well.
std::string GetListAsString(int count, const std::function<std::string(int)>& getString, ListType listType) {
    if (count <= 0) {
        return {};
    }
    std::string text = getString(0);
    for (int i = 1; i < count - 1; ++i) {
        text += LocalizationUtil::GetString2("term:ui/append_more_than_one").Replace("item", getString(i)).ToString();
    }
    if (count >= 2) {
        std::string_view joiner = listType == ListType::Or ? "term:ui/append_one_or" : "term:ui/append_one";
        // The blank before the last joiner is added here, while the term for middle items has to
        // bring its own separator.
        text += " ";
        text += LocalizationUtil::GetString2(joiner).Replace("item", getString(count - 1)).ToString();
    }
    return text;
}

std::string GetListAsCommaSeparatedString(int count, const std::function<std::string(int)>& getString) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            text += ",";
        }
        text += getString(i);
    }
    return text;
}

std::string GetEquipmentSlotDisplayName(EquipmentSlot slot) {
    std::string_view term;
    switch (slot) {
        case EquipmentSlot::Weapon:
            term = "term:hero_gear/hero_gear_category_weapon";
            break;
        case EquipmentSlot::Head:
            term = "term:hero_gear/hero_gear_category_head";
            break;
        case EquipmentSlot::Body:
            term = "term:hero_gear/hero_gear_category_body";
            break;
        case EquipmentSlot::Hands:
            term = "term:hero_gear/hero_gear_category_hands";
            break;
        case EquipmentSlot::Waist:
            term = "term:hero_gear/hero_gear_category_waist";
            break;
        case EquipmentSlot::Feet:
            term = "term:hero_gear/hero_gear_category_feet";
            break;
        case EquipmentSlot::Shoulder:
            term = "term:hero_gear/hero_gear_category_shoulder";
            break;
        case EquipmentSlot::BodyLower:
            term = "term:hero_gear/hero_gear_category_body_lower";
            break;
        // Slots without a term leave before the lookup, so it is never asked for an empty key.
        default:
            return {};
    }
    return LocalizationUtil::GetString(term);
}

// Hours are dropped from one day up: 1 day and 23 hours still reads as one day. Spans below a day,
// negative ones included, go to the clock format.
std::string GetEventTimeString(TimeSpan timeSpan) {
    if (timeSpan.Days() >= 2) {
        return LocalizationUtil::GetString2("term:ui/event_time_string_days").Replace("num_days", timeSpan.Days());
    }
    if (timeSpan.Days() == 1) {
        return LocalizationUtil::GetString("term:ui/event_time_string_one_day");
    }
    return TimeSpanExtensions::FastHourMinuteSecondFormat(timeSpan);
}

TimeSpan Min(TimeSpan left, TimeSpan right) {
    return right < left ? right : left;
}

TimeSpan Max(TimeSpan left, TimeSpan right) {
    return left > right ? left : right;
}

// The quotation marks are replaced before the ranges apply, because a mark outside the valid
// ranges would otherwise be dropped instead of becoming plain. Without valid ranges `filter` has
// no effect and the marks are the only change.
void FilterInputString(int filter, const Universe& universe, std::string& s) {
    for (const auto& [typed, plain] : characterReplacements) {
        // The search goes on behind the inserted text. A mark takes three bytes in UTF-8 and its
        // replacement one, so the position has to advance by the plain length; the typed length
        // would skip two bytes of what follows.
        for (size_t at = s.find(typed); at != std::string::npos; at = s.find(typed, at + plain.size())) {
            s.replace(at, typed.size(), plain);
        }
    }
    if (UnicodeRangeSelection* ranges = universe.validUnicodeRanges.Get()) {
        std::string filtered;
        ranges->GetFilteredString(s, static_cast<UnicodeRangeSelection::Filter>(filter), filtered);
        s = std::move(filtered);
    }
}

void FilterTouchScreenKeyboard(engine::TouchScreenKeyboard* keyboard, int filter, const Universe& universe,
                               std::string& s) {
    if (keyboard == nullptr || !keyboard->IsActive()) {
        return;
    }
    // The keyboard's text is the source here, so what `s` held before is overwritten, not merged.
    std::string typed = keyboard->Text();
    FilterInputString(filter, universe, typed);
    keyboard->SetText(std::move(typed));
    // As the keyboard holds it: a platform may cut it to its own limit.
    s = keyboard->Text();
}

bool IsNameCharacter(char32_t typed, int filter, const Universe* universe) {
    if (typed == U'\n' || typed == U'\r') {
        return false;
    }
    // The names' rule and the range filter both work on texts, so the single character is encoded
    // as UTF-8 first. A typographic quotation mark is judged as typed, since it is not turned into
    // a plain one here.
    std::string text;
    Utf8::Append(text, typed);
    if (PlayerTexts::NameCharactersRefusal(text)) {
        return false;
    }
    UnicodeRangeSelection* ranges = universe != nullptr ? universe->validUnicodeRanges.Get() : nullptr;
    if (ranges == nullptr) {
        return true;
    }
    std::string kept;
    ranges->GetFilteredString(text, static_cast<UnicodeRangeSelection::Filter>(filter), kept);
    // The character passes if the filter hands it back unchanged; one that is dropped or altered
    // is refused.
    return kept == text;
}

bool FilterNameTouchScreenKeyboard(engine::TouchScreenKeyboard* keyboard, int filter, const Universe& universe,
                                   std::string& s) {
    if (keyboard == nullptr || !keyboard->IsActive()) {
        return false;
    }
    const std::string typed = keyboard->Text();
    std::string filtered = typed;
    FilterInputString(filter, universe, filtered);
    std::string kept;
    // Utf8::Next moves `offset` past the character it reads, which is why the loop has no step of
    // its own.
    for (size_t offset = 0; offset < filtered.size();) {
        const char32_t codePoint = Utf8::Next(filtered, offset);
        // The null universe skips the range check, which FilterInputString has already made on the
        // whole text. What remains is the line breaks and the names' shared rule.
        if (IsNameCharacter(codePoint, filter, nullptr)) {
            Utf8::Append(kept, codePoint);
        }
    }
    keyboard->SetText(std::move(kept));
    // As the keyboard holds it: a platform may cut it to its own limit.
    s = keyboard->Text();
    // The comparison is with the text before any filtering, so a mere replacement counts too: a
    // curly apostrophe turned into a plain one answers true, as does a text that the platform cut.
    return s != typed;
}

std::string GetCreatureRaceString(std::span<const UnitRace> unitRaces, const MenuSetup& menuSetup, ListType listType) {
    // The element type is spelled out because it cannot be deduced from a lambda passed as a
    // std::function.
    return NamesAsList<UnitRace>(unitRaces, listType,
                                 [&](UnitRace race) { return menuSetup.GetHighlightedUnitRaceDisplayName(race); });
}

std::string GetCreatureRaceSingularString(std::span<const UnitRace> unitRaces, const MenuSetup& menuSetup,
                                          ListType listType) {
    return NamesAsList<UnitRace>(
        unitRaces, listType, [&](UnitRace race) { return menuSetup.GetHighlightedUnitRaceSingularDisplayName(race); });
}

std::string GetCreatureRoleString(std::span<const UnitRole> unitRoles, const MenuSetup& menuSetup, ListType listType) {
    return NamesAsList<UnitRole>(unitRoles, listType,
                                 [&](UnitRole role) { return menuSetup.GetHighlightedUnitRoleDisplayName(role); });
}

std::string GetCreatureRarityString(std::span<const Rarity> unitRarities, const MenuSetup& menuSetup,
                                    ListType listType) {
    return NamesAsList<Rarity>(unitRarities, listType,
                               [&](Rarity rarity) { return menuSetup.GetHighlightedUnitRarityDisplayName(rarity); });
}

// The lowercase names come from the menu setup, and the joined text is not altered afterwards, so
// the joiners keep the case of their terms.
std::string GetCreatureRarityStringLowercase(std::span<const Rarity> unitRarities, const MenuSetup& menuSetup,
                                             ListType listType) {
    return NamesAsList<Rarity>(unitRarities, listType, [&](Rarity rarity) {
        return menuSetup.GetHighlightedUnitRarityDisplayNameLowercase(rarity);
    });
}

// Returns the proxy with "ability_name" already filled in, not a finished string, so a caller can
// still make further replacements. The mode's name comes from a static function, which is why no
// menu setup is read.
LocalizationUtil::StringProxy GetLockedGameModeLocaString(const MenuSetup& /*menuSetup*/, GameMode gameMode) {
    LocalizationUtil::StringProxy text("creature_rank_up/creature_rank_up_unlock_ability");
    text.Replace("ability_name", MenuSetup::GetGameModeName(gameMode));
    return text;
}

}  // namespace grix::UIUtils
