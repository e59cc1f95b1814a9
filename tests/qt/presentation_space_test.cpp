// The painter presentation space: program coordinates (y up) and indexed colours land
// on the right pixels, text sits on its baseline, and the fonts hold the accents.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <memory>

#include "app/main_window_paint.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/colours.h"
#include "platform/qt/painter_presentation_space.h"

using namespace vemo;
using vemo::qt::PainterPresentationSpace;

namespace {

// Paints small scenes through PainterPresentationSpace and reads the pixels back. Apart from the
// font and help bar tests, each scene is drawn on a Canvas: Paint runs a drawing function on its
// image, then At fetches pixels with y turned over, so program row 20 of the 80 is image row 59.
// Fills are checked at their edges, lines at their ends and neighbours, and text by scanning for
// the outermost ink. The application is set up once, before the first test.
constexpr int Width = 120;
constexpr int Height = 80;

// A white image the size of a small window, painted through a presentation space.
struct Canvas {
  Canvas() : image(Width, Height, QImage::Format_RGB32) { image.fill(Qt::white); }
  template <class Draw>
  void Paint(Draw draw) {
    // Painter and space both end with this call, before any pixel is read.
    QPainter painter(&image);
    painter.setFont(QApplication::font());
    PainterPresentationSpace ps(painter, Width, Height, QApplication::palette());
    draw(ps);
  }
  // The pixel at program coordinates (x, y), y counted up from the bottom row.
  QColor At(int x, int y) const { return image.pixelColor(x, Height - 1 - y); }
  QImage image;
};

}  // namespace

class PresentationSpaceTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void Fonts_FamilyFound_AndAccentsInTheFont() {
    QVERIFY(!QFontDatabase::families().isEmpty());
    // QFontInfo gives the font really matched, where QFont would repeat the requested family.
    const QFontInfo info(QApplication::font());
    QVERIFY2(info.family().contains(QStringLiteral("DejaVu")), qPrintable(info.family()));
    const QFontMetrics metrics(QApplication::font());
    for (const QChar c : QStringLiteral("éèàçùô°")) QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
  }

  void FillRect_CoversLeftToRightMinusOne_BottomToTopMinusOne() {
    Canvas canvas;
    // Left, bottom, right, top: columns 10 to 29 and rows 20 to 39 are painted, so column 30 and
    // row 40 stay white.
    canvas.Paint([](PresentationSpace& ps) { ps.FillRect({10, 20, 30, 40}, CLR_RED); });
    const QColor red(255, 0, 0);
    QCOMPARE(canvas.At(10, 20), red);
    QCOMPARE(canvas.At(29, 39), red);
    QCOMPARE(canvas.At(30, 20), QColor(Qt::white));
    QCOMPARE(canvas.At(10, 40), QColor(Qt::white));
    QCOMPARE(canvas.At(9, 20), QColor(Qt::white));
    QCOMPARE(canvas.At(10, 19), QColor(Qt::white));
  }

  void WindowRect_IsTheWholeSurface() {
    Canvas canvas;
    Rect rect;
    canvas.Paint([&](PresentationSpace& ps) { rect = ps.WindowRect(); });
    QCOMPARE(rect, (Rect{0, 0, Width, Height}));
  }

  // QtTest pairs this with the test of the same name without _data and runs that test once for
  // each row.
  void Colours_MapToTheStandardPalette_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("CLR_WHITE") << CLR_WHITE << QColor(255, 255, 255);
    QTest::newRow("CLR_BLACK") << CLR_BLACK << QColor(0, 0, 0);
    QTest::newRow("CLR_BLUE") << CLR_BLUE << QColor(0, 0, 255);
    QTest::newRow("CLR_RED") << CLR_RED << QColor(255, 0, 0);
    QTest::newRow("CLR_PINK") << CLR_PINK << QColor(255, 0, 255);
    QTest::newRow("CLR_GREEN") << CLR_GREEN << QColor(0, 255, 0);
    QTest::newRow("CLR_CYAN") << CLR_CYAN << QColor(0, 255, 255);
    QTest::newRow("CLR_YELLOW") << CLR_YELLOW << QColor(255, 255, 0);
    QTest::newRow("CLR_NEUTRAL") << CLR_NEUTRAL << QColor(0, 0, 0);
    QTest::newRow("CLR_DARKGRAY") << CLR_DARKGRAY << QColor(128, 128, 128);
    QTest::newRow("CLR_DARKBLUE") << CLR_DARKBLUE << QColor(0, 0, 128);
    QTest::newRow("CLR_DARKRED") << CLR_DARKRED << QColor(128, 0, 0);
    QTest::newRow("CLR_DARKPINK") << CLR_DARKPINK << QColor(128, 0, 128);
    QTest::newRow("CLR_DARKGREEN") << CLR_DARKGREEN << QColor(0, 128, 0);
    QTest::newRow("CLR_DARKCYAN") << CLR_DARKCYAN << QColor(0, 128, 128);
    QTest::newRow("CLR_BROWN") << CLR_BROWN << QColor(128, 128, 0);
    QTest::newRow("CLR_PALEGRAY") << CLR_PALEGRAY << QColor(204, 204, 204);
    // The window colours have no fixed value here, so the expected one is read from the palette
    // that Paint hands to the presentation space.
    const QColor window = QApplication::palette().color(QPalette::Base);
    QTest::newRow("SYSCLR_WINDOW") << SYSCLR_WINDOW << window;
    QTest::newRow("CLR_BACKGROUND") << CLR_BACKGROUND << window;
  }
  void Colours_MapToTheStandardPalette() {
    QFETCH(int, index);
    QFETCH(QColor, expected);
    Canvas canvas;
    canvas.Paint([&](PresentationSpace& ps) {
      // The fill and the line are checked apart, at (2, 2) and (15, 2), because one takes the
      // colour as an argument and the other from SetColor.
      ps.FillRect({0, 0, 4, 4}, index);
      ps.SetColor(index);
      ps.SetCurrentPosition({10, 2});
      ps.Line({20, 2});
    });
    QCOMPARE(canvas.At(2, 2), expected);
    QCOMPARE(canvas.At(15, 2), expected);
  }

  void Line_DrawsBothEnds_InProgramCoordinates() {
    Canvas canvas;
    canvas.Paint([](PresentationSpace& ps) {
      ps.SetColor(CLR_DARKGRAY);
      ps.SetCurrentPosition({1, 19});
      ps.Line({Width - 1, 19});
      // Line left the current position at (119, 19), so the vertical line has to set its start
      // again.
      ps.SetCurrentPosition({1, 19});
      ps.Line({1, 0});
    });
    const QColor grey(128, 128, 128);
    QCOMPARE(canvas.At(1, 19), grey);
    QCOMPARE(canvas.At(Width - 1, 19), grey);
    QCOMPARE(canvas.At(1, 0), grey);
    QCOMPARE(canvas.At(1, 10), grey);
    // The white neighbours show that the lines are one pixel thick and do not run past their
    // start.
    QCOMPARE(canvas.At(0, 19), QColor(Qt::white));
    QCOMPARE(canvas.At(2, 18), QColor(Qt::white));
    QCOMPARE(canvas.At(1, 20), QColor(Qt::white));
  }

  void Line_MovesTheCurrentPosition() {
    Canvas canvas;
    canvas.Paint([](PresentationSpace& ps) {
      ps.SetColor(CLR_BLUE);
      ps.SetCurrentPosition({5, 5});
      ps.Line({50, 5});
      ps.Line({50, 30});
    });
    QCOMPARE(canvas.At(50, 30), QColor(0, 0, 255));
    // This pixel proves the move: had the second line started from (5, 5), it would slant to (50,
    // 30) and meet column 50 only near that end.
    QCOMPARE(canvas.At(50, 18), QColor(0, 0, 255));
  }

  void CharStringAt_PutsTheGlyphsOnTheBaseline() {
    Canvas canvas;
    canvas.Paint([](PresentationSpace& ps) {
      ps.SetColor(CLR_RED);
      ps.CharStringAt({10, 30}, "HHé");
    });
    // 'H' has no descender: its lowest row is the baseline row, its left stem near x 10.
    int lowest = -1;
    int highest = -1;
    int leftmost = Width;
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        // Faint edge pixels count as ink too. Rows are scanned upwards, so the first hit is the
        // lowest and the last hit the highest.
        if (canvas.At(x, y) != QColor(Qt::white)) {
          if (lowest < 0) lowest = y;
          highest = y;
          leftmost = std::min(leftmost, x);
        }
      }
    }
    QCOMPARE(lowest, 30);
    QVERIFY(highest > 35);
    QVERIFY(leftmost >= 10 && leftmost <= 12);
    // Red ink blended into white keeps a red channel of 255, so a softened edge pixel passes as
    // well.
    QCOMPARE(canvas.At(leftmost, 31).red(), 255);
  }

  void QueryDefCharBox_WidthOverOnePointSixTwo_IsTheCellEveryCharacterIsDrawnIn() {
    Canvas canvas;
    CharBox box;
    canvas.Paint([&](PresentationSpace& ps) {
      box = ps.QueryDefCharBox();
      ps.SetColor(CLR_BLACK);
      ps.CharStringAt({10, 30}, "WWWW");
    });
    const QFont panel = qt::PanelFont(QApplication::font());
    QVERIFY(QFontInfo(panel).fixedPitch());
    // The program's one character is width / 1.62, truncated.
    const int w = static_cast<int>(box.width / 1.62);
    // For example, a box width of 13 gives 13 / 1.62 = 8.02, so 8 pixels for a character.
    QCOMPARE(w, qt::CharacterWidth(panel));
    QCOMPARE(box.height, QFontMetrics(panel).lineSpacing());
    QVERIFY(box.height > 8);
    // Four characters take four cells: no ink beyond the fourth cell's end.
    int rightmost = -1;
    for (int x = 0; x < Width; ++x) {
      for (int y = 0; y < Height; ++y) {
        // Only dark pixels count, which leaves out the pale fringe of smoothed edges.
        if (canvas.At(x, y).red() < 128) rightmost = std::max(rightmost, x);
      }
    }
    // With a cell of 8 the four cells cover columns 10 to 41: ink must reach column 34 or beyond,
    // and column 42 is the one pixel of tolerance.
    QVERIFY(rightmost >= 10 + 3 * w);
    QVERIFY(rightmost < 10 + 4 * w + 1);
  }

  // The help bar's longest text in its narrowed cells, in the real font: every glyph
  // inks within the band's 640 pixels and below the bar's top line (y 19).
  void SetCharWidth_LongestHelpText_InkedWholeWithinTheBand() {
    const std::string_view text = ButtonHelpTexts[6];
    // Counted in characters, since an accented letter such as "é" takes two bytes in UTF-8 but one
    // cell here.
    const int characters = static_cast<int>(Utf8CharacterCount(text));
    // Wider than the band and twice the bar's height, so that ink running over is recorded and not
    // clipped away.
    QImage bar(BandWidth + 40, 2 * HelpBarTop, QImage::Format_RGB32);
    bar.fill(Qt::white);
    {
      QPainter painter(&bar);
      painter.setFont(QApplication::font());
      PainterPresentationSpace ps(painter, bar.width(), bar.height(), QApplication::palette());
      ps.SetColor(CLR_BLACK);
      ps.SetCharWidth(HelpCharWidth);
      ps.CharStringAt(HelpTextAt, text);
    }
    int rightmost = -1;
    int highest = -1;  // program rows, counted up from the bottom
    for (int x = 0; x < bar.width(); ++x) {
      for (int y = 0; y < bar.height(); ++y) {
        if (bar.pixelColor(x, bar.height() - 1 - y) == QColor(Qt::white)) continue;
        rightmost = x;
        highest = std::max(highest, y);
      }
    }
    QVERIFY2(highest < HelpBarTop, qPrintable(QString::number(highest)));
    // "chargées": the final "s" inks its own cell, the last of the text.
    const int last_cell = HelpTextAt.x + (characters - 1) * HelpCharWidth;
    QVERIFY2(rightmost >= last_cell && rightmost < BandWidth, qPrintable(QString::number(rightmost)));
    QVERIFY(rightmost < HelpTextAt.x + characters * HelpCharWidth + 1);
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(PresentationSpaceTest)
#include "presentation_space_test.moc"
