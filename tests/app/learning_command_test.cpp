// The learning command: the outcome of a run on the status lines, the report of an
// unlearnt example as the panel draws it, and the run on a worker thread behind the
// (fake) progress window: short runs, a stop, commands and a close during the run.
#include <array>
#include <atomic>
#include <cerrno>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/learning_command.h"
#include "app_fixture.h"
#include "dialogs/templates.h"
#include "engine/concurrent_examples.h"
#include "platform/network_view.h"
#include "platform/utf8.h"
#include "resources/ids.h"
#include "support/fake_progress_window.h"
#include "support/held_learning.h"
#include "support/long_theme.h"
#include "support/recording_presentation_space.h"

namespace vemo {
namespace {

using test::AppFixture;
using test::FakeProgressWindow;

using StatusLines = std::array<std::string, 4>;
using Colours = std::array<Colour, 4>;

LearningOutcome Unlearnt(LearnOutcome reason, int count, std::string_view text) {
  LearningOutcome outcome;
  outcome.Unlearnt = count;
  outcome.FirstUnlearnt.Position = 2;
  outcome.FirstUnlearnt.Reason = reason;
  outcome.FirstUnlearnt.Symbols = 62;
  outcome.FirstUnlearnt.Limit = 61;
  outcome.FirstUnlearnt.Text.Assign(text);
  return outcome;
}

struct OutcomeCase {
  const char* name;
  LearningOutcome outcome;
  StatusLines lines;
  Colours colours;
};

constexpr Colour Blue = CLR_DARKBLUE;
constexpr Colour Plain = CLR_NEUTRAL;
constexpr Colour Warning = CLR_DARKRED;

std::vector<OutcomeCase> OutcomeCases() {
  std::vector<OutcomeCase> cases;
  cases.push_back({"finished", {}, {"Apprentissage terminé.", " ", " ", " "}, {Blue, Plain, Plain, Plain}});
  LearningOutcome stopped;
  stopped.Interrupted = true;
  stopped.StopCycle = 3;
  stopped.StopExample = 1200;
  cases.push_back({"interrupted",
                   stopped,
                   {"Apprentissage interrompu au cycle 3, exemple 1200.", " ", " ", " "},
                   {Blue, Plain, Plain, Plain}});
  cases.push_back({"no symbol, empty",
                   Unlearnt(LearnOutcome::NothingRecognised, 1, ""),
                   {"Apprentissage terminé.",
                    "L'exemple n° 2 n'a pas pu être appris : il ne contient aucun symbole du thème.",
                    "Texte de l'exemple : (vide)", " "},
                   {Blue, Warning, Warning, Plain}});
  cases.push_back({"too many symbols, two unlearnt",
                   Unlearnt(LearnOutcome::TooManySymbols, 2, " é1 é2"),
                   {"Apprentissage terminé.",
                    "L'exemple n° 2 n'a pas pu être appris : ses 62 symboles sont trop nombreux pour sa "
                    "place dans les listes (61 au plus). En tout, 2 exemples n'ont pas pu être appris.",
                    "Texte de l'exemple : é1 é2", " "},
                   {Blue, Warning, Warning, Plain}});
  cases.push_back({"propagation bound",
                   Unlearnt(LearnOutcome::PropagationBound, 1, " A"),
                   {"Apprentissage terminé.",
                    "L'exemple n° 2 n'a pas pu être appris : il n'a pas convergé en 100000 propagations.",
                    "Texte de l'exemple : A", " "},
                   {Blue, Warning, Warning, Plain}});
  LearningOutcome beyond;
  beyond.Unrecorded = 5;
  cases.push_back({"beyond the table",
                   beyond,
                   {"Apprentissage terminé.", " ", " ",
                    "Seuls les 240 premiers exemples sont enregistrés dans le tableau des cycles ; les 5 "
                    "suivants ont été appris et évalués sans être enregistrés."},
                   {Blue, Plain, Plain, Plain}});
  LearningOutcome stopped_beyond = stopped;
  stopped_beyond.Unrecorded = 959;
  cases.push_back({"interrupted beyond the table",
                   stopped_beyond,
                   {"Apprentissage interrompu au cycle 3, exemple 1200.", " ", " ",
                    "Seuls les 240 premiers exemples sont enregistrés dans le tableau des cycles ; les 959 "
                    "suivants ont été appris sans être enregistrés."},
                   {Blue, Plain, Plain, Plain}});
  return cases;
}

TEST(LearningOutcomeLines, EachOutcome_SetsItsFourLinesAndColours) {
  for (const OutcomeCase& c : OutcomeCases()) {
    test::FakePlatform platform;
    StatusPanel status(platform);
    status.SetStatusLines("old", "old", "old", "old");
    ShowLearningOutcome(status, c.outcome);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(status.Line(k), c.lines[k - 1]) << c.name << " line " << k;
      EXPECT_EQ(status.ColourOf(k), c.colours[k - 1]) << c.name << " line " << k;
    }
  }
}

TEST(LearningOutcomeLines, LongExampleText_IsCutAfterAWholeTokenToFitTheLine) {
  std::string text;
  for (int k = 1; k <= 40; ++k) text += " évier" + std::to_string(k);
  test::FakePlatform platform;
  StatusPanel status(platform);
  ShowLearningOutcome(status, Unlearnt(LearnOutcome::NothingRecognised, 1, text));
  const std::string_view line = status.Line(3);
  EXPECT_LE(Utf8CharacterCount(line), FittingLineCharacters);
  EXPECT_GT(Utf8CharacterCount(line), FittingLineCharacters - 12);  // cut near the end, not early
  ASSERT_TRUE(line.ends_with(" ..."));
  // What is kept is the text's beginning up to the end of a token.
  constexpr std::string_view Lead = "Texte de l'exemple :";
  ASSERT_TRUE(line.starts_with(Lead));
  const std::string_view kept = line.substr(Lead.size(), line.size() - Lead.size() - 4);
  EXPECT_TRUE(kept.starts_with(" évier1 évier2 ")) << line;
  ASSERT_TRUE(std::string_view(text).starts_with(kept)) << line;
  EXPECT_EQ(text[kept.size()], ' ') << "cut inside a token: " << line;
}

// The report of an example far too long for the panel, as the window draws it: the
// reason stays on its own line and every status line is drawn whole, in one piece.
TEST_F(AppFixture, UnlearntLongExample_ReasonAndCutTextEachHoldOnePanelLine) {
  std::string lists = "CHAT\r\n*\r\n";
  for (int k = 1; k <= 300; ++k) lists += "inconnu" + std::to_string(k) + "\r\n";
  lists += "*\r\nFIN\r\n";
  Load(WriteTheme("LONG", "CHAT\r\nFIN\r\n", lists, "FIN\r\n"));
  window.Command(CmdLearn);
  test::RecordingPresentationSpace ps;
  window.Paint(ps, ps.WindowRect());
  std::vector<test::DrawnText> status_texts;
  for (const test::DrawnText& t : ps.texts) {
    for (int k = 2; k <= 3; ++k) {
      if (t.text == program->status.Line(k)) status_texts.push_back(t);
    }
  }
  ASSERT_EQ(status_texts.size(), 2u);
  EXPECT_EQ(status_texts[0].text,
            "L'exemple n° 2 n'a pas pu être appris : il ne contient aucun symbole du thème.");
  EXPECT_TRUE(status_texts[1].text.starts_with("Texte de l'exemple : inconnu1 inconnu2"));
  for (const test::DrawnText& t : status_texts) {
    EXPECT_EQ(t.at.x, 0);
    EXPECT_EQ(t.colour, CLR_DARKRED);
  }
  EXPECT_EQ(status_texts[0].at.y - status_texts[1].at.y, 16);  // one line apart: no wrap
}

class LearningInWindow : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    program->progress_window = &progress;
  }
  void LoadLongTheme() {
    Load(test::WriteLongTheme(dir.File("LONG")));
    ASSERT_EQ(program->theme.NeuronCount, test::LongThemeSymbols + 1);
    Forget();
  }

  FakeProgressWindow progress;
};

