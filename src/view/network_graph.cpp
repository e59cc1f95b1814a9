// Laying out the network's graph: the neurons on a ring, the weights drawn and their classes.
#include "view/network_graph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <numbers>

#include "view/neuron_table.h"

namespace vemo {
namespace {

// The largest finite magnitude between two neurons: the weights the graph may draw.
double LargestFinite(const NetworkState& net, int size) {
  double largest = 0.0;
  for (int i = 1; i <= size; ++i) {
    for (int j = 1; j <= size; ++j) {
      if (j == i) continue;
      const double w = std::fabs(static_cast<double>(net.Weight(i, j)));
      if (std::isfinite(w)) largest = std::max(largest, w);
    }
  }
  return largest;
}

// The least magnitude drawn: a share of the largest, never below the floor.
double DrawnFrom(double largest) { return std::max(GraphLeastWeight, GraphDrawnShare * largest); }

LinkStrength StrengthOf(double magnitude, double largest) {
  if (magnitude >= GraphThickShare * largest) return LinkStrength::Thick;
  if (magnitude >= GraphMediumShare * largest) return LinkStrength::Medium;
  return LinkStrength::Thin;
}

std::vector<GraphLegendRow> Legend(double largest) {
  const double drawn = DrawnFrom(largest);
  const double medium = std::max(drawn, GraphMediumShare * largest);
  const double thick = std::max(drawn, GraphThickShare * largest);
  return {
      {LegendSample::Positive, "poids positif : trait plein bleu"},
      {LegendSample::Negative, "poids négatif : tirets orange"},
      {LegendSample::Thin, "fin : |poids| de " + FourDecimals(drawn) + " à " + FourDecimals(medium)},
      {LegendSample::Medium, "moyen : |poids| de " + FourDecimals(medium) + " à " + FourDecimals(thick)},
      {LegendSample::Thick, "épais : |poids| d'au moins " + FourDecimals(thick)},
      {LegendSample::Changed, "losange rouge : changé au dernier pas"},
      {LegendSample::Lit, "disque jaune plein : neurone allumé"},
      {LegendSample::Given, "double cercle : entrée donnée"},
  };
}

std::string_view SignsText(LinkSigns signs) {
  switch (signs) {
    case LinkSigns::Positive: return " (poids positifs)";
    case LinkSigns::Negative: return " (poids négatifs)";
    case LinkSigns::Both: return " (tous les poids)";
  }
  return {};
}

std::string NameList(const std::vector<GraphNeuron>& neurons) {
  std::string names;
  for (const GraphNeuron& n : neurons) {
    if (!n.lit) continue;
    names += names.empty() ? "" : ", ";
    names += n.label;
  }
  return names.empty() ? "aucun neurone allumé" : "allumés : " + names;
}

}  // namespace

NetworkGraph BlankGraph(std::string why) {
  NetworkGraph graph;
  graph.summary = std::move(why);
  return graph;
}

NetworkGraph BuildNetworkGraph(const ThemeStore& theme, const NetworkState& net, const NetworkState::Vector& inputs,
                               int size, LinkSigns signs, const WeightRowsCopy* before) {
  if (size == 0) return BlankGraph("graphe du réseau : aucun thème chargé");
  if (size > GraphLargestSize) {
    return BlankGraph("graphe du réseau : réservé aux thèmes de " + std::to_string(GraphLargestSize - 1) +
                      " symboles au plus, FIN à part ; celui-ci en a " + std::to_string(size - 1));
  }
  NetworkGraph graph;
  const std::vector<NeuronRow> rows = NeuronRows(theme, net, inputs, size);
  for (int k = 0; k < size; ++k) {
    // Clockwise from the top, as a clock is read.
    const double angle = std::numbers::pi / 2 - 2 * std::numbers::pi * k / size;
    const NeuronRow& row = rows[static_cast<std::size_t>(k)];
    graph.neurons.push_back({std::cos(angle), std::sin(angle), row.name, row.on, row.given});
  }
  const double largest = LargestFinite(net, size);
  const double drawn = DrawnFrom(largest);
  std::vector<std::pair<double, GraphLink>> links;
  for (int i = 1; i <= size; ++i) {
    for (int j = 1; j <= size; ++j) {
      if (j == i) continue;
      const float w = net.Weight(i, j);
      // Compared bit for bit, as the diagram marks its changed squares.
      const bool changed = before != nullptr && std::memcmp(&(*before)[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)],
                                                            &w, sizeof(float)) != 0;
      // An undefined weight has neither sign nor size to draw; the diagram shows it.
      const double magnitude = std::fabs(static_cast<double>(w));
      const bool sign = signs == LinkSigns::Both || (w >= 0.0f) == (signs == LinkSigns::Positive);
      // A weight the last step changed is drawn however small, so that the step shows, but
      // only of the signs chosen: a step changes nearly every weight of its active rows.
      if (!std::isfinite(magnitude) || !sign || (magnitude < drawn && !changed)) continue;
      links.push_back({magnitude, {j - 1, i - 1, StrengthOf(magnitude, largest), w >= 0.0f, changed}});
    }
  }
  std::ranges::stable_sort(links, {}, [](const auto& link) { return link.first; });
  for (const auto& [magnitude, link] : links) graph.links.push_back(link);
  graph.legend = Legend(largest);
  const auto changed = std::ranges::count(graph.links, true, &GraphLink::changed);
  graph.summary = "graphe du réseau : " + std::to_string(size) + " neurones, " + NameList(graph.neurons) + " ; " +
                  std::to_string(graph.links.size()) + " liaisons tracées" + std::string(SignsText(signs));
  if (changed > 0) graph.summary += ", dont " + std::to_string(changed) + " changées au dernier pas";
  return graph;
}

}  // namespace vemo
