// How the windows are drawn for the person reading them: their zoom and whether their
// colours are the high-contrast ones. Kept between runs by the platform.
#pragma once

#include <algorithm>
#include <array>

namespace vemo {

// The zoom steps, in percent of the windows' own size, that the zoom keys go through.
inline constexpr std::array<int, 7> ZoomSteps = {100, 125, 150, 175, 200, 250, 300};
inline constexpr int DefaultZoom = ZoomSteps.front();
inline constexpr int LargestZoom = ZoomSteps.back();

struct Appearance {
  int zoom_percent = DefaultZoom;  // DefaultZoom..LargestZoom
  bool high_contrast = false;
  friend bool operator==(const Appearance&, const Appearance&) = default;
};

// Any percentage kept within the zoom's range.
constexpr int BoundedZoom(int percent) { return std::clamp(percent, DefaultZoom, LargestZoom); }

// The first step above `percent` (which need not be a step), or the largest.
constexpr int ZoomedIn(int percent) {
  for (const int step : ZoomSteps) {
    if (step > percent) return step;
  }
  return LargestZoom;
}

// The last step below `percent`, or the smallest.
constexpr int ZoomedOut(int percent) {
  for (auto step = ZoomSteps.rbegin(); step != ZoomSteps.rend(); ++step) {
    if (*step < percent) return *step;
  }
  return DefaultZoom;
}

}  // namespace vemo
