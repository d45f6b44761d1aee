/*
 * Maps a guild's donation total to a level and its buff, relying on levels sorted by rising
 * requirement.
 */
#include "content/guilds/GuildConfig.h"

namespace grix {

int GuildConfig::GetDonationIndex(int totalDonated) const {
    int reached = 0;
    for (int index = 0; index < std::ssize(donationLevels); ++index) {
        if (donationLevels[index].donationsRequired > totalDonated) {
            break;
        }
        reached = index;
    }
    return reached;
}

std::string GuildConfig::GetBuffForDonation(int totalDonated) const {
    // The index is 0 for an empty list too, so emptiness must be checked before indexing.
    return donationLevels.empty() ? std::string() : donationLevels[GetDonationIndex(totalDonated)].buffId;
}

}  // namespace grix
