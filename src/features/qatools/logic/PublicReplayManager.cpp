/*
 * Keeps the replay headers from the last successful Refresh, and lets callers pick a replay by its
 * index in that list. Fetching and deleting turn the index into a replay id for the service.
 * Adding and deleting leave the list as it is, so a Refresh is needed to see their effect. The
 * static helpers turn headers into JSON and back, and names into file names.
 */
#include "features/qatools/logic/PublicReplayManager.h"

#include <algorithm>
#include <exception>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Json.h"
#include "battle/replay/ReplayData.h"
#include "core/math/GlobalRandom.h"
#include "sdk/IClientAPI.h"
#include "services/GameServices.h"

namespace grix {
namespace {

// A file name of one folder stays well below every file system's limit, whatever a sender names its replay.
constexpr size_t kLongestFileName = 96;

// Looks at the first character alone: a broken text such as "{x" passes here and is left to
// ParseHeader.
bool IsListable(const ReplayHeaderResponseDto& header) {
    return !header.replayHeaderData.empty() && header.replayHeaderData.front() == '{';
}

// Works byte by byte on plain ASCII ranges, so a letter of two UTF-8 bytes becomes two
// underscores.
bool IsFileNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

}  // namespace

PublicReplayManager::PublicReplayManager(GameServices& gameServices)
    : gameServices(gameServices), replayService(*gameServices.replayService) {}

void PublicReplayManager::Refresh(std::function<void(bool failed)> onRefresh) {
    replayService.ListReplays(
        Bind(this, [this, onRefresh = std::move(onRefresh)](std::optional<std::vector<ReplayHeaderResponseDto>> listed,
                                                            MaybeError error) {
            const bool failed = error.has_value() || !listed.has_value();
            if (!failed) {
                replayHeaders.clear();
                std::ranges::copy_if(*listed, std::back_inserter(replayHeaders), IsListable);
            }
            // Called after the list is replaced, so the callback already sees the new entries.
            // Indexes taken before may now mean other replays; IndexOf finds one again by its id.
            CallIfSet(onRefresh, failed);
        }));
}

void PublicReplayManager::GetReplay(int index, ReplayCallback callback) {
    if (index < 0 || index >= static_cast<int>(replayHeaders.size())) {
        // The callback isn't called either, so a caller must not wait for it.
        return;
    }
    replayService.GetGameReplay(replayHeaders[index].replayId, std::move(callback));
}

void PublicReplayManager::AddReplay(const ReplayData& replay, ErrorCallback callback) {
    ReplayHeaderData header = replay.GetHeader();
    // Only the header's copy gets the number, as in "duel-417"; the replay's own JSON keeps the
    // plain name.
    header.replayName = replay.name + "-" + std::to_string(GlobalRandom::Next(0, 1000));
    replayService.AddReplay(MakeHeaderJson(header), gameServices.GetLoginUser().userId, ToJson(replay),
                            std::move(callback));
}

void PublicReplayManager::DeleteReplay(int index, ErrorCallback callback) {
    if (index < 0 || index >= static_cast<int>(replayHeaders.size())) {
        return;
    }
    replayService.DeleteReplay(replayHeaders[index].replayId, std::move(callback));
}

void PublicReplayManager::GoLive() {
    replayService.GoLive();
}

void PublicReplayManager::GoCi() {
    replayService.GoCi();
}

void PublicReplayManager::GoQa() {
    replayService.GoQa();
}

void PublicReplayManager::GoDefault() {
    replayService.GoTest1();
}

int PublicReplayManager::IndexOf(std::string_view replayId) const {
    const auto found = std::ranges::find(replayHeaders, replayId, &ReplayHeaderResponseDto::replayId);
    return found == replayHeaders.end() ? -1 : static_cast<int>(found - replayHeaders.begin());
}

std::string PublicReplayManager::MakeHeaderJson(const ReplayHeaderData& header) {
    return ToJson(header);
}

ReplayHeaderData PublicReplayManager::ParseHeader(std::string_view headerJson) {
    ReplayHeaderData header;
    try {
        ReadJson(headerJson, header, {.source = "replay header"});
    } catch (const std::exception&) {
        // A fresh header, because the one being read may be half filled when the read throws.
        return {};
    }
    return header;
}

std::string PublicReplayManager::SafeFileName(std::string_view name) {
    std::string safe;
    // Cuts first, then replaces: "../a b" becomes ".._a_b" here and "_._a_b" below. Different
    // names can end up the same, as "a b" and "a/b" do.
    for (const char c : name.substr(0, kLongestFileName)) {
        safe += IsFileNameCharacter(c) ? c : '_';
    }
    // A leading dot would hide the file or, alone or doubled, name a folder.
    if (!safe.empty() && safe.front() == '.') {
        safe.front() = '_';
    }
    return safe.empty() ? "replay" : safe;
}

}  // namespace grix
