// vemo-batch as a user runs it: the sample theme, generated themes checked against the
// reference engine, load failures and usage errors.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "reference_engine.h"
#include "support/temp_dir.h"
#include "theme/cp850.h"

namespace vemo::test {
namespace {

struct Result {
  int exit_code;
  std::string out;
  std::string errors;
};

std::string Quoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class Batch : public ::testing::Test {
 protected:
  Result Run(const std::vector<std::string>& args) {
    std::string command = Quoted(VEMO_BATCH);
    for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
    command.append(" >").append(Quoted(folder.File("out"))).append(" 2>").append(Quoted(folder.File("err")));
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempDir::Read(folder.File("out")),
            TempDir::Read(folder.File("err"))};
  }

  // Writes a theme as component files; returns its base name.
  std::string Write(const reference::Theme& theme, const std::vector<std::vector<std::string>>& demo) {
    const auto component = [](const std::vector<std::vector<std::string>>& examples) {
      std::string text;
      for (const auto& example : examples) {
        for (const auto& token : example) text += token + "\r\n";
        text += "*\r\n";
      }
      return text + "FIN\r\n";
    };
    std::string symbols;
    for (const auto& name : theme.Symbols) symbols += name + "\r\n";
    const auto cp850 = [](const std::string& text) {
      std::string bytes;
      EXPECT_FALSE(Utf8ToCp850(text, bytes).has_value());
      return bytes;
    };
    folder.Write("T", std::string(4, '\0'));
    folder.Write("T.SYM", cp850(symbols + "FIN\r\n"));
    folder.Write("T.LST", cp850(component(theme.Examples)));
    folder.Write("T.EXP", cp850(component(demo)));
    return folder.File("T");
  }

  TempDir folder;
};

// The statistics file as the cycle dialog writes it, formed here from its description.
std::string ExpectedStatistics(const reference::Cycles& cycles) {
  std::string text;
  for (const auto& row : cycles) {
    for (std::int32_t cell : row) text += std::to_string(cell) + " ";
    text += "\n";
  }
  return text;
}

std::string Recall(reference::Network& net, const reference::Theme& theme, const std::vector<std::string>& example) {
  reference::Encode(net, theme, example);
  net.LearningMode = 0;
  reference::Propagate(net, theme.Size());
  std::string text;
  for (int i = 1; i <= theme.Size(); ++i) {
    if (net.Outputs[i] == 1.0f) text += " " + (i < theme.Size() ? theme.Symbols[static_cast<std::size_t>(i - 1)] : "FIN");
  }
  return text;
}

TEST_F(Batch, SampleTheme_IsLearntAndItsStatisticsWritten) {
  for (const char* suffix : {"", ".SYM", ".LST", ".EXP"}) {
    std::filesystem::copy_file(std::string(VEMO_SOURCE_DIR) + "/themes/PIECES" + suffix, folder.File("PIECES") + suffix);
  }
  const Result learnt = Run({"learn", folder.File("PIECES")});
  EXPECT_EQ(learnt.exit_code, 0) << learnt.errors;
  EXPECT_EQ(learnt.out,
            "Apprentissage terminé.\n \n \n \nCycles effectués : 2\nExemples testés : 5\nExemples reconnus : 5\n");
  const std::string statistics = TempDir::Read(folder.File("PIECES.STA"));
  EXPECT_EQ(std::count(statistics.begin(), statistics.end(), '\n'), 10);
  EXPECT_EQ(statistics.substr(0, 10), "8 9 8 10 1");

  const Result shown = Run({"demo", folder.File("PIECES")});
  EXPECT_EQ(shown.exit_code, 0);
  EXPECT_TRUE(shown.out.starts_with("exemple 1 :  four évier\nGénéralisation  évier placard\n")) << shown.out;
  EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '\n'), 12);

  const Result stimulated = Run({"stimulate", folder.File("PIECES"), "lit;commode;tapis;"});
  EXPECT_EQ(stimulated.exit_code, 0);
  EXPECT_TRUE(stimulated.out.starts_with("Généralisation des résultats : \n moyen lit étagère tapis")) << stimulated.out;
}

TEST_F(Batch, GeneratedThemes_AgreeWithTheReferenceEngine) {
  std::mt19937 random(99);
  for (int round = 0; round < 6; ++round) {
    reference::Theme theme;
    const int symbols = 3 + round * 4;
    for (int k = 1; k <= symbols; ++k) theme.Symbols.push_back((k % 3 ? "n" : "è") + std::to_string(k));
    std::uniform_int_distribution<int> pick(0, symbols - 1);
    for (int e = 0; e < 3 + round; ++e) {
      theme.Examples.push_back({theme.Symbols[static_cast<std::size_t>(pick(random))],
                                theme.Symbols[static_cast<std::size_t>(pick(random))]});
    }
    const std::vector<std::vector<std::string>> demo = {{theme.Symbols[0]}, {theme.Symbols[1], theme.Symbols[2]}};
    const std::string base = Write(theme, demo);
    const bool divided = round % 2 == 1;
    std::vector<std::string> options;
    if (divided) options.push_back("--epsilon-divided");

    auto net = std::make_unique<reference::Network>();
    net->Epsilon = divided ? static_cast<float>(0.01 / 10.0) : 0.01f;
    reference::Cycles cycles;
    for (auto& row : cycles) row.fill(-1);
    reference::RunLearning(*net, theme, cycles);

    std::vector<std::string> learn = {"learn", base};
    learn.insert(learn.end(), options.begin(), options.end());
    const Result learnt = Run(learn);
    ASSERT_EQ(learnt.exit_code, 0) << learnt.errors;
    std::ostringstream summary;
    summary << "Cycles effectués : " << net->CycleNumber << "\nExemples testés : " << net->ExamplesTested
            << "\nExemples reconnus : " << net->ExamplesRecalled << "\n";
    EXPECT_TRUE(learnt.out.ends_with(summary.str())) << learnt.out;
    EXPECT_EQ(TempDir::Read(base + ".STA"), ExpectedStatistics(cycles));

    std::string expected_demo;
    for (std::size_t k = 0; k < demo.size(); ++k) {
      std::string title = "exemple " + std::to_string(k + 1) + " : ";
      for (const auto& token : demo[k]) title += " " + token;
      expected_demo += title + "\nGénéralisation " + Recall(*net, theme, demo[k]) + "\n";
    }
    std::vector<std::string> show = {"demo", base};
    show.insert(show.end(), options.begin(), options.end());
    EXPECT_EQ(Run(show).out, expected_demo);

    std::vector<std::string> stimulate = {"stimulate", base, theme.Symbols[0] + ";" + theme.Symbols[1] + ";"};
    stimulate.insert(stimulate.end(), options.begin(), options.end());
    const Result stimulated = Run(stimulate);
    std::string allowed;
    for (const auto& name : theme.Symbols) allowed += name + ";";
    EXPECT_EQ(stimulated.out, "Généralisation des résultats : \n" +
                                  Recall(*net, theme, {theme.Symbols[0], theme.Symbols[1]}) + "\n \n" + allowed + "\n");
  }
}

