#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "base/TimeSpan.h"
#include "content/GameMode.h"
#include "content/Rarity.h"
#include "content/heroes/EquipmentSlot.h"
#include "content/units/UnitEnums.h"
#include "core/text/LocalizationUtil.h"

namespace grix {

class MenuSetup;
struct Universe;

namespace engine {
class TouchScreenKeyboard;
}

/// The text formats of the shared widgets: percentages, grouped numbers, lists and event times.
namespace UIUtils {

enum class ListType { And = 0, Or = 1 };

/// Flags of the typed-text filter.
enum InputFilter : int {
    NoFilter = 0,
    StripNewLines = 1,
    StripNonAlphaNumericFromLatin = 2,
    StripSpaces = 4,
};

/// The group separator of large numbers, a blank that never breaks.
inline constexpr std::string_view kNumberGroupSeparator = "<nobr> </nobr>";

/// The term "ui/to_percent" with the value as its "percent".
std::string ToPercentString(int value);
/// `value` is a fraction: 0.25 puts 25 into the term, 0.055 puts 5.5 and 0.0012 puts 0.12.
std::string ToPercentString(float value);
/// `value` itself, not multiplied, in `numberFormat`.
std::string ToPercentString(float value, std::string_view numberFormat);

/// Plain below 10000, grouped by threes from there: 12345 is "12<nobr> </nobr>345".
std::string GetSpaceFormattedNumber(int number);
std::string GetSpaceFormattedNumber(int min, int max);

/// The inline sprite tag of an icon.
std::string GetLTXIconString(std::string_view iconName);

/// "a", "a or b", "a, b and c": the joiners are terms of the language.
std::string GetListAsString(int count, const std::function<std::string(int)>& getString, ListType listType);
/// The item texts joined by "," with no blanks.
std::string GetListAsCommaSeparatedString(int count, const std::function<std::string(int)>& getString);

/// The highlighted names of races, roles or rarities as a list: "Beasts and Wyrms". No list gives the empty text.
std::string GetCreatureRaceString(std::span<const UnitRace> unitRaces, const MenuSetup& menuSetup, ListType listType);
std::string GetCreatureRaceSingularString(std::span<const UnitRace> unitRaces, const MenuSetup& menuSetup,
                                          ListType listType);
std::string GetCreatureRoleString(std::span<const UnitRole> unitRoles, const MenuSetup& menuSetup, ListType listType);
std::string GetCreatureRarityString(std::span<const Rarity> unitRarities, const MenuSetup& menuSetup,
                                    ListType listType);
std::string GetCreatureRarityStringLowercase(std::span<const Rarity> unitRarities, const MenuSetup& menuSetup,
                                             ListType listType);

/// "Unlock" and the game mode's name, for the lock of a mode.
LocalizationUtil::StringProxy GetLockedGameModeLocaString(const MenuSetup& menuSetup, GameMode gameMode);

/// The name of a hero gear slot; empty for the looks (skin, hair and so on).
std::string GetEquipmentSlotDisplayName(EquipmentSlot slot);

/// Two days and more in days, one day as such, and less as "hh:mm:ss".
std::string GetEventTimeString(TimeSpan timeSpan);

/// The first on a tie.
TimeSpan Min(TimeSpan left, TimeSpan right);
/// The second on a tie.
TimeSpan Max(TimeSpan left, TimeSpan right);

/// Turns the typographic quotation marks of a typed text into plain ones, in place, then keeps only the characters
/// of the content's valid ranges that `filter` allows.
void FilterInputString(int filter, const Universe& universe, std::string& s);
/// While the on-screen keyboard is up, filters what it holds, puts that back into it and gives it to `s`; otherwise
/// `s` stays as it is.
void FilterTouchScreenKeyboard(engine::TouchScreenKeyboard* keyboard, int filter, const Universe& universe,
                               std::string& s);

/// Whether a name's field takes the typed character: never a line break, nothing that the names' shared rule refuses
/// (PlayerTexts::NameCharactersRefusal, which the back end holds a player's and a guild's name to), and, where the
/// content has valid ranges, only what they allow for `filter`.
bool IsNameCharacter(char32_t typed, int filter, const Universe* universe);
/// `FilterTouchScreenKeyboard` for a name's field, which also takes out what the names' shared rule refuses; true
/// when the keyboard held something that the field does not take, which the field then says.
bool FilterNameTouchScreenKeyboard(engine::TouchScreenKeyboard* keyboard, int filter, const Universe& universe,
                                   std::string& s);

}  // namespace UIUtils
}  // namespace grix