TEST_F(LearningInWindow, ShortRun_ShowsNoWindowAndEndsAsOnTheCallingThread) {
  LoadSmallTheme();
  window.Command(CmdLearn);
  EXPECT_EQ(progress.waits, 1);
  EXPECT_EQ(progress.delay, std::chrono::milliseconds(500));
  EXPECT_EQ(progress.shown, 0);
  EXPECT_FALSE(program->learning.Running);
  EXPECT_EQ(platform.pointers, (std::vector<Pointer>{Pointer::Wait, Pointer::Arrow}));
  const auto cells = program->cycles.Cells;
  const auto weights = program->network.WeightRows;
  const std::string line1(program->status.Line(1));

  program->progress_window = nullptr;
  ClearCycleTable(program->cycles);
  window.Command(CmdLearn);
  EXPECT_EQ(program->cycles.Cells, cells);
  EXPECT_EQ(program->network.WeightRows, weights);
  EXPECT_EQ(program->status.Line(1), line1);
  EXPECT_EQ(line1, "Apprentissage terminé.");
}

// The run held at its 20th example while the window looks, then stopped there.
TEST_F(LearningInWindow, LongRunStopped_SaysWhereAndKeepsWhatWasLearnt) {
  LoadLongTheme();
  window.Command(CmdNetworkView);
  ASSERT_NE(platform.network_view, nullptr);
  NetworkViewProc& view = *platform.network_view;
  constexpr int stop_at = 20;
  test::HeldLearning held(stop_at);
  progress.before_look = [&] { ASSERT_TRUE(held.WaitHeld()); };
  progress.on_progress = [&](ProgressWork& work, const ProgressReport&) {
    // Commands and the menu are closed to the user while the worker runs, and the
    // network view reads nothing of the network the worker writes.
    EXPECT_TRUE(program->learning.Running);
    EXPECT_FALSE(window.ItemEnabled(CmdExamineCycles));
    EXPECT_FALSE(window.ItemEnabled(CmdQuit));
    window.Command(CmdResetNetwork);
    window.Command(CmdLearn);
    EXPECT_TRUE(platform.message_boxes.empty());
    const TextTable neurons = view.Neurons();
    EXPECT_TRUE(neurons.rows.empty());
    EXPECT_EQ(neurons.summary, "apprentissage en cours : le réseau sera montré à la fin");
    EXPECT_EQ(view.DiagramTable()->Rows(), 0);  // nor does a screen reader
    for (const int id : ViewCommandIds) EXPECT_FALSE(view.ButtonOpen(id)) << id;
    view.Command(ViewExportWeights);  // would open the save dialog, which has no script
    view.Command(ViewStimulate);      // would stimulate the network the worker writes
    // The lines say that a run goes on, not what the command before left there.
    EXPECT_EQ(program->status.Line(1), "Apprentissage en cours…");
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(program->status.Line(k), " ") << k;
    EXPECT_EQ(program->status.ColourOf(1), CLR_DARKBLUE);
    work.RequestStop();
    held.Release();
  };
  window.Command(CmdLearn);

  EXPECT_EQ(progress.shown, 1);
  EXPECT_EQ(progress.title, "Apprentissage en cours");
  EXPECT_EQ(progress.stop_label, "Arrêter");
  ASSERT_FALSE(progress.reports.empty());
  for (const ProgressReport& report : progress.reports) {
    EXPECT_EQ(report.text, "Cycle 1 sur 10, exemple 20 sur 4000");
    EXPECT_EQ(report.value, stop_at);
    EXPECT_EQ(report.maximum, 10 * test::LongThemeExamples);
  }
  const NetworkState& net = program->network;
  ASSERT_FALSE(program->learning.Running);
  EXPECT_EQ(view.DiagramTable()->Rows(), program->theme.NeuronCount);
  EXPECT_EQ(net.CycleNumber, 1);
  const int stopped_at = net.ExampleIndex + 1;
  EXPECT_EQ(stopped_at, stop_at);
  EXPECT_EQ(program->status.Line(1), "Apprentissage interrompu au cycle 1, exemple 20.");
  EXPECT_EQ(program->status.ColourOf(1), CLR_DARKBLUE);
  for (const int id : ViewCommandIds) EXPECT_TRUE(view.ButtonOpen(id)) << id;
  // The view shows the example the run stopped at, as the run decoded it.
  const TextTable neurons = view.Neurons();
  EXPECT_TRUE(neurons.summary.starts_with("apprentissage interrompu, exemple " + std::to_string(stopped_at) + " :" +
                                          std::string(net.ExampleText.View()) + " — "))
      << neurons.summary;
  ASSERT_EQ(neurons.rows.size(), static_cast<std::size_t>(test::LongThemeSymbols + 1));
  for (std::size_t i = 0; i < neurons.rows.size(); ++i) {
    EXPECT_EQ(neurons.rows[i][1], net.Inputs[i + 1] == ActiveValue ? "1" : "0") << i;
  }
  for (int e = 0; e + 1 < stop_at; ++e) EXPECT_GE(program->cycles.Cell(1, e), 1) << e;
  EXPECT_EQ(program->cycles.Cell(1, stop_at - 1), EmptyCell);
  EXPECT_EQ(platform.pointers, (std::vector<Pointer>{Pointer::Wait, Pointer::Arrow}));

  // Afterwards every command works again: the chart writes what was learnt.
  platform.dialog_scripts.push_back(test::Close(CycleDialog.id));
  const auto weights = net.WeightRows;
  window.Command(CmdExamineCycles);
  EXPECT_EQ(platform.dialogs_run, std::vector<int>{CycleDialog.id});
  const std::string statistics = test::TempDir::Read(program->theme.ThemePath + ".STA");
  EXPECT_EQ(statistics.substr(0, statistics.find(' ')), std::to_string(program->cycles.Cell(1, 0)));
  EXPECT_EQ(net.WeightRows, weights);
}

