// The calls into vemo_pictures.js that make a picture and mirror a painted table.
#include "platform/web/page_pictures.h"

#include <emscripten.h>

#include "platform/web/canvas_presentation_space.h"

namespace vemo::web {
namespace {

// Draws into one canvas element of the page and reads it back as PNG bytes, and hands a table over
// to the page cell by cell. Both are sequences of calls into VemoPictures: a begin, the contents,
// then an end. No call carries a handle, so a sequence has to finish before another of its kind
// starts.
constexpr const char* PictureCanvas = "vemo-picture";

// clang-format off
EM_JS(void, vemo_picture_begin, (int width, int height), { VemoPictures.begin(width, height); });
// The PNG's length in bytes, which vemo_picture_take then copies; 0 for none.
EM_JS(int, vemo_picture_end, (), { return VemoPictures.end(); });
EM_JS(void, vemo_picture_take, (char* out), { VemoPictures.take(out); });
EM_JS(void, vemo_table_begin, (const char* canvas, const char* caption), {
  VemoPictures.tableBegin(UTF8ToString(canvas), UTF8ToString(caption));
});
EM_JS(void, vemo_table_header, (const char* text), { VemoPictures.tableHeader(UTF8ToString(text)); });
EM_JS(void, vemo_table_row, (const char* header), { VemoPictures.tableRow(UTF8ToString(header)); });
EM_JS(void, vemo_table_cell, (const char* text), { VemoPictures.tableCell(UTF8ToString(text)); });
EM_JS(void, vemo_table_end, (), { VemoPictures.tableEnd(); });
// clang-format on

}  // namespace

// On false `png` is left as it was. The inner block ends the presentation space's life before
// vemo_picture_end reads the canvas.
bool RenderPagePng(int width, int height, const std::function<void(PresentationSpace&)>& paint, std::string& png) {
  if (width <= 0 || height <= 0) return false;
  vemo_picture_begin(width, height);
  {
    CanvasPresentationSpace ps(PictureCanvas, width, height);
    paint(ps);
  }
  const int length = vemo_picture_end();
  if (length <= 0) return false;
  // vemo_picture_take gets a bare pointer and no size, so the string must already have the length
  // vemo_picture_end gave.
  png.resize(static_cast<std::size_t>(length));
  vemo_picture_take(png.data());
  return true;
}

// Cells carry no position; the order of calls gives it. With 2 columns and 3 rows, two headers go
// first, then three times a row header and its two cells.
void MirrorTable(const std::string& canvas, const ReadableTable& table) {
  vemo_table_begin(canvas.c_str(), table.Caption().c_str());
  const int columns = table.Columns();
  for (int column = 0; column < columns; ++column) vemo_table_header(table.ColumnHeader(column).c_str());
  for (int row = 0; row < table.Rows(); ++row) {
    vemo_table_row(table.RowHeader(row).c_str());
    for (int column = 0; column < columns; ++column) vemo_table_cell(table.Cell(row, column).c_str());
  }
  vemo_table_end();
}

}  // namespace vemo::web
