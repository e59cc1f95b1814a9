// The help commands: one live instance, the error boxes, and no display after a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "dialogs/help/help.h"
#include "support/fake_platform.h"

namespace vemo {
namespace {

using test::FakePlatform;

// What command 271 does.
void HelpCommand(FakePlatform& platform, HelpState& help) {
  // The order matters: OpenHelp makes the instance and sets HelpReady, and ShowHelpContents asks
  // for the contents only when that succeeded.
  OpenHelp(platform, help);
  ShowHelpContents(platform, help);
}

TEST(Help, TwoCommandsShowTheContentsTwiceReleasingTheFirstInstance) {
  FakePlatform platform;
  HelpState help;
  HelpCommand(platform, help);
  HelpCommand(platform, help);
  // The log fixes the order: instance 1 is destroyed before instance 2 is created, so two never
  // live together. Each instance is associated before its contents are asked for.
  EXPECT_EQ(platform.help_calls,
            (std::vector<std::string>{"create vemo22.hlp|Vemo v2.2s pour OS/2", "associate 1",
                                      "contents 1", "destroy 1",
                                      "create vemo22.hlp|Vemo v2.2s pour OS/2", "associate 2",
                                      "contents 2"}));
  EXPECT_EQ(help.HelpInstance, 2);
  EXPECT_EQ(help.HelpReady, 1);
  EXPECT_TRUE(platform.message_boxes.empty());
  CloseHelp(platform, help);
  EXPECT_EQ(platform.help_calls.back(), "destroy 2");
  // Closing sets the handle back to 0, the value that stands for no instance.
  EXPECT_EQ(help.HelpInstance, 0);
}

// The three results are what the fake platform answers at each stage; `message` and `ready_after`
// are what must follow from them.
struct FailureCase {
  const char* name;
  int instance_result;
  bool association_result;
  int contents_result;
  const char* message;
  int ready_after;
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class HelpFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(HelpFailure, ShowsOneErrorBox) {
  const FailureCase& c = GetParam();
  FakePlatform platform;
  platform.help_instance_result = c.instance_result;
  platform.help_association_result = c.association_result;
  platform.help_contents_result = c.contents_result;
  HelpState help;
  HelpCommand(platform, help);
  // A single box even though HelpCommand makes two calls: after OpenHelp has reported its failure,
  // ShowHelpContents must not add another.
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(platform.message_boxes[0].text, c.message);
  EXPECT_EQ(platform.message_boxes[0].title, "aide sur Vemo");
  EXPECT_EQ(platform.message_boxes[0].window_id, 1000);
  EXPECT_EQ(platform.message_boxes[0].style, 0x4040u);
  EXPECT_EQ(help.HelpReady, c.ready_after);
  // Looks for a logged call that begins with "contents"; the instance number after it does not
  // matter here.
  const bool contents_asked = std::find_if(platform.help_calls.begin(), platform.help_calls.end(),
                                           [](const std::string& call) {
                                             return call.rfind("contents", 0) == 0;
                                           }) != platform.help_calls.end();
  EXPECT_EQ(contents_asked, c.ready_after == 1);
}

// An instance result of 0 and a refused association both fail in OpenHelp: same message, HelpReady
// 0, no contents asked. In the third row opening succeeds and showing returns 7, so HelpReady
// stays 1 and the other message appears.
INSTANTIATE_TEST_SUITE_P(
    Failures, HelpFailure,
    ::testing::Values(
        FailureCase{"LibraryNotLoaded", 0, true, 0, "erreur de chargement des fichiers d'aide", 0},
        FailureCase{"AssociationRefused", 1, false, 0, "erreur de chargement des fichiers d'aide", 0},
        FailureCase{"ContentsNotShown", 1, true, 7, "erreur d'affichage de l'aide", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused association leaves HelpReady at 0 but keeps the instance's handle, and the next
// command needs it to free the instance.
TEST(Help, RefusedAssociationReleasesItsInstanceAtTheNextCommand) {
  FakePlatform platform;
  platform.help_association_result = false;
  HelpState help;
  HelpCommand(platform, help);
  platform.help_association_result = true;
  HelpCommand(platform, help);
  // Calls 0 and 1 are the create and the refused associate. With no contents call after them, the
  // release is call 2.
  EXPECT_EQ(platform.help_calls[2], "destroy 1");
  EXPECT_EQ(platform.help_calls.back(), "contents 2");
}

// The help window shows resources/help/vemo22.hlp as it is: it must stand alone.
TEST(HelpDocument, EveryLinkLeadsToAnAnchorAndNothingIsFetched) {
  std::ifstream in(std::string(VEMO_SOURCE_DIR) + "/resources/help/" + std::string(HelpLibrary));
  ASSERT_TRUE(in) << "the help document is missing";
  const std::string html{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::set<std::string> anchors;
  // Matches only anchors whose `name` comes right after `<a ` in double quotes; one written
  // otherwise would be reported as missing.
  const std::regex name_attr("<a name=\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), name_attr); it != std::sregex_iterator(); ++it)
    anchors.insert((*it)[1]);
  const std::regex href_attr("href=\"([^\"]*)\"");
  int links = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), href_attr); it != std::sregex_iterator(); ++it) {
    const std::string target = (*it)[1];
    // Must stop the test on an empty target, since the next line reads its first character.
    ASSERT_FALSE(target.empty());
    EXPECT_EQ(target[0], '#') << target << " leaves the document";
    EXPECT_TRUE(anchors.count(target.substr(1))) << target << " has no anchor";
    ++links;
  }
  // Without a minimum, a document in which the pattern matched nothing would pass.
  EXPECT_GT(links, 10);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("src="), std::string::npos);
  EXPECT_NE(html.find("charset=utf-8"), std::string::npos);
}

// Statements the help once got wrong, against what the program does.
TEST(HelpDocument, SaysWhatTheProgramDoes) {
  std::ifstream in(std::string(VEMO_SOURCE_DIR) + "/resources/help/" + std::string(HelpLibrary));
  const std::string html{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  struct Statement {
    const char* wrong;
    const char* right;
  };
  // The `\n` in these texts stand for line ends in the document, so rewrapping a paragraph there
  // can make a `right` text go missing. An unreadable document gives an empty string and fails on
  // `right` as well.
  for (const Statement& s : {
           Statement{"1 pour les\nsymboles de l'exemple, 0 pour les autres", "-1 pour les autres"},
           Statement{"le nombre d'exemples traités", "n'est pas un compte"},
           Statement{"Les poids\nsont recalculés", "Les poids appris sont gardés"},
           Statement{"Il n'est pas nommé à l'écran", "la\ntroisième ligne nomme chacun"},
       }) {
    EXPECT_EQ(html.find(s.wrong), std::string::npos) << s.wrong;
    EXPECT_NE(html.find(s.right), std::string::npos) << s.right;
  }
}

}  // namespace
}  // namespace vemo
