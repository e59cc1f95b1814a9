// The prediction's comparison and its two dialogs, whose templates are laid out from the
// theme's symbols when they open.
#include "dialogs/prediction/prediction_dialog.h"

#include <algorithm>
#include <cassert>

#include "dialogs/prediction/prediction_items.h"
#include "dialogs/templates.h"
#include "engine/network_state.h"
#include "platform/dialog.h"
#include "platform/platform.h"
#include "theme/theme_store.h"

namespace vemo {
namespace {

// The boxes' columns, in dialog units: as many rows as fit a low screen, then another
// column, up to the format's 120 symbols.
constexpr int BoxWidth = 90;
constexpr int BoxHeight = 11;
constexpr int MostRows = 20;
constexpr int Edge = 8;
constexpr int ButtonHeight = 14;
constexpr int NoteHeight = 26;
constexpr int AnswerWidth = 300;
constexpr int AnswerListHeight = 110;
constexpr int SummaryHeight = 36;
constexpr std::uint32_t Frame = FrameTitleBar | FrameSysMenu | FrameBesideOwner;

// A template and the texts its items show, kept together for the dialog's life.
struct BuiltDialog {
  // The items view these strings, and `dialog` in turn views `items`, so the three are filled in
  // this order and neither vector may grow or move once something refers to it.
  std::vector<std::string> texts;
  std::vector<DialogItem> items;
  DialogTemplate dialog{};
};

// Walks neurons 1 to `size`, in the symbols' order, and joins the names of those whose input is
// exactly ActiveValue; with none active the note reads "aucune" instead of ending on nothing.
std::string Names(const ThemeStore& theme, const NetworkState& net, int size) {
  std::string names;
  for (int k = 1; k <= size; ++k) {
    if (net.Inputs[k] != ActiveValue) continue;
    names += names.empty() ? "" : ", ";
    names += theme.SymbolName(k);
  }
  return names.empty() ? "aucune" : names;
}

// Lays the dialog out upwards from its bottom edge: buttons, then boxes, then the note, each
// height being added to the one below.
void BuildPredictionDialog(BuiltDialog& built, const ThemeStore& theme, const NetworkState& net) {
  const int size = NetworkSize(theme);
  // Both divisions round up: 45 symbols give (45 + 19) / 20 = 3 columns, then (45 + 2) / 3 = 15
  // rows. An empty network still gets one column and one row, which keeps the divisors below from
  // being zero.
  const int columns = std::clamp((size + MostRows - 1) / MostRows, 1, 6);
  const int rows = std::max(1, (size + columns - 1) / columns);
  const int boxes_bottom = Edge + ButtonHeight + Edge;
  // The floor of 220 decides for one or two columns (106 and 196 units); from three on, the boxes
  // do, with 286.
  const int width = std::max(220, 2 * Edge + columns * BoxWidth);
  const int note_bottom = boxes_bottom + rows * BoxHeight + Edge / 2;
  // Element 0 is the note and element k the name of symbol k. All of them are in place before an
  // item takes one, since a later growth could move the strings.
  built.texts.reserve(static_cast<std::size_t>(size) + 1);
  built.texts.push_back("Cochez les symboles que le réseau va allumer, puis «\u00a0Révéler\u00a0». Entrées données : " +
                        Names(theme, net, size) + ".");
  for (int k = 1; k <= size; ++k) built.texts.emplace_back(theme.SymbolName(k));
  built.items.push_back({ItemClass::PushButton, DID_OK, "~Révéler", Edge, Edge, 50, ButtonHeight,
                         ItemTabStop | ItemDefault});
  built.items.push_back({ItemClass::PushButton, DID_CANCEL, "~Annuler", Edge + 60, Edge, 50, ButtonHeight, ItemTabStop});
  built.items.push_back({ItemClass::Text, PredictionNoteItem, built.texts[0], Edge, note_bottom, width - 2 * Edge,
                         NoteHeight, TextWordBreak});
  for (int k = 1; k <= size; ++k) {
    const int column = (k - 1) / rows;
    const int row = (k - 1) % rows;
    // Columns fill from the top down while positions count from the bottom, hence the reversed
    // row. With 15 rows, symbol 17 falls in column 1, row 1: x = 8 + 90 = 98, y = 30 + 13 * 11 =
    // 173.
    built.items.push_back({ItemClass::CheckBox, FirstPredictionBox + k - 1,
                           built.texts[static_cast<std::size_t>(k)], Edge + column * BoxWidth,
                           boxes_bottom + (rows - 1 - row) * BoxHeight, BoxWidth - 4, BoxHeight - 1, ItemTabStop});
  }
  // These ids depend on the theme's size, so CheckedItems cannot check them at compile time;
  // builds with NDEBUG skip this check.
  assert(ItemIdsFit(built.items));
  built.dialog = {PredictionDialogId, "Prédiction", 40, 20, width, note_bottom + NoteHeight + Edge, Frame,
                  built.items};
}

// `prediction` gets a value only through the OK button. For a network of no neuron that value is
// an empty list, still distinct from a cancelled dialog.
class PredictionProc final : public DialogProc {
 public:
  explicit PredictionProc(int size) : size_(size) {}
  void Command(DialogWindow& dialog, int id) override {
    if (id == DID_OK) {
      Prediction ticked(static_cast<std::size_t>(size_));
      // The box ids start at neuron 1 and the elements at 0: neuron 1 is box 1001 and element 0.
      for (int k = 1; k <= size_; ++k) ticked[static_cast<std::size_t>(k - 1)] = dialog.IsChecked(FirstPredictionBox + k - 1);
      prediction = std::move(ticked);
      dialog.Dismiss(1);
    } else if (id == DID_CANCEL) {
      dialog.Dismiss(0);
    }
  }
  std::optional<Prediction> prediction;

