// The calls into the page's side (vemo_page.js): its elements, its drawing and the queue
// of the user's events. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vemo::web {

// What the page reports, as NextEvent returns it.
enum class EventKind {
  None = 0,       // nothing (PollEvent), or an event that asks nothing
  Command = 1,    // a menu item, an accelerator or a push button: EventField("id")
  MouseMove = 2,  // over the client, in its coordinates, y up: "x", "y" (-1 when it left)
  Answer = 3,     // a message box's button: "id", an MBID_ value
  DialogCommand = 4,  // a dialog's button, or 2 for Escape: "id"
  ViewCommand = 5,    // a button of the network view: "id"
  ViewTick = 6,       // a row's box of the network view: "row", "on"
  ViewClosed = 7,     // the network view was closed
  // The bar of a stepped run in the network view (view_steps.h):
  ViewPlayTick = 20,     // the play timer's tick
  ViewSpeed = 21,        // the speed chosen: "level"
  ViewPauseChoice = 22,  // the pause after each example chosen or not: "on"
  ViewRowChosen = 23,    // a neuron chosen in the table: "row", from 0
  ZoomKey = 24,          // the page's zoom keys: "step", 1 in, -1 out, 0 back to 100 %
};

// Waits, letting the page run, until the user does something; then returns what.
EventKind NextEvent();
// Lets the page run (paint, take the user's input) once, and comes back at once.
void Yield();
// The next of the user's events already waiting, or None.
EventKind PollEvent();
int EventField(const char* name);

// A text the page holds for the call that asked for it (see page.cpp).
std::string TakeText(int length);

}  // namespace vemo::web

extern "C" {
void vemo_add_pull_down(const char* title);
void vemo_add_menu_item(int id, const char* text);
void vemo_set_item_enabled(int id, int enabled);
void vemo_add_accelerator(int key, int command);
void vemo_set_title(const char* title);
void vemo_set_commands_closed(int closed);
void vemo_set_pointer_wait(int wait);
void vemo_add_push_button(int id, const char* label, const char* help, int left, int bottom, int right, int top);
// `where` names the element; `lines` are the texts, one a line.
void vemo_set_readable(const char* where, const char* lines);
int vemo_canvas_height();
void vemo_char_box(int* width, int* height);
// The pixels of a dialog unit, across and up.
void vemo_dialog_units(double* x, double* y);
// Drawing on the canvas `canvas` (an element id), in the canvas's own coordinates.
void vemo_fill_rect(const char* canvas, int x, int y, int width, int height, const char* colour);
void vemo_line(const char* canvas, int x0, int y0, int x1, int y1, const char* colour);
void vemo_text(const char* canvas, int x, int y, const char* text, const char* colour, int up);
void vemo_set_font(const char* canvas, int width);
void vemo_message_box(const char* text, const char* title, int buttons, int icon, int second);
void vemo_dialog_begin(const char* title, int width, int height);
void vemo_dialog_item(int kind, int id, const char* text, int left, int bottom, int width, int height, int style);
void vemo_dialog_canvas(int width, int height);
void vemo_dialog_show();
void vemo_dialog_end();
int vemo_item_text(int id);  // the length of the text TakeText then gives
void vemo_set_item_text(int id, const char* text);
void vemo_set_dialog_title(const char* title);
int vemo_is_checked(int id);
void vemo_set_checked(int id, int checked);
void vemo_insert_list_item(int id, const char* text);
int vemo_list_selection(int id);
void vemo_set_read_only(int id, int read_only);
int vemo_stored(const char* key);  // the length of the stored text TakeText gives, -1 for none
void vemo_store(const char* key, const char* text);
void vemo_show_help(const char* title, const char* html);
void vemo_close_help();
void vemo_persist();
// The network view: its window shown, then filled afresh by each update.
// `tick_column` holds the rows' boxes, -1 for none.
void vemo_view_begin(const char* summary, int diagram_width, int diagram_height, const char* note,
                     int tick_column);
void vemo_view_header(const char* text, int right);
void vemo_view_row(int tick);  // -1 for none, else whether its box is ticked
void vemo_view_cell(const char* text);
void vemo_view_button(int id, const char* label, int enabled);
void vemo_view_end();
void vemo_progress_show(const char* title, const char* stop_label);
void vemo_progress_update(const char* text, int value, int maximum);
void vemo_progress_hide();
// The folder the page brings the user's files into and offers them from.
void vemo_set_user_folder(const char* folder);
void vemo_end_page();
}
