// The arithmetic of one neuron at the propagation a stepped learning run shows: its net
// input as the sum of the weights of the active inputs, the threshold, the error, the
// tolerance and each weight's change by the delta rule. Read from the network state the
// view reads, after the propagation, never inside the run; every number is formed as the
// learning rule forms it, so that it is the very number the run uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/network_state.h"

namespace vemo {

class ThemeStore;

// The learning propagation a stepped run shows.
struct ShownPropagation {
  int example = 0;              // 1-based position in the lists of the example shown
  bool update_follows = false;  // the example goes on: the rule's update comes next
};

// Why no weight of any neuron moves after the propagation shown.
enum class StepEnd {
  GoesOn,             // the update follows
  Learnt,             // every neuron within Epsilon
  NothingRecognised,  // no active input: the errors never move
  TooManySymbols,     // an update would not shrink the errors
  Bound,              // the propagation bound reached
};

// One active input's weight into the neuron and what the update does to it.
struct WeightMove {
  int input;      // j, 1..size
  float value;    // its value, 1.0
  float weight;   // w(i, j), as the propagation read it
  double change;  // rate × error × input, in double
  float after;    // change + weight, rounded once, as the update stores it
};

struct NeuronExplanation {
  int neuron = 0;             // i, 1..size
  int example = 0;            // 1-based position of the example
  std::int32_t propagation = 0;
  double rate = 0.0;          // the example's learning rate
  std::vector<WeightMove> terms;  // the active inputs in increasing order
  float net_input = 0.0f;     // the weights of `terms` added in their order, in float
  bool on = false;            // net input above the output threshold
  float target = OffValue;
  double error = 0.0;         // target - net input, in double
  float epsilon = StartEpsilon;
  bool within = false;        // |error| < Epsilon
  StepEnd end = StepEnd::GoesOn;
  // Whether the update moves this neuron's weights: the example goes on and the neuron
  // is outside Epsilon.
  bool Moves() const { return end == StepEnd::GoesOn && !within; }
};

// Neuron i of the network of `size` neurons at the propagation `shown`, with inputs of
// 0.0 and 1.0 as learning gives them.
NeuronExplanation ExplainNeuron(const NetworkState& net, int size, const ShownPropagation& shown, int i);
// Whether every neuron 1..size is within Epsilon at the last propagation.
bool EveryNeuronWithin(const NetworkState& net, int size);
// "1/31": the rate as the fraction the rule gives it.
std::string RateFraction(double rate);
// The explanation in French, line by line, the numbers at four decimals.
std::vector<std::string> ExplanationLines(const ThemeStore& theme, const NeuronExplanation& explanation);

}  // namespace vemo
