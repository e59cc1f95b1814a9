// What the frame window delivers to the main client window's behaviour: the messages
// of its window procedure (commands, menu opening, pointer, paint, close).
#pragma once

#include "platform/geometry.h"

namespace vemo {

class PresentationSpace;

class ClientEvents {
 public:
  virtual ~ClientEvents() = default;
  virtual void Command(int id) = 0;
  virtual bool ItemEnabled(int id) const = 0;
  virtual void MouseMove(int x, int y) = 0;  // client coordinates, y up
  virtual void Paint(PresentationSpace& ps, const Rect& update) = 0;
  virtual void Close() = 0;
};

}  // namespace vemo
