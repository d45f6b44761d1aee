/*
 * Lists the saved upload state for the archive: UploadInfos nests one UploadInfo for client logs,
 * one for crash logs, and the queue of pending uploads.
 */
#include "messages/client/UploadInfos.h"

#include "base/Archive.h"

namespace grix {

void UploadInfo::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lastUploadTime, timesToday);
}

void PendingUpload::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fullPath, logCategory, errorMessage, eventId, uploadType, removeFileAfterConfirmedUpload,
                contentHash, logDate, logId, filename, gameVersion);
}

void UploadInfos::Describe(Archive& archive) {
    GRIX_FIELDS(archive, clientLogs, crashLogs, pendingUploads);
}

}  // namespace grix
