// A template's items as elements of an HTML dialog, and the procedure driven from the
// page's events until it dismisses the dialog.
#include "platform/web/template_dialog.h"

#include <algorithm>
#include <string>

#include "platform/web/canvas_presentation_space.h"
#include "platform/web/page.h"
#include "platform/web/page_appearance.h"
#include "platform/web/page_pictures.h"
#include "platform/web/web_platform.h"

namespace vemo::web {
namespace {

// The running dialog, as its procedure sees it: its items are the page's elements.
class PageDialog final : public DialogWindow {
 public:
  // The zoom is copied when the dialog opens, so ZoomInForce gives the same value until it closes;
  // contrast is read afresh for each repaint.
  explicit PageDialog(int zoom) : zoom_(zoom) {}
  std::string ItemText(int id) const override { return TakeText(vemo_item_text(id)); }
  // A string_view need not end in a null character, so the text goes through a temporary string
  // that lives until the call returns.
  void SetItemText(int id, std::string_view text) override { vemo_set_item_text(id, std::string(text).c_str()); }
  void SetTitle(std::string_view title) override { vemo_set_dialog_title(std::string(title).c_str()); }
  bool IsChecked(int id) const override { return vemo_is_checked(id) != 0; }
  void SetChecked(int id, bool checked) override { vemo_set_checked(id, checked ? 1 : 0); }
  void InsertListItem(int id, std::string_view text) override {
    vemo_insert_list_item(id, std::string(text).c_str());
  }
  int ListSelection(int id) const override { return vemo_list_selection(id); }
  void SetReadOnly(int id, bool read_only) override { vemo_set_read_only(id, read_only ? 1 : 0); }
  // Only raises a flag: the elements stay in the page until vemo_dialog_end, so the procedure may
  // still read its items after this call.
  void Dismiss(int) override { dismissed_ = true; }
  int ZoomInForce() const override { return zoom_; }
  bool Dismissed() const { return dismissed_; }

 private:
  int zoom_;
  bool dismissed_ = false;
};

// Pixels to one dialog unit, kept fractional so that rounding happens once, in Pixels.
struct Units {
  double x;
  double y;
};

Units DialogUnits() {
  // Measured on the first call and reused by later ones.
  static const Units units = [] {
    Units measured{};
    vemo_dialog_units(&measured.x, &measured.y);
    return measured;
  }();
  return units;
}

// Adding a half before the cast, which cuts the fraction, rounds sizes from zero up to the nearest
// pixel: 50 units of 1.75 pixels make 87.5, hence 88.
int Pixels(int units, double per_unit) { return static_cast<int>(units * per_unit + 0.5); }

// Each dialog's canvas has its own id, the innermost dialog's being the deepest.
int depth = 0;

}  // namespace

PixelSize DialogPixels(const DialogTemplate& dialog, PixelSize least) {
  const Units units = DialogUnits();
  // Width and height are held to their least separately: 200 units of 1.75 make 350, which a least
  // width of 400 raises to 400 without touching the height.
  return {std::max(Pixels(dialog.cx, units.x), least.width), std::max(Pixels(dialog.cy, units.y), least.height)};
}

void RunTemplateDialog(WebPlatform& platform, const DialogTemplate& dialog, DialogProc& procedure) {
  const Units units = DialogUnits();
  const PixelSize size = DialogPixels(dialog, procedure.LeastClientSize());
  vemo_dialog_begin(std::string(dialog.title).c_str(), size.width, size.height);
  // Items keep the places their units give them, even when the least size has made the client
  // larger than the template.
  for (const DialogItem& item : dialog.items) {
    vemo_dialog_item(static_cast<int>(item.kind), item.id, std::string(item.text).c_str(), Pixels(item.x, units.x),
                     Pixels(item.y, units.y), Pixels(item.cx, units.x), Pixels(item.cy, units.y),
                     static_cast<int>(item.style));
  }
  vemo_dialog_canvas(size.width, size.height);
  // Raised before the name is built: an outermost dialog paints on vemo-dialog-canvas-1, and one
  // that its procedure opens on vemo-dialog-canvas-2.
  ++depth;
  const std::string canvas = "vemo-dialog-canvas-" + std::to_string(depth);
  vemo_dialog_show();
  PageDialog window(platform.CurrentAppearance().zoom_percent);
  procedure.Init(window);
  // A procedure that dismisses the dialog in Init is never painted. Otherwise each event, whatever
  // its kind, brings a new turn and so a fresh painting, which shows what Command changed.
  while (!window.Dismissed()) {
    const bool high_contrast = platform.CurrentAppearance().high_contrast;
    CanvasPresentationSpace ps = ZoomedCanvas(canvas, size.width, size.height, high_contrast);
    procedure.Paint(window, ps);
    if (const auto table = procedure.PaintedTable()) MirrorTable(canvas, *table);
    if (platform.Pump() == EventKind::DialogCommand) procedure.Command(window, EventField("id"));
  }
  // Gives the number back, so that the enclosing dialog's level is the deepest again.
  --depth;
  vemo_dialog_end();
}

}  // namespace vemo::web