TEST_F(Batch, RejectedStimulationList_ExitsWithOneAndTheMessageOnStderr) {
  const std::string base = Write({{"A", "B"}, {{"A"}}}, {});
  struct Case {
    std::string list;
    bool cut;
  };
  for (const Case& c : {Case{"A;B", false}, Case{"", false}, Case{std::string(197, 'x') + ";A;B;", true}}) {
    const Result result = Run({"stimulate", base, c.list});
    EXPECT_EQ(result.exit_code, 1) << c.list;
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_TRUE(result.errors.starts_with("il manque un point virgule à la fin\n")) << result.errors;
    EXPECT_EQ(result.errors.find("199 premiers caractères") != std::string::npos, c.cut) << result.errors;
  }
}

TEST_F(Batch, ExampleThatCannotBeLearnt_IsReportedOnStderrByEveryCommand) {
  folder.Write("T", std::string(4, '\0'));
  folder.Write("T.SYM", "A\r\nB\r\nFIN\r\n");
  folder.Write("T.LST", "*\r\nA\r\n*\r\nFIN\r\n");  // the first example is empty
  folder.Write("T.EXP", "A\r\n*\r\nFIN\r\n");
  const std::string base = folder.File("T");
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"demo", base}, {"stimulate", base, "A;"}}) {
    const Result result = Run(args);
    EXPECT_EQ(result.exit_code, 0) << args[0] << result.errors;
    EXPECT_NE(result.errors.find("n° 1"), std::string::npos) << args[0] << ": " << result.errors;
    EXPECT_NE(result.errors.find("aucun symbole"), std::string::npos) << args[0] << ": " << result.errors;
  }
}

TEST_F(Batch, TokenNamingNoSymbol_IsReportedOnStderrAndTheRunGoesOn) {
  const std::string base = Write({{"A", "B"}, {{"A", "C"}}}, {{"B"}});
  const Result result = Run({"learn", base});
  EXPECT_EQ(result.exit_code, 0) << result.errors;
  EXPECT_NE(result.errors.find("Symbole « C » illégal."), std::string::npos) << result.errors;
  EXPECT_NE(result.errors.find("ligne 2 de " + base + ".LST"), std::string::npos) << result.errors;
  EXPECT_TRUE(result.out.starts_with("Apprentissage terminé.")) << result.out;
}

TEST_F(Batch, MissingTheme_ExitsWithOneNamingTheFile) {
  const Result result = Run({"learn", folder.File("ABSENT")});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.out.empty());
  EXPECT_EQ(result.errors,
            "erreur d'ouverture des fichiers\nLe fichier " + folder.File("ABSENT.SYM") + " n'existe pas.\n");
}

TEST_F(Batch, UnwritableStatistics_ExitsWithOneNamingTheFile) {
  const std::string base = Write({{"A"}, {{"A"}}}, {});
  std::filesystem::create_directory(base + ".STA");  // no file can replace a folder
  const Result result = Run({"learn", base});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.errors.starts_with(base + ".STA : ")) << result.errors;
}

TEST_F(Batch, UsageErrors_ExitWithTwoAndTheUsage) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"learn"}, {"teach", "X"}, {"stimulate", "X"}, {"learn", "X", "--fast"}, {"demo", "X", "Y"}}) {
    const Result result = Run(args);
    EXPECT_EQ(result.exit_code, 2) << args.size();
    EXPECT_NE(result.errors.find("Usage :"), std::string::npos);
  }
}

TEST_F(Batch, Help_ExplainsEveryCommandInFrenchBeforeOrAfterTheCommand) {
  const Result result = Run({"--help"});
  EXPECT_EQ(result.exit_code, 0);
  for (const char* word : {"learn", "demo", "stimulate", "--epsilon-divided", "apprend", "Code de sortie"}) {
    EXPECT_NE(result.out.find(word), std::string::npos) << word;
  }
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"-h"}, {"learn", "--help"}, {"stimulate", "X", "-h"}, {"-h", "demo"}, {"teach", "--help"}}) {
    const Result asked = Run(args);
    EXPECT_EQ(asked.exit_code, 0) << args.back();
    EXPECT_EQ(asked.out, result.out) << args.back();
    EXPECT_TRUE(asked.errors.empty()) << asked.errors;
  }
}

}  // namespace
}  // namespace vemo::test