// Starts no thread, as a process at its limit.
struct NoThreads {
  static inline std::atomic<int> refused{0};
  static std::thread Start(std::function<void()>) {
    ++refused;
    throw std::system_error(EAGAIN, std::generic_category(), "pthread_create");
  }
};

// Threads refused to a run the worker learns on several: the run ends on the worker
// alone, as one thread ends it.
TEST_F(LearningInWindow, ThreadsRefused_RunEndsAsOnOneThread) {
  // Four disjoint pairs in turn, which several threads would learn side by side.
  std::string lists;
  for (int e = 0; e < 40; ++e) {
    const char first = static_cast<char>('A' + 2 * (e % 4));
    lists += std::string{first} + "\r\n" + static_cast<char>(first + 1) + "\r\n*\r\n";
  }
  Load(WriteTheme("PAIRES", "A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG\r\nH\r\nFIN\r\n", lists + "FIN\r\n",
                  "A\r\n*\r\nFIN\r\n"));
  ASSERT_EQ(program->theme.NeuronCount, 9);
  Forget();
  struct Restore {
    ~Restore() {
      UseThreadStarter(nullptr);
      UseLearningThreads(0);
    }
  } restore;
  UseLearningThreads(4);
  UseThreadStarter(NoThreads::Start);
  NoThreads::refused = 0;
  window.Command(CmdLearn);
  EXPECT_GT(NoThreads::refused, 0);
  EXPECT_FALSE(program->learning.Running);
  const auto cells = program->cycles.Cells;
  const auto weights = program->network.WeightRows;
  const std::string line1(program->status.Line(1));

  UseLearningThreads(1);
  program->progress_window = nullptr;
  ClearCycleTable(program->cycles);
  window.Command(CmdLearn);
  EXPECT_EQ(program->cycles.Cells, cells);
  EXPECT_EQ(program->network.WeightRows, weights);
  EXPECT_EQ(program->status.Line(1), line1);
  EXPECT_EQ(line1, "Apprentissage terminé.");
}

