// The graph of the network for themes of a few symbols: each neuron a circle on a ring,
// labelled with its symbol, lit when its output is on; each weight strong enough between
// two neurons a line from its input to its neuron, its thickness by magnitude, its sign by colour and dash,
// the weights the last step changed marked. Pure: the window only draws what it holds.
#pragma once

#include "engine/network_state.h"
#include "platform/network_graph.h"
#include "view/learning_step.h"

namespace vemo {

class ThemeStore;

// The most neurons the graph draws: 30 symbols and FIN. Past that its lines could not
// be told apart.
inline constexpr int GraphLargestSize = 31;
// A weight below this magnitude is not drawn, unless the last step changed it: the
// first weights, all 0.001, draw nothing.
inline constexpr double GraphLeastWeight = 0.05;
// A weight is drawn from this share of the largest magnitude on; the next two shares
// start the medium and the thick lines.
inline constexpr double GraphDrawnShare = 0.4;
inline constexpr double GraphMediumShare = 0.6;
inline constexpr double GraphThickShare = 0.8;

// The graph of neurons 1..size over `inputs` (the pattern last propagated) and the
// network's weights of `signs`; with `before` (the weight rows before the last step of a
// stepped run), the weights it changed are drawn whatever their sign and size, and marked. No neuron past GraphLargestSize, or for
// `size` 0: the summary then says why.
NetworkGraph BuildNetworkGraph(const ThemeStore& theme, const NetworkState& net, const NetworkState::Vector& inputs,
                               int size, LinkSigns signs, const WeightRowsCopy* before = nullptr);
// The graph left empty, its summary saying `why`.
NetworkGraph BlankGraph(std::string why);

}  // namespace vemo
