// The net inputs in the documented order: the plain loops, which every faster
// formulation of the propagation is proven to agree with bit for bit.
#include "engine/net_inputs.h"

namespace vemo {

NetworkState::Vector NetInputs(const NetworkState& net, const NetworkState::Vector& inputs, int size) {
  size = Bounded(size);
  NetworkState::Vector sums{};
  for (int i = 1; i <= size; ++i) {
    float sum = InactiveValue;
    for (int j = 1; j <= size; ++j) {
      sum = static_cast<float>(static_cast<double>(net.Weight(i, j)) * static_cast<double>(inputs[j]) +
                               static_cast<double>(sum));
    }
    sums[i] = sum;
  }
  return sums;
}

}  // namespace vemo
