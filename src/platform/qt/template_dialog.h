// A modal dialog built from a DialogTemplate: real widgets for its items, placed from
// dialog units, with buttons, Escape and the close box routed to the dialog procedure;
// scrolled when the screen's free area cannot hold it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <map>
#include <memory>

#include "platform/dialog.h"
#include "platform/qt/colours.h"

namespace vemo::qt {

class AppearanceControl;

// Pixels per dialog unit: a quarter of the average character width across, an eighth
// of the character height up.
struct DialogUnits {
  double horizontal;
  double vertical;
};
DialogUnits DialogUnitsOf(const QFont& font);
// The pixel size of a dialog's client built from `dialog` in `font`.
QSize DialogClientSize(const DialogTemplate& dialog, const QFont& font);

class TemplateDialog final : public QDialog, public DialogWindow {
  Q_OBJECT

 public:
  TemplateDialog(const DialogTemplate& dialog, DialogProc& procedure, QWidget* owner);
  ~TemplateDialog() override;

  // Init, then the modal loop until the procedure dismisses the dialog.
  void Run();
  // Drawn at `appearance`'s zoom and colours, and again at each change: the font of the
  // items, the dialog units that follow it and the procedure's drawing scale together.
  // Its zoom keys work in the dialog.
  void FollowAppearance(AppearanceControl& appearance);

  QWidget* Item(int id) const;
  // What the procedure paints as a table, for assistive technology; none for most dialogs.
  std::unique_ptr<ReadableTable> PaintedTable() const { return procedure_.PaintedTable(); }
  // Where the cell of that table (row, column; -1 for a header) is painted, on the screen.
  QRect PaintedCellOnScreen(const ReadableTable& table, int row, int column) const;
  // A template rectangle (dialog units) in this dialog's pixels.
  QRect Place(int x, int y, int cx, int cy) const;

  // DialogWindow
  std::string ItemText(int id) const override;
  void SetItemText(int id, std::string_view text) override;
  void SetTitle(std::string_view title) override;
  bool IsChecked(int id) const override;
  void SetChecked(int id, bool checked) override;
  void InsertListItem(int id, std::string_view text) override;
  int ListSelection(int id) const override;
  void SetReadOnly(int id, bool read_only) override;
  void Dismiss(int result) override;
  int ZoomInForce() const override;
  double DesktopScale() const override;

 protected:
  // Escape and the close box send Cancel (2); the dialog stays unless the procedure
  // dismisses it.
  void reject() override;

 private:
  // The procedure's drawing, beneath the items.
  void PaintClient(QPainter& painter);
  QWidget* CreateItem(const DialogItem& item);
  // Scrolls the view to show `focus` whole when it is one of the items.
  void ShowFocus(QWidget* focus);
  // Ties each entry field, editor and list to the text above it, which names it for
  // assistive technology; one with none above is named by the dialog's title.
  void NameFields();
  // The names that follow a text or the title, given again after either changed.
  void Rename();
  // Chains the items Tab reaches in reading order (rows from the top, each from the left)
  // and gives the first of them the focus.
  void OrderTabStops();
  void PlaceItem(const DialogItem& item, QWidget& widget) const;
  // Sizes the client and places its items in the dialog units of its font; the dialog
  // takes the client's size, or as much of it as the free area holds and scrolls it.
  void Layout();
  // Where the template puts the dialog: beside its owner, or from the desktop's corner.
  void Position();
  void ApplyAppearance(const AppearanceControl& appearance);
  // The client's size at the zoom in force, before the free area narrows or scrolls it.
  QSize WholeClientSize() const;
  // Lowers the zoom of a dialog that paints while its whole client, framed, is larger than
  // the screen's free area.
  void FitScreen();

  const DialogTemplate& template_;
  DialogProc& procedure_;
  QFont base_font_;  // the font before any zoom, which the procedure's drawing is laid out in
  double factor_ = 1.0;
  Contrast contrast_ = Contrast::Standard;
  DialogUnits units_;
  int client_height_ = 0;  // pixels
  QScrollArea* view_;      // the dialog's whole area, onto the client
  QWidget* client_;        // the items' parent, in the template's size
  QMetaObject::Connection focus_follower_;  // scrolls the focus into view
  std::map<int, QWidget*> items_;
  std::map<QWidget*, QLabel*> labels_;  // each named field and its label; none: the title
  bool dismissed_ = false;
};

}  // namespace vemo::qt
