// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "qt_bridge/qt_text.h"
#include "gui/cups_library.h"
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

// A connection of our own to the scheduler, closed however the caller leaves.
class Connection {
 public:
  Connection()
      : cups_(Cups()),
        http_(cups_.httpConnect2(cups_.cupsServer(), cups_.ippPort(), nullptr, AF_UNSPEC, cups_.cupsEncryption(), 1,
                                 30000, nullptr)) {
    if (http_ != nullptr) return;
    // libcups does not always record why a connection failed; the system does.
    const int error = errno;
    if (cups_.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
      ThrowPrintSystemError(cups_.cupsLastError(), cups_.cupsLastErrorString());
    }
    ThrowPrintSystemError(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, error != 0 ? std::strerror(error) : nullptr);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { cups_.httpClose(http_); }
  http_t* get() const { return http_; }

 private:
  const CupsLibrary& cups_;
  http_t* http_;
};

// Hands the finished document to the scheduler as one job and waits for each
// step's answer, so that a job the print system refuses (a queue that rejects
// jobs, a user it denies, a scheduler that went away) is an error and not a
// silent loss. A stopped queue still takes the job and holds it: that is not
// a failure. A job that was opened but not completed is cancelled, so no half
// a report is printed.
void SubmitJob(const QString& printer, const QString& title, const QByteArray& pdf) {
  // The queue's own name: an instance ("queue/instance") names only a set of
  // the user's options, and the queue applies its defaults to the job.
  const QByteArray queue = printer.section('/', 0, 0).toUtf8();
  const QByteArray name = title.toUtf8();
  const CupsLibrary& cups = Cups();
  Connection connection;
  const int job = cups.cupsCreateJob(connection.get(), queue.constData(), name.constData(), 0, nullptr);
  if (job == 0) ThrowPrintSystemError(cups.cupsLastError(), cups.cupsLastErrorString());

  // The failure as the scheduler told it, before cancelling overwrites it.
  auto fail = [&](ipp_status_t status, const char* text) {
    const std::string said = text != nullptr ? text : "";
    cups.cupsCancelJob2(connection.get(), queue.constData(), job, 0);
    ThrowPrintSystemError(status, said.c_str());
  };
  if (cups.cupsStartDocument(connection.get(), queue.constData(), job, name.constData(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE) {
    fail(cups.cupsLastError(), cups.cupsLastErrorString());
  }
  constexpr qsizetype kChunk = 64 * 1024;
  for (qsizetype at = 0; at < pdf.size(); at += kChunk) {
    const qsizetype length = std::min(kChunk, pdf.size() - at);
    if (cups.cupsWriteRequestData(connection.get(), pdf.constData() + at, static_cast<size_t>(length)) !=
        HTTP_STATUS_CONTINUE) {
      fail(cups.cupsLastError(), cups.cupsLastErrorString());
    }
  }
  const ipp_status_t finished = cups.cupsFinishDocument(connection.get(), queue.constData());
  // The successful statuses run up to 0x0007; "ok, some options ignored" is one.
  if (finished > IPP_STATUS_OK_EVENTS_COMPLETE) fail(finished, cups.cupsLastErrorString());
}

}  // namespace

QString PrintCopyPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/veltara/2D.temp";
}

QString DefaultPrinterName() {
  // Asked over a connection of our own first: when the print system cannot be
  // reached at all, CUPS would only say that there is no default printer.
  const CupsLibrary& cups = Cups();
  http_t* connection =
      cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC, cups.cupsEncryption(), 1, 30000, nullptr);
  if (connection == nullptr) ThrowPrintSystemError(cups.cupsLastError(), cups.cupsLastErrorString());
  cups_dest_t* dest = cups.cupsGetNamedDest(connection, nullptr, nullptr);
  if (dest == nullptr) {
    const ipp_status_t status = cups.cupsLastError();
    const std::string text = cups.cupsLastErrorString() != nullptr ? cups.cupsLastErrorString() : "";
    cups.httpClose(connection);
    if (status == IPP_STATUS_OK || status == IPP_STATUS_ERROR_NOT_FOUND) throw EPrinter(kNoDefaultPrinter);
    ThrowPrintSystemError(status, text.c_str());
  }
  QString name = QString::fromUtf8(dest->name);
  if (dest->instance != nullptr) name += '/' + QString::fromUtf8(dest->instance);
  cups.cupsFreeDests(1, dest);
  cups.httpClose(connection);
  return name;
}

bool PrintingInProgress() { return printing; }

void PrintReportArea(const QTextEdit& area, const QString& caption) {
  PrintingFlag flag;
  const QString printerName = DefaultPrinterName();
  const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
  if (info.isNull()) throw EPrinter(kNoDefaultPrinter);
  // The printer's own settings give the paper, its orientation and the
  // printable area; the pages are drawn into a PDF of exactly that layout,
  // which goes to the print system as the job.
  QPrinter printer(info, QPrinter::HighResolution);
  if (!printer.isValid()) throw EPrinter(kPrinterNotValid);
  // No margins of our own: the page area is the printer's whole printable area.
  printer.setFullPage(false);
  printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());
  const QPageLayout pageLayout = printer.pageLayout();
  const int resolution = printer.resolution();
  const QRectF page(QPointF(0, 0), pageLayout.paintRectPixels(resolution).size());
  // A printer whose driver leaves no area to print on cannot be used.
  if (!pageLayout.isValid() || resolution <= 0 || page.isEmpty()) throw EPrinter(kPrinterNotValid);

  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  QPdfWriter writer(&pdf);
  writer.setTitle(caption);
  writer.setCreator(QStringLiteral("Veltara"));
  writer.setResolution(resolution);
  if (!writer.setPageLayout(pageLayout)) throw EPrinter(kPrinterNotValid);

  // The text as it stands now; the user may go on editing while pages go out.
  std::unique_ptr<QTextDocument> document(area.document()->clone());
  UsePointSizes(*document);
  document->documentLayout()->setPaintDevice(&writer);
  document->setDocumentMargin(0);
  document->setPageSize(page.size());
  const std::set<int> pagesWithText = PagesWithText(*document, page.height());

  QPainter painter;
  if (!painter.begin(&writer)) throw EPrinter(kPrinterNotValid);
  const int pageCount = document->pageCount();
  for (int index = 0; index < pageCount; ++index) {
    // An empty report is one blank page; after that, a page that would take
    // no text ends the job rather than adding paper.
    if (index > 0 && !pagesWithText.contains(index)) break;
    if (index > 0 && !writer.newPage()) throw EPrinter(kPrinterNotValid);  // nothing has gone out yet
    painter.save();
    const QRectF shown(0, index * page.height(), page.width(), page.height());
    painter.translate(0, -shown.top());
    painter.setClipRect(shown);
    // The document draws itself, pictures included.
    document->drawContents(&painter, shown);
    painter.restore();
    QCoreApplication::processEvents();
  }
  if (!painter.end()) throw EPrinter(kPrinterNotValid);
  SubmitJob(printerName, caption, pdf.data());
}

}  // namespace veltara::gui
