// Building a template's widgets and answering the dialog procedure's requests.
#include "platform/qt/template_dialog.h"

#include <QCheckBox>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <qdrawutil.h>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "platform/qt/appearance_control.h"
#include "platform/qt/painter_presentation_space.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/resource_files.h"
#include "platform/qt/table_accessible.h"
#include "platform/qt/window_placement.h"
#include "platform/qt/zoomed_surface.h"

namespace vemo::qt {
namespace {

// The least an editor or a list keeps when it gives up room to a small screen.
constexpr int LeastEditorLines = 4;

int Pixels(int units, double per_unit) { return static_cast<int>(std::lround(units * per_unit)); }

// Keeps `widget` at least as high as it needs, centred on the rectangle it was given:
// a one-line entry field is one character high in the template.
QRect AtLeastItsHeight(const QRect& area, const QWidget& widget) {
  const int height = std::max(area.height(), widget.sizeHint().height());
  return {area.left(), area.center().y() - height / 2, area.width(), height};
}

// Dialog units follow the average character, so a wrapped text may need a little more
// height than its rectangle: it grows about its centre rather than lose its last line.
QRect AtLeastItsLines(const QRect& area, const QLabel& label) {
  const int missing = label.wordWrap() ? label.heightForWidth(area.width()) - area.height() : 0;
  return missing > 0 ? area.adjusted(0, -missing / 2, 0, missing - missing / 2) : area;
}

QPlainTextEdit* CreateEditor(const DialogItem& item, QWidget* parent) {
  auto* editor = new QPlainTextEdit(parent);
  editor->setPlainText(ToQString(item.text));
  editor->setLineWrapMode((item.style & EditWordWrap) != 0 ? QPlainTextEdit::WidgetWidth
                                                           : QPlainTextEdit::NoWrap);
  editor->setVerticalScrollBarPolicy((item.style & EditVScroll) != 0 ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
  editor->setHorizontalScrollBarPolicy((item.style & EditHScroll) != 0 ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
  if ((item.style & EditBorder) == 0) editor->setFrameShape(QFrame::NoFrame);
  // Tab moves between the dialog's controls, as in every other field.
  editor->setTabChangesFocus(true);
  return editor;
}

// A group box whose frame lies on the rectangle it is given, its title on the frame's
// top line: Qt's own group box draws the title above the frame, which then lies a line
// lower and cuts through the first control inside.
class GroupFrame final : public QGroupBox {
 public:
  GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

  // The widget reaches half a line above `area`, where the title's upper half lies.
  void PlaceFrame(const QRect& area) {
    frame_top_ = fontMetrics().height() / 2;
    setGeometry(area.adjusted(0, -frame_top_, 0, 0));
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    // An etched line, as the styles' own group frames would draw it a line lower.
    qDrawShadeRect(&painter, rect().adjusted(0, frame_top_, 0, 0), palette(), true);
    if (title().isEmpty()) return;
    const QFontMetrics metrics = fontMetrics();
    const int indent = metrics.averageCharWidth();
    const QRect text(indent, 0, metrics.horizontalAdvance(title()) + indent, metrics.height());
    painter.fillRect(text, palette().window());
    style()->drawItemText(&painter, text, Qt::AlignCenter, palette(), isEnabled(), title(),
                          QPalette::WindowText);
  }

 private:
  int frame_top_ = 0;
};

// The dialog's client: its items' parent, and where the procedure paints beneath them.
class PaintedClient final : public QWidget {
 public:
  PaintedClient(std::function<void(QPainter&)> paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {}

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    paint_(painter);
  }

 private:
  std::function<void(QPainter&)> paint_;
};

// The size of a view onto `client` that the room `room` holds, and whether it then needs
// its vertical and horizontal scroll bars (`bar` pixels thick): a bar takes room from the
// other direction, which may need its own bar in turn.
struct ScrolledView {
  QSize size;
  bool vertical;
  bool horizontal;
};
ScrolledView ViewWithin(const QSize& client, const QSize& room, int bar) {
  bool vertical = client.height() > room.height();
  bool horizontal = client.width() > room.width();
  vertical = vertical || (horizontal && client.height() + bar > room.height());
  horizontal = horizontal || (vertical && client.width() + bar > room.width());
  const QSize wanted(client.width() + (vertical ? bar : 0), client.height() + (horizontal ? bar : 0));
  return {wanted.boundedTo(room), vertical, horizontal};
}

// Editors and lists scroll their own content: where the client is `excess` pixels higher
// than the room, the highest of `scrolling` gives up that much, down to `least`; what lies
// below it among `items` moves up by as much, and what holds it (a group frame) shrinks
// with it. Returns the pixels given up.
int GiveUpExcess(const std::vector<QWidget*>& items, const std::vector<QWidget*>& scrolling, int excess, int least) {
  const auto highest = std::ranges::max_element(scrolling, {}, [](const QWidget* w) { return w->height(); });
  if (excess <= 0 || highest == scrolling.end()) return 0;
  QWidget& giver = **highest;
  const int give = std::min(excess, giver.height() - least);
  if (give <= 0) return 0;
  const int bottom = giver.geometry().bottom();
  for (QWidget* item : items) {
    const QRect area = item->geometry();
    if (area.top() > bottom) {
      item->setGeometry(area.translated(0, -give));
    } else if (area.bottom() >= bottom) {
      item->setGeometry(area.adjusted(0, 0, 0, -give));
    }
  }
  return give;
}

// The width `widget` cannot do with less of: its text's, or none for what scrolls or
// wraps its content and for frames.
int NeededWidth(const DialogItem& item, const QWidget& widget) {
  switch (item.kind) {
    case ItemClass::PushButton:
    case ItemClass::CheckBox: return widget.sizeHint().width();
    case ItemClass::Text: return static_cast<const QLabel&>(widget).wordWrap() ? 0 : widget.sizeHint().width();
    case ItemClass::GroupBox: {
      const auto& group = static_cast<const QGroupBox&>(widget);
      return group.fontMetrics().horizontalAdvance(group.title()) + 2 * group.fontMetrics().averageCharWidth();
    }
    default: return 0;
  }
}

// A client `width` pixels wide, where the room holds only `room`, drawn narrower: every
// item's place and width across are scaled to the room, none below what its text needs
// nor past the room's edge unless its text needs more, and a wrapped text takes the lines
// it then needs. Returns the pixels the client lost.
int Narrowed(std::span<const DialogItem> template_items, const std::map<int, QWidget*>& items, int width, int room) {
  if (width <= room || room <= 0) return 0;
  const double ratio = static_cast<double>(room) / width;
  int right = room;
  for (const DialogItem& item : template_items) {
    QWidget& widget = *items.at(item.id);
    const QRect area = widget.geometry();
    const int across = std::max(static_cast<int>(area.width() * ratio), NeededWidth(item, widget));
    const int left = std::clamp(static_cast<int>(std::lround(area.left() * ratio)), 0, std::max(0, room - across));
    QRect narrowed(left, area.top(), across, area.height());
    if (item.kind == ItemClass::Text) narrowed = AtLeastItsLines(narrowed, static_cast<const QLabel&>(widget));
    widget.setGeometry(narrowed);
    right = std::max(right, narrowed.right() + 1);
  }
  return std::max(0, width - right);
}

// The editor's text exactly as typed: toPlainText() would turn every no-break space
// (code page 850's 0xFF) into a plain one. Paragraph and line separators are line ends.
QString RawText(const QPlainTextEdit& editor) {
  QString text = editor.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

}  // namespace

DialogUnits DialogUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  return {metrics.averageCharWidth() / 4.0, metrics.height() / 8.0};
}

// How many times a zoom the screen cannot hold is lowered before the dialog is left as it is.
constexpr int MaxFitSteps = 8;

QSize DialogClientSize(const DialogTemplate& dialog, const QFont& font) {
  const DialogUnits units = DialogUnitsOf(font);
  return {Pixels(dialog.cx, units.horizontal), Pixels(dialog.cy, units.vertical)};
}

TemplateDialog::TemplateDialog(const DialogTemplate& dialog, DialogProc& procedure, QWidget* owner)
    : QDialog(owner),
      template_(dialog),
      procedure_(procedure),
      base_font_(ZoomedFont(font(), 1.0)),
      units_(DialogUnitsOf(font())),
      view_(new QScrollArea(this)),
      client_(new PaintedClient([this](QPainter& painter) { PaintClient(painter); }, view_)) {
  InstallTableAccessibility();
  // The view shows the whole client, and scrolls only a client larger than the screen's
  // free area: it takes no focus, frames nothing, and follows the focus.
  view_->setFrameShape(QFrame::NoFrame);
  view_->setFocusPolicy(Qt::NoFocus);
  view_->setWidget(client_);
  focus_follower_ =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) { ShowFocus(now); });
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint;
  if ((dialog.frame_flags & FrameMinButton) != 0) flags |= Qt::WindowMinimizeButtonHint;
  if ((dialog.frame_flags & FrameMaxButton) != 0) flags |= Qt::WindowMaximizeButtonHint;
  setWindowFlags(flags);
  setWindowTitle(ToQString(dialog.title));
  for (const DialogItem& item : dialog.items) {
    QWidget* widget = CreateItem(item);
    if ((item.style & ItemTabStop) == 0 && widget->focusPolicy() != Qt::NoFocus) {
      widget->setFocusPolicy(Qt::ClickFocus);
    }
    items_[item.id] = widget;
  }
  NameFields();
  Layout();
  FitScreen();
  OrderTabStops();
  Position();
  // The manager's own frame may leave less room than the owner's did.
  WhenFramed(*this, [this] {
    Layout();
    Position();
  });
}

// The items are destroyed after this class's part, each focus they lose then reported.
TemplateDialog::~TemplateDialog() { disconnect(focus_follower_); }

void TemplateDialog::ShowFocus(QWidget* focus) {
  if (focus == nullptr || !client_->isAncestorOf(focus)) return;
  // The whole control, not only an editor's cursor, its top-left corner first where the
  // view cannot hold it all (a margin of 1: the view would stop a pixel short of a point).
  const QRect area(focus->mapTo(client_, QPoint(0, 0)), focus->size());
  view_->ensureVisible(area.right(), area.bottom(), 1, 1);
  view_->ensureVisible(area.left(), area.top(), 0, 0);
}

void TemplateDialog::NameFields() {
  for (const DialogItem& field : template_.items) {
    if (field.kind != ItemClass::EntryField && field.kind != ItemClass::MultiLineEdit &&
        field.kind != ItemClass::ListBox) {
      continue;
    }
    // The nearest text whose lower edge lies on or above the field's top and that shares
    // some of its width (template units count up from the bottom).
    const DialogItem* nearest = nullptr;
    for (const DialogItem& text : template_.items) {
      if (text.kind != ItemClass::Text || text.text.empty() || text.y < field.y + field.cy) continue;
      if (text.x >= field.x + field.cx || field.x >= text.x + text.cx) continue;
      if (nearest == nullptr || text.y < nearest->y) nearest = &text;
    }
    QWidget* widget = items_.at(field.id);
    auto* label = nearest != nullptr ? static_cast<QLabel*>(items_.at(nearest->id)) : nullptr;
    if (label != nullptr) label->setBuddy(widget);
    labels_[widget] = label;
  }
  Rename();
}

void TemplateDialog::Rename() {
  for (const auto& [field, label] : labels_) field->setAccessibleName(label != nullptr ? label->text() : windowTitle());
}

void TemplateDialog::OrderTabStops() {
  // Templates list their items in any order (often OK first), and Qt's focus chain
  // follows the order of creation.
  std::vector<QWidget*> stops;
  for (const auto& [id, widget] : items_) {
    if ((widget->focusPolicy() & Qt::TabFocus) != 0) stops.push_back(widget);
  }
  std::ranges::sort(stops, {}, [](const QWidget* widget) { return widget->geometry().top(); });
  // Items whose heights overlap the first of a row share that row, read from the left:
  // two buttons side by side, a pixel apart in height, are one row.
  for (auto row = stops.begin(); row != stops.end();) {
    const int bottom = (*row)->geometry().bottom();
    const auto end = std::find_if(row, stops.end(), [bottom](const QWidget* widget) {
      return widget->geometry().top() > bottom;
    });
    std::stable_sort(row, end, [](const QWidget* a, const QWidget* b) {
      return a->geometry().left() < b->geometry().left();
    });
    row = end;
  }
  for (std::size_t k = 1; k < stops.size(); ++k) setTabOrder(stops[k - 1], stops[k]);
  // The focus starts where reading starts; Enter still presses the default button.
  if (!stops.empty()) stops.front()->setFocus();
}

QSize TemplateDialog::WholeClientSize() const {
  const PixelSize least = procedure_.LeastClientSize();
  const auto zoomed = [this](int pixels) { return static_cast<int>(std::ceil(pixels * factor_)); };
  return {std::max(DialogClientSize(template_, font()).width(), zoomed(least.width)),
          std::max(Pixels(template_.cy, units_.vertical), zoomed(least.height))};
}

void TemplateDialog::Layout() {
  units_ = DialogUnitsOf(font());
  QSize client = WholeClientSize();
  client_height_ = client.height();
  std::vector<QWidget*> items;
  std::vector<QWidget*> scrolling;
  for (const DialogItem& item : template_.items) {
    QWidget& widget = *items_.at(item.id);
    PlaceItem(item, widget);
    items.push_back(&widget);
    if (item.kind == ItemClass::MultiLineEdit || item.kind == ItemClass::ListBox) scrolling.push_back(&widget);
  }
  // A client larger than the free area first takes room from its editors and lists, and
  // what remains is scrolled, within the room the frame leaves.
  const QSize room = WithinFreeArea(*this, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  const QFontMetrics metrics(font());
  const int bar = view_->verticalScrollBar()->sizeHint().width();
  int narrower = Narrowed(template_.items, items_, client.width(), room.width());
  const int lower = GiveUpExcess(items, scrolling, client.height() - room.height(), LeastEditorLines * metrics.height());
  // Still too high: narrower again, by the vertical bar it is then scrolled with.
  if (client.height() - lower > room.height()) {
    narrower += Narrowed(template_.items, items_, client.width() - narrower, room.width() - bar);
  }
  client = client.shrunkBy(QMargins(0, 0, narrower, lower));
  client_->setFixedSize(client);
  const ScrolledView view = ViewWithin(client, room, bar);
  view_->setVerticalScrollBarPolicy(view.vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  view_->setHorizontalScrollBarPolicy(view.horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setFixedSize(view.size);
  view_->setGeometry(rect());
  // Laid out again (a zoom step, the manager's frame): the control in use stays in view.
  ShowFocus(focusWidget());
}

void TemplateDialog::Position() {
  QWidget* owner = parentWidget();
  if ((template_.frame_flags & FrameBesideOwner) != 0 && owner != nullptr) {
    move(BesideOwner(size(), *owner));
    return;
  }
  const QScreen* screen = owner != nullptr && owner->screen() != nullptr ? owner->screen()
                                                                           : QGuiApplication::primaryScreen();
  // Template positions count from the desktop's bottom-left corner, to the client area's.
  const QRect desktop = screen->geometry();
  const QMargins margins = ExpectedFrameMargins(*this);
  const QRect frame(QPoint(desktop.left() + Pixels(template_.x, units_.horizontal) - margins.left(),
                           desktop.top() + desktop.height() - Pixels(template_.y, units_.vertical) - height() -
                               margins.top()),
                    size().grownBy(margins));
  // A small screen or a large zoom must not push the frame off the screen's free area.
  move(KeptOn(frame, screen->availableGeometry()).topLeft());
}

void TemplateDialog::FollowAppearance(AppearanceControl& appearance) {
  appearance.AddZoomKeys(*this);
  ApplyAppearance(appearance);
  Position();
  connect(&appearance, &AppearanceControl::Changed, this, [this, &appearance] {
    ApplyAppearance(appearance);
    if (factor_ != 1.0) Position();
  });
}

void TemplateDialog::ApplyAppearance(const AppearanceControl& appearance) {
  factor_ = appearance.Factor(*this);
  contrast_ = appearance.HighContrast() ? Contrast::High : Contrast::Standard;
  setFont(factor_ == 1.0 ? base_font_ : ZoomedFont(base_font_, factor_));
  Layout();
  FitScreen();
  update();
}

void TemplateDialog::FitScreen() {
  // A drawing (the cycle chart) cannot be read a part at a time: a screen too small for the
  // zoom asked caps it, the dialog drawn, chart and items together, as large as the free
  // area holds it with its frame. Its size follows the zoom nearly in proportion, so a few
  // steps find the zoom. A desktop that scales every window lowers it down to the windows'
  // own size in its pixels, never below. A dialog of controls keeps its zoom and scrolls.
  if (procedure_.LeastClientSize().width == 0) return;
  const double least = LeastFactor(*this);
  const QSize room = ClientRoom(AvailableDesktop(*this), ExpectedFrameMargins(*this));
  for (int step = 0; step < MaxFitSteps && factor_ > least; ++step) {
    const QSize whole = WholeClientSize();
    if (whole.width() <= room.width() && whole.height() <= room.height()) break;
    const double fit =
        std::min(static_cast<double>(room.width()) / whole.width(), static_cast<double>(room.height()) / whole.height());
    factor_ = std::max(least, std::floor(factor_ * std::min(fit, 0.99) * 100.0) / 100.0);
    setFont(factor_ == 1.0 ? base_font_ : ZoomedFont(base_font_, factor_));
    Layout();
  }
}

int TemplateDialog::ZoomInForce() const { return static_cast<int>(std::lround(factor_ * 100.0)); }

double TemplateDialog::DesktopScale() const { return qt::DesktopScale(*this); }

QRect TemplateDialog::Place(int x, int y, int cx, int cy) const {
  const int left = Pixels(x, units_.horizontal);
  const int right = Pixels(x + cx, units_.horizontal);
  const int bottom = Pixels(y, units_.vertical);
  const int top = Pixels(y + cy, units_.vertical);
  return {left, client_height_ - top, right - left, top - bottom};
}

QWidget* TemplateDialog::CreateItem(const DialogItem& item) {
  switch (item.kind) {
    case ItemClass::PushButton: {
      auto* button = new QPushButton(WithMnemonic(item.text), client_);
      button->setDefault((item.style & ItemDefault) != 0);
      connect(button, &QPushButton::clicked, this, [this, id = item.id] {
        if (!dismissed_) procedure_.Command(*this, id);
      });
      return button;
    }
    case ItemClass::CheckBox: {
      return new QCheckBox(WithMnemonic(item.text), client_);
    }
    case ItemClass::GroupBox: {
      // Only a frame with its title: the boxes inside are the dialog's own children.
      auto* group = new GroupFrame(WithoutMnemonic(item.text), client_);
      group->setAttribute(Qt::WA_TransparentForMouseEvents);
      group->lower();
      return group;
    }
    case ItemClass::Text: {
      auto* label = new QLabel(WithoutMnemonic(item.text), client_);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignTop |
                          ((item.style & TextCentre) != 0 ? Qt::AlignHCenter : Qt::AlignLeft));
      label->setWordWrap((item.style & TextWordBreak) != 0);
      return label;
    }
    case ItemClass::EntryField: {
      auto* entry = new QLineEdit(ToQString(item.text), client_);
      // A preset is there to be replaced: what the user types first takes its place.
      entry->selectAll();
      entry->setFrame((item.style & EntryMargin) != 0);
      return entry;
    }
    case ItemClass::MultiLineEdit: return CreateEditor(item, client_);
    case ItemClass::ListBox: {
      auto* list = new QListWidget(client_);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      return list;
    }
    case ItemClass::Bitmap: {
      auto* picture = new QLabel(client_);
      const QPixmap pixmap(FindImage(ToQString(item.text)));
      if (!pixmap.isNull()) picture->setPixmap(pixmap);
      return picture;
    }
    case ItemClass::FrameLine: {
      auto* frame = new QFrame(client_);
      frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      frame->setAttribute(Qt::WA_TransparentForMouseEvents);
      frame->lower();
      return frame;
    }
  }
  return new QWidget(client_);
}

void TemplateDialog::PlaceItem(const DialogItem& item, QWidget& widget) const {
  const QRect area = Place(item.x, item.y, item.cx, item.cy);
  switch (item.kind) {
    case ItemClass::CheckBox:
    case ItemClass::EntryField: widget.setGeometry(AtLeastItsHeight(area, widget)); return;
    case ItemClass::GroupBox: static_cast<GroupFrame&>(widget).PlaceFrame(area); return;
    case ItemClass::Text: widget.setGeometry(AtLeastItsLines(area, static_cast<QLabel&>(widget))); return;
    case ItemClass::Bitmap: {
      // A picture keeps its own size, its lower-left corner at the item's position.
      const QPixmap pixmap = static_cast<QLabel&>(widget).pixmap();
      if (pixmap.isNull()) break;
      widget.setGeometry(area.left(), area.bottom() + 1 - pixmap.height(), pixmap.width(), pixmap.height());
      return;
    }
    default: break;
  }
  widget.setGeometry(area);
}

void TemplateDialog::Run() {
  procedure_.Init(*this);
  if (!dismissed_) exec();
}

QWidget* TemplateDialog::Item(int id) const {
  const auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

std::string TemplateDialog::ItemText(int id) const {
  QWidget* widget = Item(id);
  if (auto* editor = qobject_cast<QPlainTextEdit*>(widget)) return ToUtf8(RawText(*editor));
  if (auto* entry = qobject_cast<QLineEdit*>(widget)) return ToUtf8(entry->text());
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    return ToUtf8(label->pixmap().isNull() ? label->text() : label->accessibleName());
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return FromMnemonic(button->text());
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return ToUtf8(group->title());
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? std::string() : ToUtf8(selected.first()->text());
  }
  return {};
}

void TemplateDialog::SetItemText(int id, std::string_view text) {
  QWidget* widget = Item(id);
  if (auto* editor = qobject_cast<QPlainTextEdit*>(widget)) {
    QString lines = ToQString(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    editor->setPlainText(lines);
  } else if (auto* entry = qobject_cast<QLineEdit*>(widget)) {
    entry->setText(ToQString(text));
    entry->selectAll();
  } else if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !label->pixmap().isNull()) {
    // A picture keeps its picture: its text is what it shows, said to a screen reader.
    label->setAccessibleName(ToQString(text));
  } else if (label != nullptr) {
    label->setText(ToQString(text));
    Rename();
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(WithMnemonic(text));
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(WithoutMnemonic(text));
  }
}

void TemplateDialog::SetTitle(std::string_view title) {
  setWindowTitle(ToQString(title));
  Rename();
}

bool TemplateDialog::IsChecked(int id) const {
  auto* box = qobject_cast<QCheckBox*>(Item(id));
  return box != nullptr && box->isChecked();
}

void TemplateDialog::SetChecked(int id, bool checked) {
  if (auto* box = qobject_cast<QCheckBox*>(Item(id))) box->setChecked(checked);
}

void TemplateDialog::InsertListItem(int id, std::string_view text) {
  if (auto* list = qobject_cast<QListWidget*>(Item(id))) list->addItem(ToQString(text));
}

int TemplateDialog::ListSelection(int id) const {
  auto* list = qobject_cast<QListWidget*>(Item(id));
  if (list == nullptr) return -1;
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.first());
}

void TemplateDialog::SetReadOnly(int id, bool read_only) {
  QWidget* widget = Item(id);
  if (auto* editor = qobject_cast<QPlainTextEdit*>(widget)) editor->setReadOnly(read_only);
  if (auto* entry = qobject_cast<QLineEdit*>(widget)) entry->setReadOnly(read_only);
}

void TemplateDialog::Dismiss(int result) {
  dismissed_ = true;
  done(result);
}

void TemplateDialog::reject() {
  if (!dismissed_) procedure_.Command(*this, DID_CANCEL);
}

QRect TemplateDialog::PaintedCellOnScreen(const ReadableTable& table, int row, int column) const {
  // Laid out as PaintClient lays it out, on the client the view scrolls.
  return qt::PaintedCellOnScreen(*client_, ZoomedSurface(client_->size(), factor_),
                                 factor_ != 1.0 ? base_font_ : font(), table, row, column);
}

void TemplateDialog::PaintClient(QPainter& painter) {
  const ZoomedSurface surface(client_->size(), factor_);
  surface.Transform(painter);
  // The procedure lays its drawing out in the unzoomed font; the painter scales it.
  if (factor_ != 1.0) painter.setFont(base_font_);
  PainterPresentationSpace ps(painter, surface.Width(), surface.Height(), palette(), contrast_);
  procedure_.Paint(*this, ps);
}

}  // namespace vemo::qt
