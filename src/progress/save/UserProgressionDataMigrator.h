#pragma once

namespace grix {

class UserProgressionData;

/// Brings a loaded player record up to the format that this build writes, in memory; the next save writes it. Most
/// steps drop what the server owns and sends again at the next full synchronisation.
namespace UserProgressionDataMigrator {

/// Runs the steps from the record's version on, then marks it current.
void Migrate(UserProgressionData& data);

// Step N turns a record of version N into one of version N + 1. Version 14 needed no step.
void Version1(UserProgressionData& data);
void Version2(UserProgressionData& data);
void Version3(UserProgressionData& data);
void Version4(UserProgressionData& data);
void Version5(UserProgressionData& data);
void Version6(UserProgressionData& data);
void Version7(UserProgressionData& data);
void Version8(UserProgressionData& data);
void Version9(UserProgressionData& data);
void Version10(UserProgressionData& data);
void Version11(UserProgressionData& data);
void Version12(UserProgressionData& data);
void Version13(UserProgressionData& data);

}  // namespace UserProgressionDataMigrator

}  // namespace grix