// Without threads, the run is learnt in slices between the window's looks: cut at every
// example, it leaves the bits of the run in one piece, as does the command so handed.
TEST_F(LearningInWindow, WithoutThreads_SlicesLeaveTheBitsOfTheRunInOnePiece) {
  LoadSmallTheme();
  int looks = 0;
  {
    LearningSlices slices(program->theme, program->network, program->cycles, program->learning.progress);
    while (!slices.WaitFinished(std::chrono::milliseconds(0))) ++looks;
    ShowLearningOutcome(program->status, slices.Finish());
  }
  EXPECT_GT(looks, 1);
  const auto cells = program->cycles.Cells;
  const auto weights = program->network.WeightRows;
  const std::string line1(program->status.Line(1));
  EXPECT_EQ(line1, "Apprentissage terminé.");

  progress.threads = false;
  ClearCycleTable(program->cycles);
  window.Command(CmdLearn);
  EXPECT_EQ(progress.waits, 1);
  EXPECT_FALSE(program->learning.Running);
  EXPECT_EQ(program->cycles.Cells, cells);
  EXPECT_EQ(program->network.WeightRows, weights);
  EXPECT_EQ(program->status.Line(1), line1);

  program->progress_window = nullptr;
  ClearCycleTable(program->cycles);
  window.Command(CmdLearn);
  EXPECT_EQ(program->cycles.Cells, cells);
  EXPECT_EQ(program->network.WeightRows, weights);
}

