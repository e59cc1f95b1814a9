// The graph of the network as the view window draws it: the neurons on a circle, the
// connections between them classed by weight, and its legend. The program lays it out
// (view/network_graph.h); the platform only draws it.
#pragma once

#include <string>
#include <vector>

namespace vemo {

// Which weights the graph draws: with every weight drawn, the lines of a network that has
// learnt could not be told apart, the negative ones being most of them.
enum class LinkSigns { Positive, Negative, Both };

// A connection's magnitude class: its line's thickness.
enum class LinkStrength { Thin, Medium, Thick };

struct GraphNeuron {
  double x = 0.0, y = 0.0;  // its centre on the unit circle, y up
  std::string label;        // its symbol
  bool lit = false;         // its output is on
  bool given = false;       // its input was given
};

// The weight from input `from` to neuron `to`, two different neurons (indices into the
// neurons): a neuron's weight on its own input is left to the diagram.
struct GraphLink {
  int from = 0;
  int to = 0;
  LinkStrength strength = LinkStrength::Thin;
  bool positive = true;
  bool changed = false;  // the last step of a stepped run moved it
};

// What a legend row's sample shows.
enum class LegendSample { Positive, Negative, Thin, Medium, Thick, Changed, Lit, Given };

struct GraphLegendRow {
  LegendSample sample;
  std::string text;
};

struct NetworkGraph {
  std::vector<GraphNeuron> neurons;  // none when the graph is not drawn
  // The weights drawn: those of the signs asked for that are strong enough, and every
  // one the last step changed; the weakest first, so that the strongest are drawn over them.
  std::vector<GraphLink> links;
  std::vector<GraphLegendRow> legend;
  // Why nothing is drawn, or what is drawn, in a sentence a screen reader says.
  std::string summary;
};

}  // namespace vemo
