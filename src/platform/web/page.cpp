// The calls into the page's side, each a line of JavaScript over VemoPage.
#include "platform/web/page.h"

#include <emscripten.h>

#include <vector>

namespace vemo::web {

// The C++ call stack is suspended until the page's promise resolves, which leaves the browser free
// to run its handlers meanwhile.
EM_ASYNC_JS(int, vemo_next_event, (), { return await VemoPage.nextEvent(); });

// The page's number is cast unchecked, so the numbers on the JavaScript side must equal the values
// of EventKind.
EventKind NextEvent() { return static_cast<EventKind>(vemo_next_event()); }

// Also suspends, but for no result: it lets the browser paint and take input in the middle of long
// work.
EM_ASYNC_JS(void, vemo_yield, (), { await VemoPage.yieldToPage(); });

void Yield() { vemo_yield(); }

// Unlike vemo_next_event this never suspends. The page's handlers cannot run during the call or
// between two of them without a suspension, so a loop that waits for new input needs Yield as
// well.
EM_JS(int, vemo_poll_event, (), { return VemoPage.pollEvent(); });

EventKind PollEvent() { return static_cast<EventKind>(vemo_poll_event()); }

EM_JS(int, vemo_event_field, (const char* name), { return VemoPage.field(UTF8ToString(name)); });

int EventField(const char* name) { return vemo_event_field(name); }

// Here out is an address in the program's memory, and size counts the whole buffer, the closing
// zero included.
EM_JS(void, vemo_take_pending, (char* out, int size), { VemoPage.takePending(out, size); });

// The buffer has one byte more than the text for the closing zero: a length of 5 asks for 6 bytes
// and returns 5. A length of 0 or less gives an empty string without calling the page, so the -1
// of vemo_stored must be told from an empty text before coming here.
std::string TakeText(int length) {
  if (length <= 0) return {};
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  vemo_take_pending(text.data(), length + 1);
  return std::string(text.data(), static_cast<std::size_t>(length));
}

}  // namespace vemo::web

