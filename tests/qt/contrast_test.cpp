// The high-contrast colours: every text and line the main window, the chart and the
// weight diagram draw, in every colour the program gives them and on every background,
// and every square of the diagram, stands at least 7:1 against the area under it (WCAG
// AAA); Qt's own widgets, drawn for real, keep their texts at 7:1 and their borders and
// focus frame at 3:1; the standard colours stay as they were.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOption>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "app/main_window_paint.h"
#include "app/program.h"
#include "dialogs/personalisation/background_colours.h"
#include "platform/files.h"
#include "platform/qt/colours.h"
#include "platform/qt/widget_contrast.h"
#include "report/theme_load_report.h"
#include "stats/cycle_chart.h"
#include "support/fake_platform.h"
#include "support/recording_presentation_space.h"
#include "view/hinton_diagram.h"

using namespace vemo;

namespace {

// Every indexed colour a line or a text may be given.
constexpr Colour StrokeColours[] = {CLR_WHITE,    CLR_BLACK,    CLR_BLUE,      CLR_RED,      CLR_PINK,
                                    CLR_GREEN,    CLR_CYAN,     CLR_YELLOW,    CLR_NEUTRAL,  CLR_DARKGRAY,
                                    CLR_DARKBLUE, CLR_DARKRED,  CLR_DARKPINK,  CLR_DARKGREEN, CLR_DARKCYAN,
                                    CLR_BROWN,    CLR_PALEGRAY};

struct Pair {
  Colour stroke;  // a line's or a text's colour, or with `square` an area's
  Colour fill;
  std::string what;
  bool square = false;
};

// The area under `at`: the last fill that covers it.
std::optional<Colour> FillUnder(const test::RecordingPresentationSpace& ps, Point at) {
  std::optional<Colour> under;
  for (const test::DrawnFill& fill : ps.fills) {
    const Rect& a = fill.area;
    if (at.x >= a.left && at.x < a.right && at.y >= a.bottom && at.y < a.top) under = fill.colour;
  }
  return under;
}

void Collect(const test::RecordingPresentationSpace& ps, std::vector<Pair>& pairs) {
  for (const test::DrawnText& text : ps.texts) {
    if (const auto fill = FillUnder(ps, text.at)) pairs.push_back({text.colour, *fill, "text " + text.text});
  }
  for (const test::DrawnLine& line : ps.lines) {
    for (const Point end : {line.from, line.to}) {
      if (const auto fill = FillUnder(ps, end)) pairs.push_back({line.colour, *fill, "line"});
    }
  }
}

// Each area drawn over an earlier one: the diagram's squares on its ground.
void CollectSquares(const test::RecordingPresentationSpace& ps, std::vector<Pair>& pairs) {
  for (std::size_t k = 1; k < ps.fills.size(); ++k) {
    const Rect& a = ps.fills[k].area;
    const Point centre{(a.left + a.right) / 2, (a.bottom + a.top) / 2};
    std::optional<Colour> under;
    for (std::size_t below = 0; below < k; ++below) {
      const Rect& b = ps.fills[below].area;
      if (centre.x >= b.left && centre.x < b.right && centre.y >= b.bottom && centre.y < b.top) {
        under = ps.fills[below].colour;
      }
    }
    if (under) pairs.push_back({ps.fills[k].colour, *under, "square", true});
  }
}

// The weight diagram of the sample theme with weights of every kind: positive, negative,
// zero and undefined, some outlined as changed by the last step.
void CollectDiagram(std::vector<Pair>& pairs) {
  test::FakePlatform platform;
  Program program(platform, SystemFiles());
  if (!program.theme.AllocateTables() ||
      !LoadTheme(program.theme, program.status, VEMO_SOURCE_DIR "/themes/PIECES")) {
    return;
  }
  const int size = program.theme.NeuronCount;
  NetworkState& net = program.network;
  for (int i = 1; i <= size; ++i) {
    for (int j = 1; j <= size; ++j) net.SetWeight(i, j, static_cast<float>((i * 7 + j * 3) % 9 - 4) / 8);
  }
  net.SetWeight(2, 3, std::numeric_limits<float>::quiet_NaN());
  WeightRowsCopy before = net.WeightRows;
  for (int j = 1; j <= size; j += 5) before[j][j] += 1.0f;
  test::RecordingPresentationSpace ps({0, 0, 800, 800});
  DrawHintonDiagram(ps, program.theme, net, size, &before, DiagramStyle::HighContrast);
  Collect(ps, pairs);
  CollectSquares(ps, pairs);
}

// What the main window draws on each background with its status lines in each colour,
// and what the chart draws with all its cycles.
std::vector<Pair> DrawnPairs() {
  std::vector<Pair> pairs;
  test::FakePlatform platform;
  for (int background = 0; background < BackgroundColourCount; ++background) {
    for (const Colour colour : StrokeColours) {
      Program program(platform, SystemFiles());
      program.theme.ThemePath = "/tmp/ESSAI";
      program.window.BackgroundColourIndex = background;
      program.window.HoverIndex = 2;
      program.status.SetColours(colour, colour, colour, colour);
      program.status.SetStatusLines("un", "deux", "trois", "quatre");
      test::RecordingPresentationSpace ps;
      PaintMainWindow(program, ps, ps.WindowRect());
      Collect(ps, pairs);
    }
  }
  CycleTable table{};
  ClearCycleTable(table);
  for (int c = 1; c <= MaxCycles; ++c) {
    for (int e = 0; e < 3; ++e) table.Cell(c, e) = 10 * c + e;
  }
  test::RecordingPresentationSpace chart({0, 0, ChartClientSize.width, ChartClientSize.height});
  DrawCycleChart(chart, table);
  Collect(chart, pairs);
  CollectDiagram(pairs);
  return pairs;
}

// The colour of `image` at `at`, and the one in `area` that stands out most from it: in
// a text, the core of a stroke.
QColor At(const QImage& image, QPoint at) { return image.pixelColor(at); }

double MostContrastIn(const QImage& image, const QRect& area, const QColor& ground) {
  double most = 1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) most = std::max(most, qt::ContrastRatio(image.pixelColor(x, y), ground));
  }
  return most;
}

