#pragma once

#include <memory>
#include <string_view>

#include "progress/channels/ChannelEvent.h"

namespace grix {

struct ChannelEventDataDto;
struct ChannelEventDto;

/// Reads what the server pushes on a channel: its type names and the body of each type.
namespace ChannelEventParser {

/// `Unknown` for a name that the client does not know, and for none.
ChannelEventType ParseChannelEventType(std::string_view name);
/// The typed body; null for `Unknown` and for a body that cannot be read (which is logged).
std::shared_ptr<const ChannelEventDataDto> ParseChannelEventData(const ChannelEventDto& eventDto,
                                                                 ChannelEventType type);

}  // namespace ChannelEventParser
}  // namespace grix
