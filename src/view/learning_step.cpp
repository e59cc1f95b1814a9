// The neurons of one propagation and the weights its update moved, as the stepped
// view and the trace read them.
#include "view/learning_step.h"

#include <cmath>

#include "theme/theme_store.h"
#include "view/csv.h"

namespace vemo {

NeuronStep NeuronAfterPropagation(const NetworkState& net, int i) {
  // Both operands are widened before the subtraction, so the test against Epsilon sees the
  // unrounded difference; only the error returned is rounded to float.
  const double error = static_cast<double>(net.Targets[i]) - static_cast<double>(net.Activations[i]);
  // As the learning tests it: within when |error| < Epsilon (a NaN error is outside).
  const bool within = std::fabs(error) < static_cast<double>(net.Epsilon);
  return {net.Activations[i], net.Outputs[i], net.Targets[i], static_cast<float>(error), !within};
}

double SummedError(const NetworkState& net, int size) {
  double sum = 0.0;
  // Neurons count from 1, and the loop stops at Bounded(size), not at the size passed in. Targets
  // 1 and -1 with net inputs 0.75 and -0.5 add 0.25 and 0.5, which gives 0.75.
  for (int i = 1; i <= Bounded(size); ++i) {
    sum += std::fabs(static_cast<double>(net.Targets[i]) - static_cast<double>(net.Activations[i]));
  }
  return sum;
}

float WeightChange(const NetworkState& net, const WeightRowsCopy& before, int size, int i) {
  double sum = 0.0;
  for (int j = 1; j <= Bounded(size); ++j) {
    // Rows are indexed by input first and neuron second, in the network and in the copy alike;
    // swapping the indices would sum another neuron's weights.
    if (net.Inputs[j] == InactiveValue) continue;
    // The differences keep their signs, so opposite moves cancel: +0.5 and -0.25 give 0.25.
    sum += static_cast<double>(net.WeightRows[j][i]) - static_cast<double>(before[j][i]);
  }
  return static_cast<float>(sum);
}

std::string TraceCsvHeader(CsvForm form) {
  // These nine titles must stay in the order of the fields TraceCsvRecord writes. CsvStart belongs
  // here alone, since the records follow in the same text.
  return std::string(CsvStart(form)) + CsvRecord({"cycle", "exemple", "propagation", "neurone", "entrée nette",
                                                  "sortie", "cible", "erreur", "variation des poids"},
                                                 form);
}

std::string TraceCsvRecord(const ThemeStore& theme, const PropagationPlace& place, int i, const NeuronStep& step,
                           float change, CsvForm form) {
  return CsvRecord({std::to_string(place.cycle), std::to_string(place.example), std::to_string(place.propagation),
                    SpreadsheetText(theme.SymbolName(i)), CsvNumber(step.net_input, form),
                    CsvNumber(step.output, form), CsvNumber(step.target, form), CsvNumber(step.error, form),
                    CsvNumber(change, form)},
                   form);
}

}  // namespace vemo
