// The arithmetic of the selected neuron at the propagation shown, and its text.
#include "view/step_explanation.h"

#include <cmath>

#include "engine/learning_rule.h"
#include "theme/theme_store.h"
#include "view/csv.h"
#include "view/learning_step.h"
#include "view/neuron_table.h"

namespace vemo {
namespace {

// Errors are formed in double: float operands are widened first, so the subtraction is not rounded
// back to float before the tolerance test.
double Wide(float x) { return static_cast<double>(x); }

// The order of the tests decides the answer: a coming update settles it at once, then success,
// then the two causes that make further corrections useless, and the propagation limit is what
// remains. `active` counts the active inputs, which is the same whichever neuron is explained.
StepEnd EndAfter(const NetworkState& net, int size, const ShownPropagation& shown, int active) {
  if (shown.update_follows) return StepEnd::GoesOn;
  if (EveryNeuronWithin(net, size)) return StepEnd::Learnt;
  if (active == 0) return StepEnd::NothingRecognised;
  // Examples are numbered from 1 here, while the learning rule takes a position from 0, as for the
  // rate in ExplainNeuron.
  if (!Shrinks(active, shown.example - 1)) return StepEnd::TooManySymbols;
  return StepEnd::Bound;
}

std::string Quoted(const ThemeStore& theme, int k) { return "« " + std::string(theme.SymbolName(k)) + " »"; }

std::string EndText(StepEnd end) {
  switch (end) {
    // Empty, since ExplanationLines writes the tolerance or the weight changes in this case and
    // never asks for this text.
    case StepEnd::GoesOn: return {};
    case StepEnd::Learnt:
      return "exemple appris : tous les neurones sont dans la tolérance, aucun poids ne change";
    case StepEnd::NothingRecognised:
      return "exemple non appris : aucun de ses symboles n'est reconnu, aucune entrée n'est active et "
             "l'erreur ne peut pas diminuer ; il est enregistré comme 1 propagation";
    case StepEnd::TooManySymbols:
      return "exemple non appris : il a trop de symboles pour sa place dans les listes, une correction ne "
             "réduirait pas l'erreur ; il est enregistré comme 1 propagation";
    case StepEnd::Bound:
      return "exemple non appris : la limite de " + std::to_string(MaxPropagations) + " propagations est atteinte";
  }
  return {};
}

}  // namespace

// Stops at the first neuron outside the tolerance: one is enough to keep the example from being
// learnt.
bool EveryNeuronWithin(const NetworkState& net, int size) {
  for (int i = 1; i <= Bounded(size); ++i) {
    if (NeuronAfterPropagation(net, i).outside) return false;
  }
  return true;
}

// Rebuilds the sum from the weights `net` holds now, so it must be called before the correction
// that follows this propagation is applied. `i` indexes the targets directly and must be a valid
// neuron number, from 1.
NeuronExplanation ExplainNeuron(const NetworkState& net, int size, const ShownPropagation& shown, int i) {
  NeuronExplanation e;
  e.neuron = i;
  e.example = shown.example;
  e.propagation = net.PropagationCount;
  e.rate = LearningRate(shown.example - 1);
  e.target = net.Targets[i];
  e.epsilon = net.Epsilon;
  // The sum as propagation forms it: the active rows in increasing input order, from +0.0.
  e.net_input = InactiveValue;
  // The order matters because float addition rounds at each step: another order could change the
  // last bits of the sum, and with them the side of the threshold or tolerance.
  for (int j = 1; j <= Bounded(size); ++j) {
    if (net.Inputs[j] == InactiveValue) continue;
    const float w = net.Weight(i, j);
    // The change starts at 0 and the weight after equals the weight before, which stays true for a
    // neuron that does not move.
    e.terms.push_back({j, net.Inputs[j], w, 0.0, w});
    e.net_input = w + e.net_input;
  }
  e.on = ThresholdOutput(e.net_input) == 1;
  e.error = Wide(e.target) - Wide(e.net_input);
  // Strict: an error exactly equal to epsilon is outside, and so is a NaN.
  e.within = std::fabs(e.error) < Wide(e.epsilon);
  e.end = EndAfter(net, size, shown, static_cast<int>(e.terms.size()));
  if (e.Moves()) {
    // Worked in double and rounded to float once, when the new weight is stored. With rate 1/4,
    // target 1 and net input 0.2, the error is 0.8 and the step 0.2; an input of 1 takes a weight
    // of 0.1 to 0.3.
    const double step = e.rate * e.error;
    for (WeightMove& move : e.terms) {
      move.change = step * Wide(move.value);
      move.after = static_cast<float>(move.change + Wide(move.weight));
    }
  }
  return e;
}

// Exact only for a rate that is one over a whole number, and never for 0. Rounding absorbs the
// inexact division: 0.25 gives "1/4", and a third stored in double still gives "1/3".
std::string RateFraction(double rate) { return "1/" + std::to_string(std::lround(1.0 / rate)); }

std::vector<std::string> ExplanationLines(const ThemeStore& theme, const NeuronExplanation& e) {
  std::vector<std::string> lines;
  const std::string rate = RateFraction(e.rate);
  lines.push_back("neurone " + Quoted(theme, e.neuron) + ", exemple " + std::to_string(e.example) +
                  ", propagation " + std::to_string(e.propagation));
  lines.push_back("taux d'apprentissage de l'exemple " + std::to_string(e.example) + " : " + rate + " = " +
                  FourDecimals(e.rate));
  if (e.terms.empty()) {
    lines.push_back("entrée nette : aucune entrée active, elle vaut " + FourDecimals(e.net_input));
  } else {
    // A negative weight after the first is subtracted, as one writes a sum by hand.
    std::string sum = " ";
    for (const WeightMove& term : e.terms) {
      const bool first = &term == &e.terms.front();
      // The first term keeps its own minus sign. Weights 0.5 and -0.25 read "0.5000 (...) - 0.2500
      // (...)", not "+ -0.2500".
      const bool negative = std::signbit(term.weight) && !first;
      sum += (first ? " " : negative ? " - " : " + ") + FourDecimals(negative ? -term.weight : term.weight) + " (" +
             Quoted(theme, term.input) + ")";
    }
    lines.push_back("entrée nette = somme des poids des " + std::to_string(e.terms.size()) +
                    (e.terms.size() == 1 ? " entrée active :" : " entrées actives :"));
    lines.push_back(sum + " = " + FourDecimals(e.net_input));
  }
  lines.push_back(FourDecimals(e.net_input) + (e.on ? " > " : " ≤ ") + FourDecimals(OutputThreshold) +
                  (e.on ? " : sortie activée (+1)" : " : sortie éteinte (-1)"));
  // Each number is rounded to 4 decimals on its own, the error from its full value, so the printed
  // subtraction can be off by one in the last place.
  lines.push_back("erreur = cible - activation = " + FourDecimals(e.target, true) + " - " +
                  FourDecimals(e.net_input) + " = " + FourDecimals(e.error, true));
  lines.push_back("|erreur| = " + FourDecimals(std::fabs(e.error)) + (e.within ? " < " : " ≥ ") + "epsilon " +
                  FourDecimals(e.epsilon) +
                  (e.within ? " : dans la tolérance" : " : hors tolérance"));
  // The end comes before the tolerance: once no correction follows, the reason for stopping is
  // given, even for a neuron that is within.
  if (e.end != StepEnd::GoesOn) {
    lines.push_back(EndText(e.end));
  } else if (e.within) {
    // Reached when another neuron still calls for the correction: this one is left alone while the
    // example goes on.
    lines.push_back("dans la tolérance : ses poids ne changent pas à cette correction");
  } else {
    lines.push_back("variation de chaque poids = taux × erreur × entrée :");
    for (const WeightMove& move : e.terms) {
      lines.push_back("  " + Quoted(theme, move.input) + " : " + rate + " × " + FourDecimals(e.error, true) + " × " +
                      ShortestFloat(move.value) + " = " + FourDecimals(move.change, true) + " ; poids " +
                      FourDecimals(move.weight) + " → " + FourDecimals(move.after));
    }
  }
  return lines;
}

}  // namespace vemo
