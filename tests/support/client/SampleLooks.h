#pragma once

namespace grix {

class GameConfig;
struct Universe;

/// Binds the content to the looks of the sample's catalogue, as a running client does, and returns the catalogue: the
/// creatures' cards and power and the places' levels read them. The content's creatures that have no look there are
/// logged, which the test allows.
const Universe& BindToSampleLooks(GameConfig& content);

}  // namespace grix
