#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Tracked.h"
#include "sdk/web/Error.h"
#include "services/ReplayService.h"

namespace grix {

class GameServices;
struct ReplayData;
struct ReplayHeaderData;

/// The battles that developers share on the replay service, as last listed: the replay browser lists, fetches, adds
/// and deletes them through it. Made once by the composition root over the game services; lives for the run.
class PublicReplayManager : public Tracked {
public:
    using ErrorCallback = std::function<void(MaybeError)>;
    using ReplayCallback = std::function<void(std::optional<GetReplayResponseDto>, MaybeError)>;

    explicit PublicReplayManager(GameServices& gameServices);

    /// Lists the service's replays again. On success the list is replaced by the entries whose header is a JSON
    /// object, in the service's order; on an error the old list stays. `onRefresh` is told whether it failed.
    void Refresh(std::function<void(bool failed)> onRefresh);
    /// Fetches the listed replay at that index; nothing for an index outside the list.
    void GetReplay(int index, ReplayCallback callback);
    /// Shares a replay under its name, a dash and a number from 0 to 999, so that two of one name differ.
    void AddReplay(const ReplayData& replay, ErrorCallback callback);
    /// Deletes the listed replay at that index; nothing for an index outside the list.
    void DeleteReplay(int index, ErrorCallback callback);

    void GoLive();
    void GoCi();
    void GoQa();
    /// The developers' own test environment, whatever the settings choose.
    void GoDefault();

    const std::vector<ReplayHeaderResponseDto>& GetReplayHeaders() const { return replayHeaders; }
    /// The index in the list of the replay with that id; -1 when it is not listed.
    int IndexOf(std::string_view replayId) const;

    /// The header that is sent with a replay, with its keys in the order the service keeps them.
    static std::string MakeHeaderJson(const ReplayHeaderData& header);
    /// The header of a listed replay; empty fields for a text that does not read.
    static ReplayHeaderData ParseHeader(std::string_view headerJson);
    /// A name that anyone can give a shared replay, as the name of a file in one folder: only letters, digits, "-",
    /// "_" and inner "."s stay, everything else becomes "_", and it is never empty, "." or "..".
    static std::string SafeFileName(std::string_view name);

private:
    GameServices& gameServices;
    ReplayService& replayService;
    std::vector<ReplayHeaderResponseDto> replayHeaders;
};

}  // namespace grix
