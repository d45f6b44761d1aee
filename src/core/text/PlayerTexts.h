#pragma once

#include <optional>
#include <string>
#include <string_view>

/// What players write for other players to read: names, guild names and descriptions, bulletins, chat lines. Such a
/// text is shown as the characters typed, markup and all, so it may hold nothing that is not a character to show:
/// no control characters (C0, DEL, C1), which a line break is not where the text has lines, no line or paragraph
/// separator where it has one line, since each ends a line as a line break does, and no direction overrides or
/// isolates, which would turn the text around it. The back end keeps nothing else, and the device
/// sends nothing else; both give the reason below.
namespace grix::PlayerTexts {

struct Rules {
    /// A chat line may have several lines; a name, a description or a bulletin has one.
    bool lineBreaks = false;
    /// A name or a chat line must show at least one character: five zero-width spaces are no name.
    bool visible = false;
    /// A name, which others tell apart by its look, holds nothing that shows as nothing between what it shows: no
    /// zero-width space, word joiner, soft hyphen or filler, and a joiner, a direction mark or a variation selector
    /// only beside a character beyond ASCII (in an emoji or a script that needs it), so that "Bo\u200Bbby" is no
    /// second "Bobby"; nor does it begin or end with a blank, which the name's trim leaves beyond ASCII.
    bool name = false;
};

/// Why the text cannot be kept for others to read, in English, or nothing when it can.
std::optional<std::string> Refusal(std::string_view text, Rules rules);

/// Why a player's name cannot be kept for its characters, in English, or nothing when it can: of the basic Latin
/// characters a name holds only letters, digits and the space, as the name's field lets a player type it, so that a
/// name is kept as chosen or refused, never kept with characters dropped. Beyond them the other rules hold. The
/// device asks it of the names that its player chooses.
std::optional<std::string> NameCharactersRefusal(std::string_view name);

/// A player's name's length as the name's limits count it, in UTF-16 code units: a character beyond the first plane,
/// such as most emoji, counts two. The device and the back end hold a name to its limits by this count.
int NameLength(std::string_view name);

/// Whether the text has at least one character that draws something.
bool ShowsSomething(std::string_view text);

}  // namespace grix::PlayerTexts