 private:
  int size_;
};

class AnswerProc final : public DialogProc {
 public:
  explicit AnswerProc(const PredictionAnswer& answer) : answer_(answer) {}
  void Init(DialogWindow& dialog) override {
    for (const PredictedSymbol& symbol : answer_.shown) dialog.InsertListItem(AnswerListItem, AnswerLine(symbol));
  }
  void Command(DialogWindow& dialog, int id) override {
    if (id == DID_OK || id == DID_CANCEL) dialog.Dismiss(1);
  }

 private:
  // Held by reference, so the answer must outlive the dialog's run.
  const PredictionAnswer& answer_;
};

}  // namespace

PredictionAnswer ComparePrediction(const ThemeStore& theme, const NetworkState& net, const Prediction& prediction) {
  PredictionAnswer answer;
  // The shorter of the two bounds the loop, so a prediction made for another size is never read
  // past its end.
  const int size = std::min(NetworkSize(theme), static_cast<int>(prediction.size()));
  for (int k = 1; k <= size; ++k) {
    const bool predicted = prediction[static_cast<std::size_t>(k - 1)];
    const bool on = net.Outputs[k] == ActiveValue;
    (predicted == on ? answer.agreements : answer.surprises) += 1;
    // Already counted as an agreement above, so `quiet` plus the size of `shown` equals the
    // neurons compared. Ticks on, on, off, off against outputs on, off, on, off give 2 agreements,
    // 2 surprises, 1 quiet and 3 shown.
    if (!predicted && !on) {
      ++answer.quiet;
      continue;
    }
    answer.shown.push_back({std::string(theme.SymbolName(k)), predicted, on});
  }
  return answer;
}

// « and » hold each name with no-break spaces, which a wrapped line never splits from it.
std::string AnswerLine(const PredictedSymbol& symbol) {
  const std::string head = symbol.predicted == symbol.on ? "✓ accord : «\u00a0" : "✗ surprise : «\u00a0";
  return head + symbol.name + "\u00a0» prévu " + (symbol.predicted ? "allumé" : "éteint") + ", " +
         (symbol.on ? "allumé par le réseau" : "laissé éteint par le réseau");
}

std::string AnswerSummary(const PredictionAnswer& answer) {
  const auto count = [](int n, std::string_view one) {
    // French keeps the singular for zero: "0 surprise", "1 surprise", "2 surprises".
    return std::to_string(n) + " " + std::string(one) + (n > 1 ? "s" : "");
  };
  std::string summary = "Votre prédiction et la réponse du réseau : " + count(answer.agreements, "accord") + ", " +
                        count(answer.surprises, "surprise") + ".";
  std::string unexpected, missed;
  for (const PredictedSymbol& s : answer.shown) {
    if (s.predicted == s.on) continue;
    // Only surprises reach this point, so `on` alone tells the two kinds apart.
    std::string& list = s.on ? unexpected : missed;
    list += (list.empty() ? "«\u00a0" : ", «\u00a0") + s.name + "\u00a0»";
  }
  if (!unexpected.empty()) summary += " Allumés sans être prévus : " + unexpected + ".";
  if (!missed.empty()) summary += " Prévus mais restés éteints : " + missed + ".";
  if (answer.quiet == 1) summary += " L'autre symbole, prévu éteint, l'est resté.";
  if (answer.quiet > 1) {
    summary += " Les " + std::to_string(answer.quiet) + " autres symboles, prévus éteints, le sont restés.";
  }
  return summary;
}

std::optional<Prediction> AskPrediction(Platform& platform, const ThemeStore& theme, const NetworkState& net) {
  BuiltDialog built;
  BuildPredictionDialog(built, theme, net);
  // Takes the size the boxes were built from, so each id it asks about has its box.
  PredictionProc procedure(NetworkSize(theme));
  platform.RunDialog(built.dialog, procedure);
  // RunDialog's own result is not used: the optional alone tells a choice from a cancellation.
  return procedure.prediction;
}

void ShowAnswer(Platform& platform, const PredictionAnswer& answer) {
  BuiltDialog built;
  // Stored before the items are made, because the summary's item views this string.
  built.texts.push_back(AnswerSummary(answer));
  const int list_bottom = Edge + ButtonHeight + Edge;
  // The list starts at 30, so the summary starts at 30 + 110 + 4 = 144 and the dialog is 188 units
  // high.
  const int summary_bottom = list_bottom + AnswerListHeight + Edge / 2;
  built.items = {
      {ItemClass::PushButton, DID_OK, "~OK", Edge, Edge, 50, ButtonHeight, ItemTabStop | ItemDefault},
      {ItemClass::ListBox, AnswerListItem, "", Edge, list_bottom, AnswerWidth - 2 * Edge, AnswerListHeight, ItemTabStop},
      {ItemClass::Text, AnswerSummaryItem, built.texts[0], Edge, summary_bottom, AnswerWidth - 2 * Edge, SummaryHeight,
       TextWordBreak},
  };
  assert(ItemIdsFit(built.items));
  built.dialog = {AnswerDialogId, "Prédiction et réponse du réseau", 40, 20, AnswerWidth,
                  summary_bottom + SummaryHeight + Edge, Frame, built.items};
  AnswerProc procedure(answer);
  platform.RunDialog(built.dialog, procedure);
}

}  // namespace vemo
