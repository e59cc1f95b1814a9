// A plain reference engine: the learning rule and the learning run written as the
// straightforward loops over every neuron and every input, on its own row-major
// state. The engine's faster formulation must agree with it bit for bit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::reference {

inline constexpr int MaxNeurons = 120;
inline constexpr int MaxCycles = 10;
inline constexpr int MaxExamples = 240;
inline constexpr std::int32_t MaxPropagations = 100000;

struct Network {
  using Vector = std::array<float, MaxNeurons + 1>;
  Vector Inputs{}, Targets{}, Activations{}, Outputs{};
  std::array<Vector, MaxNeurons + 1> Weights{};  // Weights[i][j]: input j to neuron i
  float NetInput = 0.0f;
  float Epsilon = 0.01f;
  std::int32_t LearningMode = 0, CycleNumber = 0, ExampleIndex = 0, PropagationCount = 0,
               Converged = 0, ExamplesTested = 0, ExamplesRecalled = 0;
};

// A theme as token lists: symbols (without "FIN"; it is added as the last neuron),
// and the lists' examples, each a list of tokens (an example without its "*").
struct Theme {
  std::vector<std::string> Symbols;
  std::vector<std::vector<std::string>> Examples;
  int Size() const { return static_cast<int>(Symbols.size()) + 1; }
};

using Cycles = std::array<std::array<std::int32_t, MaxExamples>, MaxCycles>;  // [c-1][e]

void Propagate(Network& net, int n);
void TestConvergence(Network& net, int n);
void UpdateWeights(Network& net, int n);
// Returns false when the example is given up (no symbol, too many, or the bound).
bool LearnExample(Network& net, int n);
// LearnExample's first `count` propagations and the updates between them, without its
// tests: what a stop seen before propagation count + 1 leaves.
void LearnPropagations(Network& net, int n, int count);
// Sets Inputs and Targets of one example, as DecodeExample does.
void Encode(Network& net, const Theme& theme, const std::vector<std::string>& example);
void RunLearning(Network& net, const Theme& theme, Cycles& cycles);

}  // namespace vemo::reference