// clang-format off
EM_JS(void, vemo_add_pull_down, (const char* title), { VemoPage.addPullDown(UTF8ToString(title)); });
EM_JS(void, vemo_add_menu_item, (int id, const char* text), { VemoPage.addMenuItem(id, UTF8ToString(text)); });
EM_JS(void, vemo_set_item_enabled, (int id, int enabled), { VemoPage.setItemEnabled(id, enabled !== 0); });
EM_JS(void, vemo_add_accelerator, (int key, int command), { VemoPage.addAccelerator(key, command); });
EM_JS(void, vemo_set_title, (const char* title), { VemoPage.setTitle(UTF8ToString(title)); });
EM_JS(void, vemo_set_commands_closed, (int closed), { VemoPage.setCommandsClosed(closed !== 0); });
// An empty string removes the inline cursor, so that the page's own style applies again.
EM_JS(void, vemo_set_pointer_wait, (int wait), { document.body.style.cursor = wait ? "wait" : ""; });
EM_JS(void, vemo_add_push_button, (int id, const char* label, const char* help, int left, int bottom, int right, int top), {
  VemoPage.addPushButton(id, UTF8ToString(label), UTF8ToString(help), left, bottom, right, top);
});
// Splitting an empty string in JavaScript gives one empty line, not none, hence the separate case;
// "a\nb" gives two lines.
EM_JS(void, vemo_set_readable, (const char* where, const char* lines), {
  const text = UTF8ToString(lines);
  VemoPage.setReadable(UTF8ToString(where), text.length === 0 ? [] : text.split("\n"));
});
EM_JS(int, vemo_canvas_height, (), { return VemoPage.canvasHeight(); });
// HEAP32 is indexed in 4-byte units, so the address is shifted by 2: address 1024 is element 256.
// Both pointers must be valid and aligned.
EM_JS(void, vemo_char_box, (int* width, int* height), {
  const box = VemoPage.charBox();
  HEAP32[width >> 2] = box.width;
  HEAP32[height >> 2] = box.height;
});
// Doubles take 8 bytes, hence the shift by 3: address 1024 is element 128.
EM_JS(void, vemo_dialog_units, (double* x, double* y), {
  const units = VemoPage.dialogUnits();
  HEAPF64[x >> 3] = units.x;
  HEAPF64[y >> 3] = units.y;
});
EM_JS(void, vemo_fill_rect, (const char* canvas, int x, int y, int width, int height, const char* colour), {
  const ctx = VemoPage.context(UTF8ToString(canvas));
  ctx.fillStyle = UTF8ToString(colour);
  ctx.fillRect(x, y, width, height);
});
// A stroke is centred on its path, so the half pixel puts a line of width 1 on one row of pixels:
// y 10 becomes 10.5 and covers 10 to 11. Without beginPath, the lines drawn earlier would be
// stroked again in the new colour.
EM_JS(void, vemo_line, (const char* canvas, int x0, int y0, int x1, int y1, const char* colour), {
  const ctx = VemoPage.context(UTF8ToString(canvas));
  ctx.strokeStyle = UTF8ToString(colour);
  ctx.lineWidth = 1;
  ctx.beginPath();
  ctx.moveTo(x0 + 0.5, y0 + 0.5);
  ctx.lineTo(x1 + 0.5, y1 + 0.5);
  ctx.stroke();
});
// For upward text the origin moves to the text's start and turns a quarter counterclockwise, so
// the text is drawn at 0, 0. The save and restore keep that turn from affecting later drawing.
EM_JS(void, vemo_text, (const char* canvas, int x, int y, const char* text, const char* colour, int up), {
  const ctx = VemoPage.context(UTF8ToString(canvas));
  ctx.fillStyle = UTF8ToString(colour);
  ctx.textBaseline = "alphabetic";
  if (!up) {
    ctx.fillText(UTF8ToString(text), x, y);
    return;
  }
  ctx.save();
  ctx.translate(x, y);
  ctx.rotate(-Math.PI / 2);
  ctx.fillText(UTF8ToString(text), 0, 0);
  ctx.restore();
});
EM_JS(void, vemo_set_font, (const char* canvas, int width), { VemoPage.setFont(UTF8ToString(canvas), width); });
// This neither waits nor returns an answer, so the user's choice has to reach the program by
// another way.
EM_JS(void, vemo_message_box, (const char* text, const char* title, int buttons, int icon, int second), {
  VemoPage.messageBox(UTF8ToString(text), UTF8ToString(title), buttons, icon, second !== 0);
});
EM_JS(void, vemo_dialog_begin, (const char* title, int width, int height), {
  VemoPage.dialogBegin(UTF8ToString(title), width, height);
});
EM_JS(void, vemo_dialog_item, (int kind, int id, const char* text, int left, int bottom, int width, int height, int style), {
  VemoPage.dialogItem(kind, id, UTF8ToString(text), left, bottom, width, height, style);
});
EM_JS(void, vemo_dialog_canvas, (int width, int height), { VemoPage.dialogCanvas(width, height); });
EM_JS(void, vemo_dialog_show, (), { VemoPage.dialogShow(); });
EM_JS(void, vemo_dialog_end, (), { VemoPage.dialogEnd(); });
// Only a number comes back; the text itself waits on the page's side for vemo_take_pending. That
// call names no item, so fetch the text before another call sets a pending one.
EM_JS(int, vemo_item_text, (int id), { return VemoPage.setPending(VemoPage.itemText(id)); });
EM_JS(void, vemo_set_item_text, (int id, const char* text), { VemoPage.setItemText(id, UTF8ToString(text)); });
// Picks the last dialog among its siblings, so with several open the latest added gets the title.
// One with a heading must exist, since the result of the query is used without a test.
EM_JS(void, vemo_set_dialog_title, (const char* title), {
  document.querySelector("dialog.vemo-dialog:last-of-type h2").textContent = UTF8ToString(title);
});
// An id without an element reads as unchecked.
EM_JS(int, vemo_is_checked, (int id), {
  const box = VemoPage.valueElement(id);
  return box && box.checked ? 1 : 0;
});
EM_JS(void, vemo_set_checked, (int id, int checked), {
  const box = VemoPage.valueElement(id);
  if (box) box.checked = checked !== 0;
});
// Set as textContent, so markup characters in the text appear as they are.
EM_JS(void, vemo_insert_list_item, (int id, const char* text), {
  const list = VemoPage.valueElement(id);
  if (list) list.append(Object.assign(document.createElement("option"), { textContent: UTF8ToString(text) }));
});
// Counted from 0; -1 means that nothing is selected or that there is no such list.
EM_JS(int, vemo_list_selection, (int id), {
  const list = VemoPage.valueElement(id);
  return list ? list.selectedIndex : -1;
});
EM_JS(void, vemo_set_read_only, (int id, int read_only), {
  const entry = VemoPage.valueElement(id);
  if (entry) entry.readOnly = read_only !== 0;
});
// A missing key gives -1, which keeps it apart from a key stored with an empty text.
EM_JS(int, vemo_stored, (const char* key), {
  const text = localStorage.getItem(UTF8ToString(key));
  return text === null ? -1 : VemoPage.setPending(text);
});
EM_JS(void, vemo_store, (const char* key, const char* text), {
  localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
});
EM_JS(void, vemo_show_help, (const char* title, const char* html), {
  VemoPage.showHelp(UTF8ToString(title), UTF8ToString(html));
});
EM_JS(void, vemo_close_help, (), { VemoPage.closeHelp(); });
EM_JS(void, vemo_persist, (), { VemoPage.persist(); });
EM_JS(void, vemo_view_begin, (const char* summary, int diagram_width, int diagram_height, const char* note, int tick_column), {
  VemoPage.viewBegin(UTF8ToString(summary), diagram_width, diagram_height, UTF8ToString(note), tick_column);
});
EM_JS(void, vemo_view_header, (const char* text, int right), { VemoPage.viewHeader(UTF8ToString(text), right !== 0); });
EM_JS(void, vemo_view_row, (int tick), { VemoPage.viewRow(tick); });
// A cell carries no row or column number, so its place depends on the order of the calls.
EM_JS(void, vemo_view_cell, (const char* text), { VemoPage.viewCell(UTF8ToString(text)); });
EM_JS(void, vemo_view_button, (int id, const char* label, int enabled), {
  VemoPage.viewButton(id, UTF8ToString(label), enabled !== 0);
});
EM_JS(void, vemo_view_end, (), { VemoPage.viewEnd(); });
EM_JS(void, vemo_progress_show, (const char* title, const char* stop_label), {
  VemoPage.progressShow(UTF8ToString(title), UTF8ToString(stop_label));
});
EM_JS(void, vemo_progress_update, (const char* text, int value, int maximum), {
  VemoPage.progressUpdate(UTF8ToString(text), value, maximum);
});
EM_JS(void, vemo_progress_hide, (), { VemoPage.progressHide(); });
EM_JS(void, vemo_set_user_folder, (const char* folder), { VemoPage.setUserFolder(UTF8ToString(folder)); });
// The element must be in the page: it is used untested, and before the commands are closed.
EM_JS(void, vemo_end_page, (), {
  document.getElementById("vemo-ended").hidden = false;
  VemoPage.setCommandsClosed(true);
});
// clang-format on
