// The bundled themes teach what their descriptions promise: vemo-batch, as built, learns
// and demonstrates a copy of each.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vemo::test {
namespace {

struct Sample {
  const char* name;
  const char* learnt;     // what `learn` prints after the four status lines
  const char* first_box;  // the first demonstration box, title and text
  int boxes;              // demonstration examples
};

const Sample Samples[] = {
    {"PIECES", "Cycles effectués : 2\nExemples testés : 5\nExemples reconnus : 5\n",
     "exemple 1 :  four évier\nGénéralisation  évier placard\n", 6},
    {"ANIMAUX", "Cycles effectués : 1\nExemples testés : 7\nExemples reconnus : 7\n",
     "exemple 1 :  miaule griffes\nGénéralisation  chat poils moustaches miaule griffes\n", 6},
    {"RECETTES", "Cycles effectués : 6\nExemples testés : 8\nExemples reconnus : 8\n",
     "exemple 1 :  lardons oeufs\nGénéralisation  oeufs quiche lardons\n", 4},
    // Never learnt: ten cycles, and the two menus still not recalled.
    {"MENUS", "Cycles effectués : 10\nExemples testés : 6\nExemples reconnus : 4\n",
     "exemple 1 :  soupe poireaux poulet frites\nGénéralisation \n", 5},
};

class SampleThemes : public ::testing::Test {
 protected:
  // Runs vemo-batch COMMAND on a copy of the bundled theme `name`; returns its output,
  // after checking that it succeeded and said nothing on its error stream.
  std::string Run(const std::string& command, const std::string& name) {
    for (const char* suffix : {"", ".SYM", ".LST", ".EXP"}) {
      std::filesystem::copy_file(std::string(VEMO_SOURCE_DIR) + "/themes/" + name + suffix,
                                 folder.File(name) + suffix, std::filesystem::copy_options::overwrite_existing);
    }
    const std::string line = std::string(VEMO_BATCH) + " " + command + " '" + folder.File(name) + "' >'" +
                             folder.File("out") + "' 2>'" + folder.File("err") + "'";
    const int status = std::system(line.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " " << name;
    EXPECT_EQ(TempDir::Read(folder.File("err")), "") << command << " " << name;
    return TempDir::Read(folder.File("out"));
  }

  // The propagation counts of each example, cycle after cycle, from `cycles`' CSV.
  std::vector<std::vector<int>> Counts(const std::string& name) {
    std::istringstream csv(Run("cycles", name));
    std::string row;
    std::getline(csv, row);  // the header
    std::vector<std::vector<int>> counts;
    while (std::getline(csv, row)) {
      // Position and text first; the bundled themes' texts hold no comma.
      std::istringstream cells(row.substr(row.find(',', row.find(',') + 1) + 1));
      std::vector<int> example;
      for (std::string cell; std::getline(cells, cell, ',');) example.push_back(std::stoi(cell));
      counts.push_back(example);
    }
    return counts;
  }

  TempDir folder;
};

TEST_F(SampleThemes, EachLoadsLearnsAndDemonstratesAsItsDescriptionSays) {
  for (const Sample& sample : Samples) {
    SCOPED_TRACE(sample.name);
    EXPECT_EQ(Run("learn", sample.name), std::string("Apprentissage terminé.\n \n \n \n") + sample.learnt);
    const std::string shown = Run("demo", sample.name);
    EXPECT_TRUE(shown.starts_with(sample.first_box)) << shown;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 2 * sample.boxes);
  }
}

TEST_F(SampleThemes, Recipes_FirstRecipeIsDisturbedThenRecovers) {
  const std::vector<std::vector<int>> counts = Counts("RECETTES");
  ASSERT_EQ(counts.size(), 8u);
  const std::vector<int>& brioche = counts[0];
  ASSERT_EQ(brioche.size(), 6u);
  EXPECT_GT(brioche[1], brioche[0]) << "the other recipes disturb it";
  for (std::size_t cycle = 2; cycle < brioche.size(); ++cycle) EXPECT_LT(brioche[cycle], brioche[cycle - 1]);
}

TEST_F(SampleThemes, Menus_NoCycleChangesAnything) {
  const std::vector<std::vector<int>> counts = Counts("MENUS");
  ASSERT_EQ(counts.size(), 6u);
  for (const std::vector<int>& example : counts) {
    ASSERT_EQ(example.size(), 10u);
    // From cycle 2 on, each cycle undoes and relearns exactly what the one before did.
    for (std::size_t cycle = 2; cycle < example.size(); ++cycle) EXPECT_EQ(example[cycle], example[1]);
  }
}

}  // namespace
}  // namespace vemo::test