// A stop asked between two slices ends the run before the next example.
TEST_F(LearningInWindow, WithoutThreads_SlicesStopped_EndBeforeTheNextExample) {
  LoadSmallTheme();
  LearningSlices slices(program->theme, program->network, program->cycles, program->learning.progress);
  ASSERT_FALSE(slices.WaitFinished(std::chrono::milliseconds(0)));
  const ProgressReport report = slices.Progress();
  slices.RequestStop();
  const LearningOutcome outcome = slices.Finish();
  EXPECT_TRUE(outcome.Interrupted);
  EXPECT_EQ(outcome.StopCycle, 1);
  EXPECT_EQ(outcome.StopExample, 2);
  EXPECT_EQ(report.value, 1) << report.text;
}

// A close during the run asks at once, while the run goes on: "Oui" stops it and the
// program quits once it has ended, without asking again.
TEST_F(LearningInWindow, CloseDuringTheRun_Oui_StopsTheRunAndQuitsAfterIt) {
  LoadLongTheme();
  platform.message_box_answers = {MBID_YES};
  bool closed = false;
  test::HeldLearning held(1);
  progress.before_look = [&] { ASSERT_TRUE(held.WaitHeld()); };
  progress.on_progress = [&](ProgressWork&, const ProgressReport&) {
    if (std::exchange(closed, true)) return;
    window.Close();
    held.Release();  // the tables stay the worker's until this look returns
    ASSERT_EQ(platform.message_boxes.size(), 1u);
    EXPECT_EQ(platform.message_boxes[0].text, "Etes vous certains ?");
    EXPECT_TRUE(program->learning.progress.StopRequested);
    EXPECT_EQ(platform.quit_requests, 0);  // not while the worker owns the tables
    window.Close();                        // a second request adds no question
    EXPECT_EQ(platform.message_boxes.size(), 1u);
  };
  window.Command(CmdLearn);
  EXPECT_TRUE(program->status.Line(1).starts_with("Apprentissage interrompu au cycle "));
  EXPECT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(platform.quit_requests, 1);
  EXPECT_FALSE(program->learning.QuitConfirmed);
}

// "Non" leaves the run going: the progress moves on after the answer, and nothing quits.
// The run is held at its first example for the question, then at its hundredth.
TEST_F(LearningInWindow, CloseDuringTheRun_Non_LetsTheRunGoOn) {
  LoadLongTheme();
  platform.message_box_answers = {MBID_NO};
  int at_answer = -1;
  test::HeldLearning held(1);
  progress.before_look = [&] { ASSERT_TRUE(held.WaitHeld()); };
  progress.on_progress = [&](ProgressWork& work, const ProgressReport& report) {
    if (at_answer < 0) {
      window.Close();
      at_answer = report.value;
      EXPECT_FALSE(program->learning.progress.StopRequested);
      held.Release(100);
    } else {
      work.RequestStop();
      held.Release();
    }
  };
  window.Command(CmdLearn);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(platform.message_boxes[0].text, "Etes vous certains ?");
  EXPECT_EQ(at_answer, 1);
  ASSERT_FALSE(progress.reports.empty());
  EXPECT_EQ(progress.reports.back().value, 100);
  EXPECT_EQ(platform.quit_requests, 0);
  EXPECT_EQ(platform.close_requests, 0);
  EXPECT_FALSE(program->learning.QuitConfirmed);
  // The next close asks again.
  platform.message_box_answers = {MBID_NO};
  window.Close();
  EXPECT_EQ(platform.message_boxes.size(), 2u);
  EXPECT_EQ(platform.quit_requests, 0);
}

}  // namespace
}  // namespace vemo
