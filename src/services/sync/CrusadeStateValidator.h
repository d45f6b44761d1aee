#pragma once

namespace grix {

struct CrusadeProgressionData;
struct CrusadeStateDto;
struct CrusadesProgressionData;
struct CrusadesStateDto;

/// Compares the server's crusades with the local ones, in developer builds before a sync replaces them.
namespace CrusadeStateValidator {

bool Validate(const CrusadesStateDto* server, const CrusadesProgressionData& client);
bool Validate(const CrusadeStateDto& server, const CrusadeProgressionData* client);

}  // namespace CrusadeStateValidator

}  // namespace grix
