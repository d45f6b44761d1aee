#pragma once

#include <string>

namespace grix {

class QaClient;

/// The player of a started client, past the first lessons at hero level `heroLevel` and with the guild's introduction
/// taken as seen, joins the back end's guild `guildId` as the guild screen's Join does and, once the device holds the
/// guild's state or `seconds` have gone by, polls the guild's channels. Empty for a join taken, else the back end's
/// error or that no answer came.
std::string JoinAsAMember(QaClient& client, int heroLevel, const std::string& guildId, float seconds);

}  // namespace grix
