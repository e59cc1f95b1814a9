// NetworkState: the single-layer auto-associative network, its constants, counters
// and text buffers. Every vector and both weight indices run from 1 to MaxNeurons.
#pragma once

#include <array>
#include <cstdint>

#include "engine/fixed_text.h"
#include "theme/theme_store.h"

namespace vemo {

inline constexpr float ActiveValue = 1.0f;
inline constexpr float InactiveValue = 0.0f;
inline constexpr float InitialWeight = 0.001f;
inline constexpr float OffValue = -1.0f;  // a target or output that is off
inline constexpr double OutputThreshold = 0.2;
inline constexpr float RateOffset = 30.0f;
inline constexpr float StartEpsilon = 0.01f;
// Epsilon with the option "epsilon divided": 0.01 / 10.0 formed in double.
inline constexpr float DividedEpsilon = static_cast<float>(0.01 / 10.0);

// The engine's text buffers hold 4095 characters, as the status lines show them.
inline constexpr std::size_t EngineTextCharacters = 4095;
inline constexpr std::size_t TokenCharacters = 24;
using EngineText = FixedText<EngineTextCharacters>;
using TokenText = FixedText<TokenCharacters>;

// A neuron or input count as the loops use it: 0..MaxNeurons.
inline int Bounded(int count) { return count < 0 ? 0 : count > MaxNeurons ? MaxNeurons : count; }

// The number of neurons (= inputs) the engine works with: the theme's count, never
// more than MaxNeurons.
inline int NetworkSize(const ThemeStore& theme) { return Bounded(theme.InputCount); }

struct NetworkState {
  using Vector = std::array<float, MaxNeurons + 1>;  // element 0 is never used

  // Weight with which input j feeds neuron i, both 1..MaxNeurons.
  float Weight(int i, int j) const { return WeightRows[j][i]; }
  void SetWeight(int i, int j, float value);

  Vector Inputs{};       // 0.0 or 1.0
  Vector Targets{};      // -1.0 or 1.0
  Vector Activations{};  // net inputs of the last propagation in learning mode
  Vector Outputs{};      // -1.0 or 1.0
  // Input-major: row j holds the weights from input j to neurons 1..MaxNeurons, so
  // that one active input adds one contiguous row to every neuron's sum.
  std::array<Vector, MaxNeurons + 1> WeightRows{};
  // True once a non-finite value may stand in WeightRows: propagation then takes the
  // plain loops, where an inactive input's 0.0 × inf gives NaN. Whoever stores into
  // WeightRows directly keeps this flag; SetWeight, InitWeights and UpdateWeights do.
  bool NonFiniteWeights = false;

  float NetInput = 0.0f;
  float Epsilon = StartEpsilon;

  std::int32_t LearningMode = 0;
  std::int32_t CycleNumber = 0;
  std::int32_t ExampleIndex = 0;
  std::int32_t PropagationCount = 0;
  std::int32_t Converged = 0;
  std::int32_t ExamplesTested = 0;
  std::int32_t ExamplesRecalled = 0;

  TokenText CurrentToken;
  // Each token of the example but "*", each after one space. An example too long for
  // the buffer keeps its first whole tokens, followed by " ...".
  EngineText ExampleText;
  EngineText RecallText;
};

}  // namespace vemo
