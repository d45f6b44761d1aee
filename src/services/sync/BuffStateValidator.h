#pragma once

#include <string_view>

namespace grix {

struct BuffsProgressionData;
struct BuffsStateDto;

/// Compares the server's buffs with the local ones, in developer builds before a sync replaces them.
namespace BuffStateValidator {

/// Ignored on both sides inside the engine's editor.
constexpr std::string_view dummyBuffId = "buff_dummy";

bool CheckForBuffDiscrepancy(const BuffsProgressionData& client, const BuffsStateDto* server);

}  // namespace BuffStateValidator

}  // namespace grix
