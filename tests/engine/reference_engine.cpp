// The reference loops, in the documented order, every value formed in double.
#include "reference_engine.h"

#include <cmath>

namespace vemo::reference {

// Learns a theme with plain loops over 1-based neurons, all working on one shared Network.
// RunLearning encodes each example, lets LearnExample alternate propagation, test and update, then
// propagates every example again without updating to count those recalled. UpdateWeights and the
// convergence test read the Activations of the last Propagate, which stores them only when
// LearningMode is 1.
void Propagate(Network& net, int n) {
  for (int i = 1; i <= n; ++i) {
    net.NetInput = 0.0f;
    for (int j = 1; j <= n; ++j) {
      // The sum is rounded to float after each input, so the order of j affects the last bits.
      net.NetInput = static_cast<float>(static_cast<double>(net.Weights[i][j]) * static_cast<double>(net.Inputs[j]) +
                                        static_cast<double>(net.NetInput));
    }
    if (net.LearningMode == 1) net.Activations[i] = net.NetInput;
    // The threshold is a double: a sum of 0.2f widens to slightly more than 0.2 and gives 1.
    net.Outputs[i] = static_cast<double>(net.NetInput) > 0.2 ? 1.0f : -1.0f;
  }
}

// A NaN activation compares false, so it counts as not converged.
static bool Within(const Network& net, int i) {
  return std::fabs(static_cast<double>(net.Targets[i]) - static_cast<double>(net.Activations[i])) <
         static_cast<double>(net.Epsilon);
}

void TestConvergence(Network& net, int n) {
  net.Converged = 1;
  for (int i = 1; i <= n && net.Converged == 1; ++i) net.Converged = Within(net, i) ? 1 : 0;
}

void UpdateWeights(Network& net, int n) {
  // With m inputs at 1, an update scales a row's error by about 1 - m / (ExampleIndex + 30): at
  // index 0, 15 inputs halve it and 60 only flip its sign.
  const double rate = 1.0 / (static_cast<double>(net.ExampleIndex) + 30.0);
  for (int i = 1; i <= n; ++i) {
    if (Within(net, i)) continue;
    for (int j = 1; j <= n; ++j) {
      // Besides adding nothing, a zero input times an infinite error would make the weight NaN.
      if (net.Inputs[j] == 0.0f) continue;
      net.Weights[i][j] = static_cast<float>(
          rate * (static_cast<double>(net.Targets[i]) - static_cast<double>(net.Activations[i])) *
              static_cast<double>(net.Inputs[j]) +
          static_cast<double>(net.Weights[i][j]));
    }
  }
}

bool LearnExample(Network& net, int n) {
  int m = 0;
  for (int j = 1; j <= n; ++j) m += net.Inputs[j] != 0.0f ? 1 : 0;
  net.PropagationCount = 1;
  net.Converged = 0;
  for (;;) {
    Propagate(net, n);
    TestConvergence(net, n);
    if (net.Converged == 1) return true;
    // Tested after convergence, so an example with too many symbols still succeeds if its first
    // propagation is already within tolerance.
    if (m == 0 || m >= 2 * (net.ExampleIndex + 30) || net.PropagationCount >= MaxPropagations) return false;
    UpdateWeights(net, n);
    ++net.PropagationCount;
  }
}

void LearnPropagations(Network& net, int n, int count) {
  for (int p = 1; p <= count; ++p) {
    // Updates fall only between propagations: a count of 3 makes two.
    if (p > 1) UpdateWeights(net, n);
    Propagate(net, n);
  }
  net.PropagationCount = count;
}

void Encode(Network& net, const Theme& theme, const std::vector<std::string>& example) {
  const int n = theme.Size();
  for (int j = 1; j <= n; ++j) net.Inputs[j] = 0.0f;
  for (int i = 1; i <= n; ++i) net.Outputs[i] = net.Targets[i] = -1.0f;
  for (const std::string& token : example) {
    for (int k = 1; k <= n; ++k) {
      const std::string& name = k < n ? theme.Symbols[static_cast<std::size_t>(k - 1)] : std::string("FIN");
      // The first match wins, so a repeated symbol switches on its first neuron only; an unknown
      // token sets nothing.
      if (token == name) {
        net.Inputs[k] = net.Targets[k] = 1.0f;
        break;
      }
    }
  }
}

void RunLearning(Network& net, const Theme& theme, Cycles& cycles) {
  const int n = theme.Size();
  net.LearningMode = 1;
  net.CycleNumber = 0;
  net.ExamplesTested = net.ExamplesRecalled = 0;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) net.Weights[i][j] = 0.001f;
  }
  // The nonzero check lets the first cycle start, when both counters are 0; a theme without
  // examples therefore runs all 10 cycles.
  while (net.CycleNumber < MaxCycles && !(net.ExamplesTested != 0 && net.ExamplesRecalled == net.ExamplesTested)) {
    ++net.CycleNumber;
    net.ExampleIndex = 0;
    for (const auto& example : theme.Examples) {
      Encode(net, theme, example);
      LearnExample(net, n);
      // An example given up is recorded too, with the propagations it used.
      if (net.ExampleIndex < MaxExamples) cycles[net.CycleNumber - 1][net.ExampleIndex] = net.PropagationCount;
      ++net.ExampleIndex;
    }
    ++net.ExampleIndex;  // the closing chunk that reads "FIN"
    net.ExamplesTested = net.ExamplesRecalled = 0;
    for (const auto& example : theme.Examples) {
      Encode(net, theme, example);
      ++net.ExamplesTested;
      Propagate(net, n);
      bool recalled = true;
      for (int i = 1; i <= n; ++i) recalled = recalled && net.Outputs[i] == net.Targets[i];
      net.ExamplesRecalled += recalled ? 1 : 0;
    }
    Encode(net, theme, {"FIN"});  // the closing chunk is read and cleared for too
  }
}

}  // namespace vemo::reference
