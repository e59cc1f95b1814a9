// A widget's pixels seen as the program's coordinates at a zoom: each of the program's
// pixels covers `factor` x `factor` of the widget's, and the bottom rows of both meet.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/geometry.h"

class QPainter;

namespace vemo::qt {

class ZoomedSurface {
 public:
  ZoomedSurface(QSize device, double factor) : device_(device), factor_(factor) {}

  // The program's width and height: the widget's, divided by the factor, rounded up.
  int Width() const;
  int Height() const;
  // The widget's rectangle covering a rectangle of the program's, and back (rounded out).
  QRect ToDevice(const Rect& area) const;
  Rect FromDevice(const QRect& area) const;
  // The program's pixel under the widget's pixel `at`.
  Point At(QPoint at) const;
  // Sets `painter` to draw the program's pixels (y still down, as a presentation space
  // over a painter expects) at the zoom; nothing at factor 1.
  void Transform(QPainter& painter) const;

 private:
  QSize device_;
  double factor_;
};

}  // namespace vemo::qt
