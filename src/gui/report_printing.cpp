#include "gui/report_printing.h"

#include <cups/cups.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <set>

#include "gui/qt_text.h"
#include "gui/report_rtf.h"

namespace veltara::gui {
namespace {

bool printing = false;

// At most one job is open at a time; the flag drops however the job ends.
class PrintingFlag {
 public:
  PrintingFlag() {
    if (printing) throw EPrinter(kPrintingInProgress);
    printing = true;
  }
  PrintingFlag(const PrintingFlag&) = delete;
  PrintingFlag& operator=(const PrintingFlag&) = delete;
  ~PrintingFlag() { printing = false; }
};

// The window fonts are pixel heights at 96 dpi. On a printer a pixel is a
// printer dot, so the copy being printed gets the same sizes in points.
void UsePointSizes(QTextDocument& document) {
  QFont font = document.defaultFont();
  if (font.pointSizeF() <= 0) {
    font.setPointSizeF(HalfPointsOf(font) / 2.0);
    document.setDefaultFont(font);
  }
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      QTextCharFormat format = fragment.charFormat();
      if (!format.hasProperty(QTextFormat::FontPixelSize)) continue;
      const double points = HalfPointsOf(format.font()) / 2.0;
      format.clearProperty(QTextFormat::FontPixelSize);
      format.setFontPointSize(points);
      QTextCursor cursor(&document);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
}

// The pages on which at least one line of text begins, from the document's
// own pagination. A line taller than a page runs on over the pages after it;
// those take no text of their own.
std::set<int> PagesWithText(QTextDocument& document, qreal pageHeight) {
  std::set<int> pages;
  QAbstractTextDocumentLayout* layout = document.documentLayout();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const qreal top = layout->blockBoundingRect(block).top();
    const QTextLayout* lines = block.layout();
    for (int i = 0; i < lines->lineCount(); ++i) {
      pages.insert(static_cast<int>(std::floor((top + lines->lineAt(i).y()) / pageHeight)));
    }
  }
  return pages;
}

// The print system's last error, as the system states it.
[[noreturn]] void ThrowSystemError(ipp_status_t status, const char* text) {
  if (status == IPP_STATUS_OK || text == nullptr || *text == '\0') throw EPrinter(kOsCallFailed);
  throw EPrinter("System Error.  Code: " + std::to_string(static_cast<int>(status)) + ".\n" + text);
}

}  // namespace

QString PrintCopyPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/veltara/2D.temp";
}

QString DefaultPrinterName() {
  // Asked over a connection of our own first: when the print system cannot be
  // reached at all, CUPS would only say that there is no default printer.
  http_t* connection =
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
  if (connection == nullptr) ThrowSystemError(cupsLastError(), cupsLastErrorString());
  cups_dest_t* dest = cupsGetNamedDest(connection, nullptr, nullptr);
  if (dest == nullptr) {
    const ipp_status_t status = cupsLastError();
    const std::string text = cupsLastErrorString() != nullptr ? cupsLastErrorString() : "";
    httpClose(connection);
    if (status == IPP_STATUS_OK || status == IPP_STATUS_ERROR_NOT_FOUND) throw EPrinter(kNoDefaultPrinter);
    ThrowSystemError(status, text.c_str());
  }
  QString name = QString::fromUtf8(dest->name);
  if (dest->instance != nullptr) name += '/' + QString::fromUtf8(dest->instance);
  cupsFreeDests(1, dest);
  httpClose(connection);
  return name;
}

bool PrintingInProgress() { return printing; }

void PrintReportArea(const QTextEdit& area, const QString& caption) {
  PrintingFlag flag;
  const QPrinterInfo info = QPrinterInfo::printerInfo(DefaultPrinterName());
  if (info.isNull()) throw EPrinter(kNoDefaultPrinter);
  QPrinter printer(info, QPrinter::HighResolution);
  if (!printer.isValid()) throw EPrinter(kPrinterNotValid);
  printer.setDocName(caption);
  // No margins of our own: the page area is the printer's whole printable area.
  printer.setFullPage(false);
  printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());

  // The text as it stands now; the user may go on editing while pages go out.
  std::unique_ptr<QTextDocument> document(area.document()->clone());
  UsePointSizes(*document);
  document->documentLayout()->setPaintDevice(&printer);
  document->setDocumentMargin(0);
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  document->setPageSize(page.size());
  const std::set<int> pagesWithText = PagesWithText(*document, page.height());

  QPainter painter;
  if (!painter.begin(&printer)) throw EPrinter(kPrinterNotValid);
  const int pageCount = document->pageCount();
  for (int index = 0; index < pageCount; ++index) {
    // An empty report is one blank page; after that, a page that would take
    // no text ends the job rather than adding paper.
    if (index > 0 && !pagesWithText.contains(index)) break;
    if (index > 0 && !printer.newPage()) {
      printer.abort();  // no half a report on paper
      throw EPrinter(kPrinterNotValid);
    }
    painter.save();
    const QRectF shown(0, index * page.height(), page.width(), page.height());
    painter.translate(0, -shown.top());
    painter.setClipRect(shown);
    document->drawContents(&painter, shown);
    painter.restore();
    QCoreApplication::processEvents();
  }
  if (!painter.end()) throw EPrinter(kPrinterNotValid);
}

}  // namespace veltara::gui
