// The items of the prediction's two dialogs, built from the theme's symbols: the ticks of
// what the class expects (910), then the network's answer beside them (911).
#pragma once

namespace vemo {

inline constexpr int PredictionDialogId = 910;
inline constexpr int AnswerDialogId = 911;

// Dialog 910: what to do above the boxes, one box per neuron; "Révéler" is DID_OK.
inline constexpr int PredictionNoteItem = 101;
inline constexpr int FirstPredictionBox = 1001;  // neuron k's box is FirstPredictionBox + k - 1
// Dialog 911: the tally, and the list of the symbols predicted or switched on.
inline constexpr int AnswerSummaryItem = 101;
inline constexpr int AnswerListItem = 102;

}  // namespace vemo
