#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace grix {

class Archive;
class ServerDatabase;

/// The bug reports that testers file from the client's bug reporter, which this back end keeps in place of an outside
/// tracker: each report is a card, with the files attached to it (the screenshot, the device and build text). The
/// client's logs arrive on their own, through the client-log upload.
namespace BugReports {

struct Attachment {
    std::string fileName;
    std::string contentType;
    /// The file as sent, byte for byte.
    std::string bytes;
};

struct Card {
    std::string cardId;
    int64_t receivedOnMs = 0;
    std::string name;
    std::string widgetId;
    std::string columnId;
    std::string description;
    std::vector<std::string> tags;
    std::vector<Attachment> attachments;
};

/// The card-creation request as the client's reporter writes it.
struct CardRequest {
    std::string name;
    std::string widgetCommonId;
    std::string columnId;
    std::string detailedDescription;
    std::vector<std::string> tags;

    void Describe(Archive& archive);
};

/// The most files that one card takes; the reporter attaches two.
inline constexpr int kAttachmentsPerCard = 8;

/// Stores a new card and returns its id.
std::string Create(ServerDatabase& database, const CardRequest& request, int64_t nowMs);
/// False, storing nothing, when no such card exists or it holds kAttachmentsPerCard files already.
bool Attach(ServerDatabase& database, const std::string& cardId, const Attachment& attachment);
/// Every card, oldest first.
std::vector<Card> List(ServerDatabase& database);

/// The cards as a developer reads them in a terminal: one block per card, its attachments by name and size.
std::string Describe(const std::vector<Card>& cards);

}  // namespace BugReports
}  // namespace grix
