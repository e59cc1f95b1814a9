// The fake platform's scripted answers and its record.
#include "support/fake_platform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vemo::test {

// Plays the user and the screen for code under test. Message boxes, dialogs and file choosers are
// recorded first and then answered from queues that the test filled. RunDialog builds a dialog
// from its template, lets the procedure initialize it, then runs the script's actions, whose
// presses go back to the procedure as commands until the dialog is dismissed. Pictures and
// documents are turned into short texts that a test can compare. The template and the procedure
// are held by reference and must outlive the dialog.
FakeDialog::FakeDialog(const DialogTemplate& dialog, DialogProc& procedure)
    : template_(dialog), procedure_(procedure), title_(dialog.title) {
  for (const DialogItem& item : dialog.items) {
    items_[item.id].kind = item.kind;
    items_[item.id].text = std::string(item.text);
  }
}

void FakeDialog::Press(int id) {
  // Called only for its check. A missing or wrong item fails the test without stopping it, so the
  // command is still sent.
  Find(id, {ItemClass::PushButton});
  if (!dismissed_) procedure_.Command(*this, id);
}

void FakeDialog::Escape() {
  if (!dismissed_) procedure_.Command(*this, DID_CANCEL);
}

bool FakeDialog::PaintInto(RecordingPresentationSpace& ps) { return procedure_.Paint(*this, ps); }

FakeDialog::Item& FakeDialog::Find(int id, std::initializer_list<ItemClass> kinds) const {
  const auto it = items_.find(id);
  if (it == items_.end()) {
    ADD_FAILURE() << "dialog " << template_.id << " has no item " << id;
  } else if (kinds.size() != 0 && std::find(kinds.begin(), kinds.end(), it->second.kind) == kinds.end()) {
    ADD_FAILURE() << "item " << id << " of dialog " << template_.id << " is of another kind";
  } else {
    return it->second;
  }
  // Reset on each miss, so that text or a selection stored for one unknown item does not show up
  // in the next.
  scratch_ = Item();
  return scratch_;
}

int FakePlatform::MessageBox(std::string_view text, std::string_view title, int window_id,
                             std::uint32_t style) {
  message_boxes.push_back({std::string(text), std::string(title), window_id, style});
  // Runs before the answer queue is looked at, so the callback can inspect the box and still queue
  // its answer.
  if (while_message_box_shown) while_message_box_shown(message_boxes.back());
  if (message_box_answers.empty()) return default_message_box_answer;
  const int answer = message_box_answers.front();
  message_box_answers.pop_front();
  return answer;
}

void FakePlatform::RunDialog(const DialogTemplate& dialog, DialogProc& procedure) {
  dialogs_run.push_back(dialog.id);
  if (dialog_scripts.empty()) {
    ADD_FAILURE() << "dialog " << dialog.id << " opened with no script";
    return;
  }
  // Taken off the queue before it runs, so that a dialog opened from within these actions gets the
  // next script, not this one again.
  DialogScript script = std::move(dialog_scripts.front());
  dialog_scripts.pop_front();
  // A mismatch is reported but the script still plays against the dialog that opened.
  EXPECT_EQ(script.expected_id, dialog.id) << "a different dialog opened";
  FakeDialog running(dialog, procedure);
  procedure.Init(running);
  if (script.actions) script.actions(running);
  EXPECT_TRUE(running.dismissed()) << "dialog " << dialog.id << " still open after its script";
}

std::optional<std::string> FakePlatform::ChooseFile(std::string_view title, std::string_view) {
  file_dialog_titles.emplace_back(title);
  if (file_choices.empty()) {
    ADD_FAILURE() << "file dialog opened with no script";
    return std::nullopt;
  }
  // A scripted nullopt is a valid answer, no file chosen, and does not fail the test as an empty
  // queue does.
  std::optional<std::string> choice = file_choices.front();
  file_choices.pop_front();
  return choice;
}

std::optional<std::string> FakePlatform::ChooseSaveFile(std::string_view title, std::string_view suggested,
                                                        std::string_view filters, int& filter) {
  save_dialogs.push_back(std::string(title) + "|" + std::string(suggested) + "|" + std::string(filters));
  // With no filter queued, the caller's value stays untouched.
  if (!save_filters.empty()) {
    filter = save_filters.front();
    save_filters.pop_front();
  }
  if (save_choices.empty()) {
    ADD_FAILURE() << "save-file dialog opened with no script";
    return std::nullopt;
  }
  std::optional<std::string> choice = save_choices.front();
  save_choices.pop_front();
  return choice;
}

bool FakePlatform::RenderPng(int width, int height, const std::function<void(PresentationSpace&)>& paint,
                             std::string& png) {
  if (!pictures_available) return false;
  // The picture stays in the record after painting, so the test can examine what was drawn.
  pictures.emplace_back(Rect{0, 0, width, height});
  paint(pictures.back());
  png = "PNG " + std::to_string(width) + " x " + std::to_string(height);
  return true;
}

bool FakePlatform::RenderPdf(const PrintedDocument& document, std::string& pdf) {
  if (!pictures_available) return false;
  std::string text = document.title + "\n";
  for (const PrintedPage& page : document.pages) {
    for (const PrintedBlock& block : page.blocks) {
      if (!block.text.empty()) text += block.text + "\n";
      for (const std::string& header : block.headers) text += header + "|";
      for (const auto& row : block.rows) {
        // The line feed comes before each row and ends the headers or the row above; the one after
        // the loop ends the last row. Headers A and B with a row 1, 2 give "A|B|", then "1|2|",
        // each on its own line.
        text += "\n";
        for (const std::string& cell : row) text += cell + "|";
      }
      if (!block.headers.empty()) text += "\n";
      if (block.paint) {
        pictures.emplace_back(Rect{0, 0, block.width, block.height});
        block.paint(pictures.back());
      }
    }
    text += "--- page\n";
  }
  documents.push_back(text);
  pdf = "PDF\n" + text;
  return true;
}

int FakePlatform::CreateHelpInstance(std::string_view library, std::string_view window_title) {
  help_calls.push_back("create " + std::string(library) + "|" + std::string(window_title));
  // Instances are numbered from 1, since 0 means failure; a failed creation uses up no number.
  return help_instance_result == 0 ? 0 : next_help_instance_++;
}

bool FakePlatform::AssociateHelpInstance(int instance) {
  help_calls.push_back("associate " + std::to_string(instance));
  return help_association_result;
}

int FakePlatform::ShowHelpContents(int instance) {
  help_calls.push_back("contents " + std::to_string(instance));
  return help_contents_result;
}

void FakePlatform::DestroyHelpInstance(int instance) {
  // The four help functions append to one list, so a test can check their order as well as their
  // arguments.
  help_calls.push_back("destroy " + std::to_string(instance));
}

}  // namespace vemo::test
