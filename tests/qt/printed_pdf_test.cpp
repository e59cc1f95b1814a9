// Documents laid out on A4 sheets by Qt's PDF writer, read back with pdftotext: the texts
// letter for letter, a long table going on over sheets with its headers on each, a long
// text going on too, and a section kept with its heading.
#include <QApplication>
#include <QProcess>
#include <QtTest>
#include <memory>

#include "platform/presentation_space.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/pictures.h"

using namespace vemo;

namespace {

// The text of page `page` of `pdf` (from 1), as pdftotext reads it.
QString PageText(const std::string& pdf, int page) {
  QTemporaryFile file;
  if (!file.open()) return QStringLiteral("(no temporary file)");
  file.write(pdf.data(), static_cast<qint64>(pdf.size()));
  file.flush();
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                           QString::number(page), file.fileName(), QStringLiteral("-")});
  if (!text.waitForFinished() || text.exitCode() != 0) return QStringLiteral("(pdftotext failed: poppler-utils?)");
  return QString::fromUtf8(text.readAllStandardOutput());
}

PrintedBlock Block(PrintedBlock::Kind kind, std::string text) { return {.kind = kind, .text = std::move(text)}; }

}  // namespace

class PrintedPdfTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp)); }

  void LongTable_GoesOnOverSheets_ItsHeadersOnEach() {
    PrintedBlock table{.kind = PrintedBlock::Kind::Table, .headers = {"n°", "exemple", "cycle 1"}};
    for (int r = 1; r <= 150; ++r) table.rows.push_back({std::to_string(r), "œuf fière " + std::to_string(r), ""});
    table.row_lines = 2;
    const PrintedDocument document{.title = "essai", .pages = {{{Block(PrintedBlock::Kind::Heading, "Fiche élève"),
                                                                 table}}}};
    std::string pdf;
    QVERIFY(qt::RenderPdfDocument(document, pdf));
    QString all;
    int sheets = 0;
    for (int page = 1;; ++page) {
      const QString text = PageText(pdf, page);
      if (text.trimmed().isEmpty() || text.startsWith(QStringLiteral("(pdftotext"))) break;
      QVERIFY2(text.contains(QStringLiteral("n°")) && text.contains(QStringLiteral("cycle 1")), qPrintable(text));
      all += text;
      ++sheets;
    }
    QVERIFY2(sheets >= 3, qPrintable(QString::number(sheets)));
    QVERIFY(all.startsWith(QStringLiteral("Fiche élève")));
    // Every row once, letter for letter: no ligature, no accent lost.
    for (int r = 1; r <= 150; ++r) QCOMPARE(all.count(QStringLiteral("œuf fière %1\n").arg(r)), 1);
  }

  // Laid out in lines as the painter wraps them: each once, under what was there, the rest
  // on the next sheet.
  void LongText_GoesOnOverTheNextSheet() {
    std::string text;
    for (int k = 1; k <= 100; ++k) text += "ligne " + std::to_string(k) + (k < 100 ? "\n" : "");
    std::string pdf;
    QVERIFY(qt::RenderPdfDocument(
        {.title = "essai", .pages = {{{Block(PrintedBlock::Kind::Text, "avant"), Block(PrintedBlock::Kind::Text, text)}}}},
        pdf));
    const QString first = PageText(pdf, 1);
    const QString second = PageText(pdf, 2);
    QVERIFY2(first.startsWith(QStringLiteral("avant\nligne 1\n")), qPrintable(first));
    QVERIFY2(second.startsWith(QStringLiteral("ligne ")), qPrintable(second));
    for (int k = 1; k <= 100; ++k) QCOMPARE((first + second).count(QStringLiteral("ligne %1\n").arg(k)), 1);
  }

  void Section_StartsANewSheetRatherThanLeaveItsHeadingAlone() {
    PrintedPage page;
    // Text down to near the sheet's end, then a heading and a picture that would not fit under it.
    for (int k = 0; k < 40; ++k) page.blocks.push_back(Block(PrintedBlock::Kind::Text, "ligne " + std::to_string(k)));
    page.blocks.push_back(Block(PrintedBlock::Kind::Heading, "Le graphique des cycles"));
    page.blocks.push_back({.kind = PrintedBlock::Kind::Picture, .width = 610, .height = 400,
                           .paint = [](PresentationSpace& ps) {
                             ps.FillRect(ps.WindowRect(), CLR_WHITE);
                             ps.SetColor(CLR_BLACK);
                             ps.CharStringAt({10, 10}, "dessin");
                           }});
    std::string pdf;
    QVERIFY(qt::RenderPdfDocument({.title = "essai", .pages = {page}}, pdf));
    const QString first = PageText(pdf, 1);
    QVERIFY2(first.contains(QStringLiteral("ligne 39")), qPrintable(first));
    QVERIFY2(!first.contains(QStringLiteral("graphique")), qPrintable(first));
    QVERIFY(PageText(pdf, 2).startsWith(QStringLiteral("Le graphique des cycles")));
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(PrintedPdfTest)
#include "printed_pdf_test.moc"
