// What the Qt frame window delivers to the main client window's behaviour: the
// messages of its window procedure (commands, menu opening, pointer, paint, close).
#pragma once

#include "platform/geometry.h"

namespace vemo {
class PresentationSpace;
}

namespace vemo::qt {

class ClientEvents {
 public:
  virtual ~ClientEvents() = default;
  virtual void Command(int id) = 0;
  virtual bool ItemEnabled(int id) const = 0;
  virtual void MouseMove(int x, int y) = 0;  // client coordinates, y up
  virtual void Paint(PresentationSpace& ps, const Rect& update) = 0;
  virtual void Close() = 0;
};

// Forwards the messages to a window procedure class with the same five operations
// (ClientWindowProc), so that this backend needs nothing from the program's layers.
template <class Procedure>
class ClientEventsOf final : public ClientEvents {
 public:
  explicit ClientEventsOf(Procedure& procedure) : procedure_(procedure) {}
  void Command(int id) override { procedure_.Command(id); }
  bool ItemEnabled(int id) const override { return procedure_.ItemEnabled(id); }
  void MouseMove(int x, int y) override { procedure_.MouseMove(x, y); }
  void Paint(PresentationSpace& ps, const Rect& update) override { procedure_.Paint(ps, update); }
  void Close() override { procedure_.Close(); }

 private:
  Procedure& procedure_;
};

}  // namespace vemo::qt