// A window of the widgets Qt draws itself, as the program's dialogs and network view hold
// them: a check box, an entry, a button, and a table whose current cell has the focus
// after a Tab, in a selected row.
struct Widgets {
  QWidget window;
  QCheckBox* box = new QCheckBox(QStringLiteral("Sauvegarde"), &window);
  QLineEdit* entry = new QLineEdit(QStringLiteral("lit;commode;"), &window);
  QPushButton* button = new QPushButton(QStringLiteral("Annuler"), &window);
  QTableWidget* table = new QTableWidget(3, 2, &window);

  Widgets() {
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* widget : std::initializer_list<QWidget*>{box, entry, button, table}) layout->addWidget(widget);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 2; ++c) table->setItem(r, c, new QTableWidgetItem(QStringLiteral("plafond")));
    }
    table->setCurrentCell(1, 0);
    window.resize(300, 300);
    window.setAttribute(Qt::WA_KeyboardFocusChange);
  }
};

}  // namespace

class ContrastTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void HighContrast_EveryTextAndLineStandsSevenToOne() {
    const QPalette palette = QApplication::palette();
    const std::vector<Pair> pairs = DrawnPairs();
    QVERIFY(!pairs.empty());
    // The diagram was drawn, with squares of both signs, lines and names.
    const auto squares = std::count_if(pairs.begin(), pairs.end(), [](const Pair& p) { return p.square; });
    QVERIFY(squares > 100);
    double lowest = 21;
    for (const Pair& pair : pairs) {
      const QColor stroke = pair.square ? qt::FillColourOf(pair.stroke, palette, qt::Contrast::High)
                                        : qt::StrokeColourOf(pair.stroke, palette, qt::Contrast::High);
      const double ratio = qt::ContrastRatio(stroke, qt::FillColourOf(pair.fill, palette, qt::Contrast::High));
      lowest = std::min(lowest, ratio);
      if (ratio < 7.0) {
        QFAIL(qPrintable(QStringLiteral("%1 in colour %2 on %3: %4:1")
                             .arg(QString::fromStdString(pair.what))
                             .arg(pair.stroke)
                             .arg(pair.fill)
                             .arg(ratio)));
      }
    }
    QVERIFY(lowest >= 7.0);
  }

  void HighContrast_QtWidgetsTextsSevenToOneAndBordersThreeToOne() {
    Widgets widgets;
    widgets.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widgets.window));
    const QImage standard = widgets.window.grab().toImage();
    qt::ApplyWidgetContrast(qt::Contrast::High);
    widgets.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&widgets.window));
    widgets.table->setFocus(Qt::TabFocusReason);
    QVERIFY(widgets.table->hasFocus());

    // Each text on its area, in every state, as the palette gives it.
    const QPalette palette = QApplication::palette();
    struct Roles {
      QPalette::ColorRole text;
      QPalette::ColorRole area;
    };
    const Roles roles[] = {{QPalette::WindowText, QPalette::Window}, {QPalette::Text, QPalette::Base},
                           {QPalette::Text, QPalette::AlternateBase}, {QPalette::ButtonText, QPalette::Button},
                           {QPalette::HighlightedText, QPalette::Highlight}, {QPalette::PlaceholderText, QPalette::Base},
                           {QPalette::ToolTipText, QPalette::ToolTipBase}, {QPalette::Link, QPalette::Base}};
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      for (const Roles& pair : roles) {
        const double ratio = qt::ContrastRatio(palette.color(group, pair.text), palette.color(group, pair.area));
        QVERIFY2(ratio >= 7.0, qPrintable(QStringLiteral("role %1 on %2, group %3: %4:1")
                                              .arg(pair.text).arg(pair.area).arg(group).arg(ratio)));
      }
    }

    // What the widgets draw: a border pixel against the area inside it, and the selected
    // row's text and current-cell frame against the highlight.
    const QImage drawn = widgets.window.grab().toImage();
    const auto in_window = [&widgets](QWidget* widget, QPoint at) { return widget->mapTo(&widgets.window, at); };
    QStyleOptionButton option;
    option.initFrom(widgets.box);
    const QRect indicator =
        widgets.box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, widgets.box);
    const QRect cell = widgets.table->visualRect(widgets.table->model()->index(1, 0));
    QWidget* cells = widgets.table->viewport();
    const QPoint middle_left(0, cell.height() / 2);
    struct Border {
      const char* what;
      QPoint line;
      QPoint area;
    };
    const Border borders[] = {
        {"check box", in_window(widgets.box, {indicator.left(), indicator.center().y()}),
         in_window(widgets.box, {indicator.left() + 3, indicator.center().y()})},
        {"entry", in_window(widgets.entry, {0, widgets.entry->height() / 2}),
         in_window(widgets.entry, {3, widgets.entry->height() / 2})},
        {"button", in_window(widgets.button, {0, widgets.button->height() / 2}),
         in_window(widgets.button, {3, widgets.button->height() / 2})},
        {"current cell", in_window(cells, cell.topLeft() + middle_left),
         in_window(cells, cell.topLeft() + middle_left + QPoint(3, 0))},
    };
    for (const Border& border : borders) {
      const double ratio = qt::ContrastRatio(At(drawn, border.line), At(drawn, border.area));
      QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1: %2:1").arg(border.what).arg(ratio)));
    }
    const QColor highlight = At(drawn, in_window(cells, cell.topLeft() + QPoint(3, 3)));
    QCOMPARE(highlight, palette.color(QPalette::Active, QPalette::Highlight));
    const QRect text(in_window(cells, cell.topLeft() + QPoint(3, 3)), cell.size() - QSize(6, 6));
    QVERIFY(MostContrastIn(drawn, text, highlight) >= 7.0);

    // Back to standard contrast: drawn as before, pixel for pixel.
    qt::ApplyWidgetContrast(qt::Contrast::Standard);
    widgets.table->clearFocus();
    widgets.window.setAttribute(Qt::WA_KeyboardFocusChange, false);
    QCOMPARE(widgets.window.grab().toImage(), standard);
  }

  void StandardColours_AreTheSixteenColourPalette() {
    const QPalette palette = QApplication::palette();
    struct Case {
      Colour colour;
      QColor drawn;
    };
    const Case cases[] = {{CLR_BLUE, {0, 0, 255}},      {CLR_RED, {255, 0, 0}},       {CLR_YELLOW, {255, 255, 0}},
                          {CLR_PALEGRAY, {204, 204, 204}}, {CLR_DARKGRAY, {128, 128, 128}}, {CLR_NEUTRAL, {0, 0, 0}},
                          {SYSCLR_WINDOW, palette.color(QPalette::Base)}};
    for (const Case& c : cases) {
      QCOMPARE(qt::FillColourOf(c.colour, palette, qt::Contrast::Standard), c.drawn);
      QCOMPARE(qt::StrokeColourOf(c.colour, palette, qt::Contrast::Standard), c.drawn);
    }
    // The ratio itself, on WCAG's own examples: black on white, and equal colours.
    QCOMPARE(qt::ContrastRatio(Qt::black, Qt::white), 21.0);
    QCOMPARE(qt::ContrastRatio(QColor(0, 0, 255), QColor(0, 0, 255)), 1.0);
    QVERIFY(std::abs(qt::ContrastRatio(QColor(118, 118, 118), Qt::white) - 4.54) < 0.01);
  }
};

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
