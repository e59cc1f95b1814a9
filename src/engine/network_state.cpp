// The one weight setter that keeps the record of non-finite weights.
#include "engine/network_state.h"

#include <cmath>

namespace vemo {

void NetworkState::SetWeight(int i, int j, float value) {
  WeightRows[j][i] = value;
  if (!std::isfinite(value)) NonFiniteWeights = true;
}

}  // namespace vemo
