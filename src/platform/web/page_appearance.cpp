// The appearance kept as "zoom contrast" in the browser's storage, and given to the page
// (vemo_appearance.js).
#include "platform/web/page_appearance.h"

#include <emscripten.h>

#include <sstream>
#include <string>
#include <utility>

// clang-format off
EM_JS(void, vemo_apply_appearance, (int zoom_percent, int high_contrast), {
  VemoAppearance.apply(zoom_percent, high_contrast !== 0);
});
EM_JS(void, vemo_fit_canvas, (const char* canvas, int width, int height), {
  VemoAppearance.fit(UTF8ToString(canvas), width, height);
});
// clang-format on

namespace vemo::web {
namespace {

constexpr const char* AppearanceKey = "vemo.apparence";

}  // namespace

Appearance StoredAppearance() {
  const int length = vemo_stored(AppearanceKey);
  Appearance appearance;
  if (length < 0) return appearance;
  std::istringstream text(TakeText(length));
  int zoom = DefaultZoom;
  int contrast = 0;
  // A value the page cannot read leaves the windows as they are made.
  if (!(text >> zoom >> contrast)) return appearance;
  return {BoundedZoom(zoom), contrast != 0};
}

void ApplyAppearance(const Appearance& appearance) {
  const std::string kept = std::to_string(appearance.zoom_percent) + " " + (appearance.high_contrast ? "1" : "0");
  vemo_store(AppearanceKey, kept.c_str());
  vemo_apply_appearance(appearance.zoom_percent, appearance.high_contrast ? 1 : 0);
}

std::optional<Appearance> ZoomKeyAppearance(EventKind kind, const Appearance& current) {
  if (kind != EventKind::ZoomKey) return std::nullopt;
  const int step = EventField("step");
  const int zoom = step > 0 ? ZoomedIn(current.zoom_percent) : step < 0 ? ZoomedOut(current.zoom_percent) : DefaultZoom;
  return Appearance{zoom, current.high_contrast};
}

CanvasPresentationSpace ZoomedCanvas(std::string canvas, std::int32_t width, std::int32_t height, bool high_contrast) {
  vemo_fit_canvas(canvas.c_str(), width, height);
  return CanvasPresentationSpace(std::move(canvas), width, height, high_contrast);
}

}  // namespace vemo::web
