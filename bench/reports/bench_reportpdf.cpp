// A 10,000-row overtime report rendered to PDF by the report engine in silent mode, with every
// text of its rows growing with its content, against the same report drawn by hand straight
// onto Qt's PDF writer (same bands, groups with counts and sums, striping, number format and
// page footer). Prints the ratio (goal: at most 1.5) and the process's peak
// memory after the first engine run.

#include "framework/messageservice.h"
#include "reports/generafastreports.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace quor;

namespace {

// Rows come in blocks of 40 per employee code (i / 40), so 10000 rows form 250 worker groups.
constexpr int kRows = 10000;
constexpr int kRepeats = 5;

// TiempoExtra.fr3 with grow=1 on the texts of its data band: each row is measured.
QString growingTemplate()
{
    // When the file cannot be opened, the empty result lacks "grow=1", and main stops with an
    // error.
    QFile file(reportTemplatePath(QStringLiteral("TiempoExtra.fr3")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    bool inData = false;
    for (QString& line : lines) {
        // Each "band " line switches the state, so only text lines after a "band data " line and
        // before the next band get grow=1. Lines before the first band and texts in other bands
        // are left unchanged. The trimmed check accepts indented element lines.
        if (line.startsWith(QLatin1String("band ")))
            inData = line.startsWith(QLatin1String("band data "));
        else if (inData && line.trimmed().startsWith(QLatin1String("text ")))
            line += QStringLiteral(" grow=1");
    }
    return lines.join(u'\n');
}

ReportRows overtimeRows()
{
    ReportRows rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        const int employee = 1000 + i / 40;
        rows.append({2024 - (i % 3), 1 + i % 12, 10 + i % 4,
                     QStringLiteral("Tiempo extra doble %1").arg(i % 4), 1.5 + (i % 7) * 0.5,
                     QStringLiteral("%1 Mar 2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                     employee, QStringLiteral("EMPLEADO DE PRUEBA NUMERO %1").arg(employee)});
    }
    return rows;
}

// Peak resident memory of this process, in MB (Linux); -1 elsewhere.
double peakMemoryMb()
{
    // The line looks like "VmHWM:   123456 kB": mid(6) drops the label, and the first token
    // divided by 1024 gives 120.6 MB.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Same parsing as peakMemoryMb, but VmRSS is the current resident size rather than the high-water
// mark; it returns -1 when the file or the line is missing.
double currentMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

qint64 engineRun(const ReportRows& rows, const QString& layout, const QString& pdf)
{
    QElapsedTimer timer;
    timer.start();
    frReportManager manager;
    manager.New();
    manager.EngineOptions->SetSilentMode(true);
    AssignDataArray(manager, rows,
                    {QStringLiteral("periodo"), QStringLiteral("mes"), QStringLiteral("num_conc"),
                     QStringLiteral("concepto"), QStringLiteral("horas"), QStringLiteral("fecha"),
                     QStringLiteral("codigo"), QStringLiteral("nombre")},
                    QStringLiteral("Datos"));
    manager.LoadFromString(layout);
    // The variables are added after the layout is loaded and before preparation; each value
    // carries its own single quotes, like the quoted strings in the template expressions.
    manager.AddVariable(QStringLiteral("Quor"), QStringLiteral("Nombre.Empresa"),
                        QStringLiteral("'Maquiladora del Norte'"));
    manager.AddVariable(QStringLiteral("Quor"), QStringLiteral("TITULO"),
                        QStringLiteral("'TIEMPO EXTRA'"));
    if (!manager.PrepareReport())
        std::fprintf(stderr, "the engine could not prepare the report\n");
    manager.DoExport(pdf);
    manager.ClearDataSets();
    manager.DestroyFR();
    return timer.elapsed();
}

// The same report drawn by hand on a QPdfWriter, as a competent programmer would write it:
// the title band on the first page, the column header on every page, a group header and a
// footer with the count and the sum of hours for each worker, striped rows, hours as
// #,##0.00 and a "Página X de Y" footer (a first pass counts the pages).
qint64 plainRun(const ReportRows& rows, const QString& pdf)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(pdf);
    writer.setResolution(300);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // One millimetre is 300 / 25.4 ≈ 11.81 device units, because the writer's logical DPI follows
    // the resolution set above.
    const double mm = writer.logicalDpiX() / 25.4;
    const double left = 12 * mm, top = 10 * mm;
    // 279.4 mm is the height of a Letter page; the last 10 mm are kept as a bottom margin.
    const double bottom = (279.4 - 10) * mm;
    const double titleH = 31 * mm, headerH = 7 * mm, groupH = 8 * mm, rowH = 5.5 * mm;
    const double footerH = 9 * mm, pageFooterH = 9 * mm;
    // Rows, group headers and footers must end above this line, which leaves the page footer its 9
    // mm.
    const double limit = bottom - pageFooterH;
    // The column widths in millimetres add up to 192, the width of every rule and fill below; 12 +
    // 192 = 204 mm of the 215.9 mm page.
    const double widths[] = {22, 18, 22, 80, 20, 30};
    const Qt::Alignment aligns[] = {Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter,
                                    Qt::AlignLeft,    Qt::AlignRight,   Qt::AlignHCenter};
    const QStringList captions{QStringLiteral("Periodo"),  QStringLiteral("Mes"),
                               QStringLiteral("Concepto"), QStringLiteral("Descripción"),
                               QStringLiteral("Horas"),    QStringLiteral("Fecha")};
    const QLocale numbers(QLocale::English);
    const QColor brown(0x5a, 0x2d, 0x0c);

    // Walks the report once: with a painter it draws, without one it only counts pages.
    const auto walk = [&](QPainter* painter, int pages) {
        QFont font(QStringLiteral("DejaVu Sans"));
        // Font changes are skipped when counting, because no height in this layout depends on the
        // font; every band height is a fixed constant.
        const auto setFont = [&](double size, bool bold) {
            if (!painter)
                return;
            font.setPointSizeF(size);
            font.setBold(bold);
            painter->setFont(font);
        };
        // x and w are millimetres from the left margin, while y and h already come in device
        // units.
        const auto text = [&](double x, double y, double w, double h, const QString& value,
                              Qt::Alignment align) {
            if (painter)
                painter->drawText(QRectF(left + x * mm, y, w * mm, h), align | Qt::AlignVCenter,
                                  value);
        };
        int page = 1;
        double y = top;
        // The footer is always placed at the fixed bottom position, whatever y is. It reads the
        // current page and the total; on the counting pass the total is 0, but the footer returns
        // before using it.
        const auto pageFooter = [&] {
            if (!painter)
                return;
            const double f = bottom - pageFooterH;
            painter->setPen(QPen(Qt::black, 0.3 * mm));
            painter->drawLine(QPointF(left, f + mm), QPointF(left + 192 * mm, f + mm));
            setFont(7, false);
            text(0, f + 2 * mm, 130, 5 * mm,
                 QStringLiteral("Maquiladora del Norte - R.F.C. MNO800101AB1"), Qt::AlignLeft);
            text(132, f + 2 * mm, 60, 5 * mm,
                 QStringLiteral("Página %1 de %2").arg(page).arg(pages), Qt::AlignRight);
        };
        // y advances even without a painter, so the counting pass follows the same positions as
        // the drawing pass.
        const auto columnHeader = [&] {
            if (painter) {
                painter->fillRect(QRectF(left, y, 192 * mm, headerH), brown);
                painter->setPen(Qt::white);
                setFont(8, true);
                double x = 0;
                for (int c = 0; c < 6; ++c) {
                    text(x, y, widths[c], headerH, captions[c], aligns[c]);
                    x += widths[c];
                }
                painter->setPen(Qt::black);
            }
            y += headerH;
        };
        // Order matters here: the footer is drawn with the old page number, then the page is
        // ended, then the number goes up and the header starts the new page.
        const auto newPage = [&] {
            pageFooter();
            if (painter)
                writer.newPage();
            ++page;
            y = top;
            columnHeader();
        };
        // Example: with y 3 mm above the limit, a 5.5 mm row does not fit and forces a new page
        // before it is drawn.
        const auto room = [&](double height) {
            if (y + height > limit)
                newPage();
        };
        // The 31 mm title band appears only once, at the top of the first page.
        if (painter) {
            setFont(13, true);
            text(36, y, 120, 7 * mm, QStringLiteral("Maquiladora del Norte"), Qt::AlignHCenter);
            setFont(8, false);
            text(36, y + 7 * mm, 120, 5 * mm,
                 QStringLiteral("R.F.C. MNO800101AB1    Registro patronal A1234567890"),
                 Qt::AlignHCenter);
            text(36, y + 12 * mm, 120, 5 * mm, QStringLiteral("Av. Industrial 100 Monterrey"),
                 Qt::AlignHCenter);
            setFont(11, true);
            text(36, y + 19 * mm, 120, 7 * mm, QStringLiteral("TIEMPO EXTRA"), Qt::AlignHCenter);
            setFont(7, false);
            text(156, y, 36, 5 * mm,
                 QStringLiteral("Fecha: ") +
                     QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                 Qt::AlignRight);
            text(156, y + 5 * mm, 36, 5 * mm,
                 QStringLiteral("Hora: ") + QTime::currentTime().toString(QStringLiteral("HH:mm")),
                 Qt::AlignRight);
            painter->setPen(QPen(brown, 0.6 * mm));
            painter->drawLine(QPointF(left, y + 28 * mm), QPointF(left + 192 * mm, y + 28 * mm));
            painter->setPen(Qt::black);
        }
        y += titleH;
        columnHeader();
        qsizetype i = 0;
        // Each outer pass handles one group of rows that share an employee code, found by walking
        // consecutive rows. A worker whose rows were not adjacent would appear as several groups.
        while (i < rows.size()) {
            const QVariant worker = rows[i].at(6);
            // The group header asks for room for one row as well, so it never ends up alone at the
            // bottom of a page.
            room(groupH + rowH);
            if (painter) {
                painter->fillRect(QRectF(left, y + mm, 192 * mm, 6 * mm), QColor(0xf1, 0xe7, 0xdf));
                setFont(9, true);
                text(0, y + mm, 192, 6 * mm,
                     QStringLiteral("Trabajador %1   %2")
                         .arg(worker.toString(), rows[i].at(7).toString()),
                     Qt::AlignLeft);
                setFont(8, false);
            }
            y += groupH;
            int count = 0;
            double hours = 0;
            // i and count advance together; the loop stops when the employee code changes or the
            // rows run out, leaving i on the next group's first row.
            for (; i < rows.size() && rows[i].at(6) == worker; ++i, ++count) {
                room(rowH);
                const QVariantList& row = rows[i];
                if (painter) {
                    // The stripe falls on odd rows of each group and starts over in every group.
                    if (count % 2 == 1)
                        painter->fillRect(QRectF(left, y, 192 * mm, rowH),
                                          QColor(0xf8, 0xf4, 0xf1));
                    const QString values[] = {row.at(0).toString(),
                                              row.at(1).toString(),
                                              row.at(2).toString(),
                                              row.at(3).toString(),
                                              numbers.toString(row.at(4).toDouble(), 'f', 2),
                                              row.at(5).toString()};
                    double x = 0;
                    for (int c = 0; c < 6; ++c) {
                        text(x, y, widths[c], rowH, values[c], aligns[c]);
                        x += widths[c];
                    }
                }
                hours += row.at(4).toDouble();
                y += rowH;
            }
            // When the footer does not fit, it moves to the next page below the column header.
            room(footerH);
            if (painter) {
                painter->setPen(QPen(brown, 0.3 * mm));
                painter->drawLine(QPointF(left, y + mm), QPointF(left + 192 * mm, y + mm));
                painter->setPen(Qt::black);
                setFont(8, true);
                text(0, y + 2 * mm, 100, 6 * mm, QStringLiteral("Registros: %1").arg(count),
                     Qt::AlignLeft);
                text(100, y + 2 * mm, 42, 6 * mm, QStringLiteral("Total de horas:"),
                     Qt::AlignRight);
                text(142, y + 2 * mm, 20, 6 * mm, numbers.toString(hours, 'f', 2), Qt::AlignRight);
                setFont(8, false);
            }
            y += footerH;
        }
        // The last page gets its footer here, and the final page number is the page count the
        // counting pass returns.
        pageFooter();
        return page;
    };
    // The counting pass needs no painter, so the total for "Página X de Y" is known before the
    // first page is drawn. Both passes are timed.
    const int pages = walk(nullptr, 0);
    QPainter painter(&writer);
    walk(&painter, pages);
    painter.end();
    return timer.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RecordingMessageService boxes;
    QTemporaryDir dir;
    const ReportRows rows = overtimeRows();
    // Taken after the rows are built and before any rendering, as the baseline printed next to the
    // peak.
    const double before = currentMemoryMb();

    const QString layout = growingTemplate();
    // This rejects both a missing file and a layout whose data band has no text lines.
    if (!layout.contains(QLatin1String("grow=1"))) {
        std::fprintf(stderr, "TiempoExtra.fr3 not found or without a data band\n");
        return 1;
    }
    // Only the plain path is warmed up, so the engine's first timed run also pays its first-use
    // costs.
    plainRun(rows, dir.filePath(QStringLiteral("warm.pdf"))); // fonts and PDF writer warmed up
    // Interleaved runs: the machines are shared, a single run is noisy.
    std::vector<qint64> engine, plain;
    double peak = 0;
    for (int run = 0; run < kRepeats; ++run) {
        engine.push_back(engineRun(rows, layout, dir.filePath(QStringLiteral("engine.pdf"))));
        // VmHWM is a high-water mark, so the value read after the first engine run also covers the
        // rows, the warm-up and anything earlier.
        if (run == 0)
            peak = peakMemoryMb();
        plain.push_back(plainRun(rows, dir.filePath(QStringLiteral("plain.pdf"))));
    }
    std::sort(engine.begin(), engine.end());
    std::sort(plain.begin(), plain.end());
    // With kRepeats = 5, index 2 of each sorted vector is the median.
    const qint64 engineMedian = engine[engine.size() / 2], plainMedian = plain[plain.size() / 2];
    std::printf("METHOD wall-clock ms, %d interleaved runs each after a warm-up; ratio of the "
                "minimums; engine min %lld median %lld; plain min %lld median %lld\n",
                kRepeats, static_cast<long long>(engine.front()),
                static_cast<long long>(engineMedian), static_cast<long long>(plain.front()),
                static_cast<long long>(plainMedian));
    // The ratio of the minimums; max(…, 1) avoids dividing by zero.
    std::printf("RATIO report_engine_vs_plain_pdf %.2f\n",
                double(engine.front()) / double(std::max<qint64>(plain.front(), 1)));
    std::printf("MEMORY peak_rss_mb %.1f (before the runs %.1f)\n", peak, before);
    // The sizes come from the last timed run's files and are whole kilobytes, rounded down.
    std::printf(
        "SIZE report_engine_pdf_kb %lld plain_pdf_kb %lld\n",
        static_cast<long long>(QFileInfo(dir.filePath(QStringLiteral("engine.pdf"))).size() / 1024),
        static_cast<long long>(QFileInfo(dir.filePath(QStringLiteral("plain.pdf"))).size() / 1024));
    if (!boxes.messages().isEmpty())
        std::fprintf(stderr, "messages: %s\n", qPrintable(boxes.texts().join(u'\n')));
    // The benchmark fails only when the message service recorded something; the timing ratio does
    // not affect the exit code.
    return boxes.messages().isEmpty() ? 0 : 1;
}
