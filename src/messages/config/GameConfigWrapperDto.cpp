/*
 * Checks a config's text against its digest and lists the fields of the wrapper in its raw and
 * parsed forms.
 */
#include "messages/config/GameConfigWrapperDto.h"

#include "base/Archive.h"
#include "core/files/Md5.h"

namespace grix {

bool GameConfigFileValidator::IsValid(std::string_view json, std::string_view clientGameConfigHash) {
    // Empty text has a digest too, so the hash comparison alone could accept it.
    return !json.empty() && Md5::CreateMd5(json) == clientGameConfigHash;
}

void GameConfigWrapperDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, clientGameConfigVersion, clientGameConfig);
}

// Hashes the text as kept, since a change of spacing alone would alter the digest.
bool GameConfigWrapperRawDto::Validate() const {
    return GameConfigFileValidator::IsValid(clientGameConfig.text, clientGameConfigVersion);
}

void GameConfigWrapperRawDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, clientGameConfigVersion, clientGameConfig);
}

}  // namespace grix
