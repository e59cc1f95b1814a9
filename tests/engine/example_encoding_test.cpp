// Decoding examples from the token tables.
#include <gtest/gtest.h>

#include "engine/example_encoding.h"
#include "engine/network_resets.h"
#include "platform/utf8.h"
#include "engine_fixture.h"

namespace vemo::test {
namespace {

// Feeds short token lists through the example decoder and checks what lands in the network. Each
// test writes a theme, selects its lists table and then decodes one chunk per call, so the table's
// read position carries over from call to call and the order of calls decides which example is
// seen. A decoded chunk shows up as inputs and targets switched on by symbol position, as the text
// of its tokens, and as the token that ended it.
class DecodeExampleTest : public EngineFixture {
 protected:
  void SetUp() override { WriteTheme({"P", "Q", "R"}, lists, {}); }
  // Size 4 is the three symbols, at neurons 1 to 3 in table order, plus the FIN neuron after them.
  void DecodeNext() { NextExample(net, theme, 4); }
  std::vector<std::string> lists = {"R", "P", "*", "Q", "Q", "p", "*", "*", "Q"};
};

TEST_F(DecodeExampleTest, Example_SwitchesOnItsSymbolsAndKeepsItsText) {
  theme.SelectTable(ListsTable);
  DecodeNext();
  EXPECT_EQ(net.Inputs[1], 1.0f);
  EXPECT_EQ(net.Inputs[2], 0.0f);
  EXPECT_EQ(net.Inputs[3], 1.0f);
  EXPECT_EQ(net.Inputs[4], 0.0f);
  EXPECT_EQ(net.Targets[1], 1.0f);
  // Off is 0 for an input but -1 for a target, so the two arrays can't be compared with one off
  // value.
  EXPECT_EQ(net.Targets[2], -1.0f);
  EXPECT_EQ(net.Targets[4], -1.0f);
  EXPECT_EQ(net.ExampleText, " R P");
  EXPECT_EQ(net.CurrentToken, "*");
}

TEST_F(DecodeExampleTest, RepeatedAndUnknownTokens_CountOnceAndStayInTheText) {
  theme.SelectTable(ListsTable);
  DecodeNext();
  DecodeNext();
  EXPECT_EQ(net.ExampleText, " Q Q p");
  EXPECT_EQ(net.Inputs[1], 0.0f);  // "p" is not "P"
  EXPECT_EQ(net.Inputs[2], 1.0f);
  DecodeNext();  // an empty example
  EXPECT_EQ(net.ExampleText, "");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(net.Inputs[k], 0.0f);
}

TEST_F(DecodeExampleTest, LastChunkWithoutStar_EndsOnFinWithTheFinNeuronOn) {
  theme.SelectTable(ListsTable);
  // The first three calls use up the three chunks closed by a star; the fourth reads the final Q
  // and runs into FIN.
  for (int k = 0; k < 4; ++k) DecodeNext();
  EXPECT_EQ(net.CurrentToken, "FIN");
  EXPECT_EQ(net.ExampleText, " Q FIN");
  EXPECT_EQ(net.Inputs[2], 1.0f);
  EXPECT_EQ(net.Inputs[4], 1.0f);
  EXPECT_EQ(net.Targets[4], 1.0f);
}

TEST_F(DecodeExampleTest, NextExample_ClearsWhatTheLastExampleLeftAndStopsAtTheTableEnd) {
  theme.SelectTable(ListsTable);
  std::vector<std::string> texts;
  while (NextExample(net, theme, 4)) {
    texts.emplace_back(net.ExampleText.View());
    // What a propagation and the example leave behind, for the next call to clear.
    net.Outputs[1] = ActiveValue;
    net.Inputs[3] = ActiveValue;
    net.Targets[3] = ActiveValue;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{" R P", " Q Q p", ""}));
  // The chunk closed by the table's end is decoded but is no example.
  EXPECT_EQ(net.CurrentToken, "FIN");
  // The call that returned false still cleared the marks set in the loop, then decoded Q into
  // input 2.
  EXPECT_EQ(net.Outputs[1], OffValue);
  EXPECT_EQ(net.Inputs[3], InactiveValue);
  EXPECT_EQ(net.Targets[3], OffValue);
  EXPECT_EQ(net.Inputs[2], ActiveValue);
}

TEST_F(EngineFixture, DecodeExample_TooLongForItsBuffer_KeepsWholeTokensAndMarksTheCut) {
  const std::string name(24, 'x');
  std::vector<std::string> lists(400, name);  // 400 × 25 characters
  lists.push_back("*");
  WriteTheme({name}, lists, {});
  theme.SelectTable(ListsTable);
  DecodeExample(net, theme);
  const std::string_view text = net.ExampleText.View();
  EXPECT_LE(Utf8CharacterCount(text), EngineTextCharacters);
  ASSERT_GE(text.size(), 4u);
  EXPECT_EQ(text.substr(text.size() - 4), " ...");
  // A token takes 25 characters, its leading space and 24 letters, so any other remainder would
  // mean a name cut in the middle.
  EXPECT_EQ((text.size() - 4) % 25, 0u);  // whole tokens only
  // Reading goes on to the separator after the text is full; otherwise the next call would start
  // inside this example.
  EXPECT_EQ(net.CurrentToken, "*");
  EXPECT_EQ(net.Inputs[1], 1.0f);
}

TEST_F(EngineFixture, DecodeExample_SymbolListedTwice_SwitchesOnTheFirstOnly) {
  WriteTheme({"A", "B", "A"}, {"A", "*"}, {});
  theme.SelectTable(ListsTable);
  DecodeExample(net, theme);
  EXPECT_EQ(net.Inputs[1], 1.0f);
  EXPECT_EQ(net.Inputs[3], 0.0f);
}

TEST_F(EngineFixture, DecodeExample_AccentsCount) {
  WriteTheme({"fenêtre", "fenetre"}, {"fenêtre", "*"}, {});
  theme.SelectTable(ListsTable);
  DecodeExample(net, theme);
  EXPECT_EQ(net.Inputs[1], 1.0f);
  EXPECT_EQ(net.Inputs[2], 0.0f);
  EXPECT_EQ(net.ExampleText, " fenêtre");
}

}  // namespace
}  // namespace vemo::test
