// Predict, then reveal: before a stimulation's propagation the class ticks the symbols it
// expects the network to switch on; after it, the network's answer is shown beside that
// prediction, each agreement and each surprise marked in words and signs, which a screen
// reader says as they are written.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vemo {

class Platform;
class ThemeStore;
struct NetworkState;

// What the class ticked: element k - 1 for neuron k, one for each neuron of the network.
using Prediction = std::vector<bool>;

// One symbol that was predicted on, or that the network switched on.
struct PredictedSymbol {
  std::string name;
  bool predicted = false;
  bool on = false;
};

struct PredictionAnswer {
  std::vector<PredictedSymbol> shown;  // in the symbols' order
  int quiet = 0;                       // the others: predicted off and left off
  int agreements = 0;                  // quiet included
  int surprises = 0;
};

// The prediction against the network's outputs now (after the propagation).
PredictionAnswer ComparePrediction(const ThemeStore& theme, const NetworkState& net, const Prediction& prediction);
// "✓ accord : « lit » prévu allumé, allumé par le réseau"; a surprise starts "✗ surprise".
std::string AnswerLine(const PredictedSymbol& symbol);
// The tally and each surprise named, in a sentence.
std::string AnswerSummary(const PredictionAnswer& answer);

// Dialog 910 over the network's inputs as set for the stimulation: one box per neuron.
// What was ticked, or none when the class chose "Annuler".
std::optional<Prediction> AskPrediction(Platform& platform, const ThemeStore& theme, const NetworkState& net);
// Dialog 911: the summary over the list of AnswerLine.
void ShowAnswer(Platform& platform, const PredictionAnswer& answer);

}  // namespace vemo
