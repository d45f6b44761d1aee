/*
 * Stores bug report cards and their attached files in two database tables and reads them back as
 * structs or as plain text. Create returns the card id that Attach needs to tie a file to its
 * card. List rebuilds the cards from both tables, and the text form of Describe works on that
 * result alone, without the database. Tags are written as JSON and attachment bytes as Base64, so
 * List has to reverse both encodings.
 */
#include "server/BugReports.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "sdk/web/Base64.h"
#include "server/Accounts.h"
#include "server/ServerDatabase.h"

namespace grix::BugReports {

void CardRequest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, widgetCommonId, columnId, detailedDescription, tags);
}

std::string Create(ServerDatabase& database, const CardRequest& request, int64_t nowMs) {
    const std::string cardId = Accounts::RandomHex(12);
    database
        .Prepare(
            "INSERT INTO bug_reports (card_id, received_on, name, widget_id, column_id, description, tags) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)")
        .Bind(1, cardId)
        .Bind(2, nowMs)
        .Bind(3, request.name)
        .Bind(4, request.widgetCommonId)
        .Bind(5, request.columnId)
        .Bind(6, request.detailedDescription)
        .Bind(7, ToJson(request.tags))
        .Step();
    return cardId;
}

bool Attach(ServerDatabase& database, const std::string& cardId, const Attachment& attachment) {
    // Step is true only when a row came back, so an unknown card id stops here and no attachment
    // row is left without a card.
    if (!database.Prepare("SELECT 1 FROM bug_reports WHERE card_id = ?").Bind(1, cardId).Step()) {
        return false;
    }
    auto count = database.Prepare("SELECT COUNT(*) FROM bug_report_attachments WHERE card_id = ?");
    count.Bind(1, cardId).Step();
    // With 7 files stored an eighth is still taken; with 8 stored the next is refused. Bind counts
    // parameters from 1, while Integer and Text count columns from 0.
    if (count.Integer(0) >= kAttachmentsPerCard) {
        return false;
    }
    // Kept as Base64, so that a picture's bytes go through the text columns unchanged.
    database.Prepare("INSERT INTO bug_report_attachments (card_id, file_name, content_type, data) VALUES (?, ?, ?, ?)")
        .Bind(1, cardId)
        .Bind(2, attachment.fileName)
        .Bind(3, attachment.contentType)
        .Bind(4, Base64::Encode(attachment.bytes))
        .Step();
    return true;
}

std::vector<Card> List(ServerDatabase& database) {
    std::vector<Card> cards;
    auto query = database.Prepare(
        "SELECT card_id, received_on, name, widget_id, column_id, description, tags FROM bug_reports ORDER BY rowid");
    while (query.Step()) {
        Card& card = cards.emplace_back();
        card.cardId = query.Text(0);
        card.receivedOnMs = query.Integer(1);
        card.name = query.Text(2);
        card.widgetId = query.Text(3);
        card.columnId = query.Text(4);
        card.description = query.Text(5);
        card.tags = FromJson<std::vector<std::string>>(query.Text(6), {.source = "bug report tags"});
    }
    // Attachments are filled in a second pass, with one query per card, so a card without files
    // keeps an empty list.
    for (Card& card : cards) {
        auto files = database.Prepare(
            "SELECT file_name, content_type, data FROM bug_report_attachments WHERE card_id = ? ORDER BY id");
        files.Bind(1, card.cardId);
        while (files.Step()) {
            // Data that fails to decode gives an attachment with empty bytes rather than dropping
            // the file, and Describe then shows it as 0 bytes.
            card.attachments.push_back({.fileName = files.Text(0),
                                        .contentType = files.Text(1),
                                        .bytes = Base64::Decode(files.Text(2)).value_or(std::string())});
        }
    }
    return cards;
}

std::string Describe(const std::vector<Card>& cards) {
    if (cards.empty()) {
        return "No bug reports.\n";
    }
    std::string text;
    for (const Card& card : cards) {
        text +=
            fmt::format("{}  {}  {}\n", card.cardId,
                        DateTime::FromUnixMilliseconds(card.receivedOnMs).ToString("yyyy-MM-dd HH:mm:ss"), card.name);
        text += fmt::format("  tags: {}\n", fmt::join(card.tags, ", "));
        for (const Attachment& file : card.attachments) {
            text += fmt::format("  attached: {} ({}, {} bytes)\n", file.fileName, file.contentType, file.bytes.size());
        }
        // Each description line gets its own prefix. For "a\n\nb" start goes 0, 2, 3 and then 5,
        // past the size of 4, printing "a", an empty line and "b". A final newline adds no extra
        // line, and an empty description prints none.
        for (size_t start = 0; start < card.description.size();) {
            const size_t end = card.description.find('\n', start);
            const size_t stop = end == std::string::npos ? card.description.size() : end;
            text += fmt::format("  | {}\n", std::string_view(card.description).substr(start, stop - start));
            start = stop + 1;
        }
        text += "\n";
    }
    return text;
}

}  // namespace grix::BugReports
