// A 10,000-row overtime report rendered to PDF by the report engine in silent mode, with every
// text of its rows growing with its content, against the same rows painted as a plain table
// straight onto Qt's PDF writer. Prints the ratio (goal: at most 1.5) and the process's peak
// memory after the first engine run.

#include "framework/messageservice.h"
#include "reports/generafastreports.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace quor;

namespace {

constexpr int kRows = 10000;
constexpr int kRepeats = 5;

// TiempoExtra.fr3 with grow=1 on the texts of its data band: each row is measured.
QString growingTemplate()
{
    QFile file(reportTemplatePath(QStringLiteral("TiempoExtra.fr3")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    bool inData = false;
    for (QString& line : lines) {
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
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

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

qint64 plainRun(const ReportRows& rows, const QString& pdf)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(pdf);
    writer.setResolution(300);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    painter.setFont(font);
    const double mm = writer.logicalDpiX() / 25.4;
    const double widths[] = {22, 18, 22, 80, 20, 30};
    const double rowHeight = 5.5 * mm;
    const double top = 10 * mm, bottom = (279.4 - 10) * mm, left = 12 * mm;
    double y = top;
    for (const QVariantList& row : rows) {
        if (y + rowHeight > bottom) {
            writer.newPage();
            y = top;
        }
        double x = left;
        for (int column = 0; column < 6; ++column) {
            painter.drawText(QRectF(x, y, widths[column] * mm, rowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, row.at(column).toString());
            x += widths[column] * mm;
        }
        y += rowHeight;
    }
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
    const double before = currentMemoryMb();

    const QString layout = growingTemplate();
    if (!layout.contains(QLatin1String("grow=1"))) {
        std::fprintf(stderr, "TiempoExtra.fr3 not found or without a data band\n");
        return 1;
    }
    plainRun(rows, dir.filePath(QStringLiteral("warm.pdf"))); // fonts and PDF writer warmed up
    // Interleaved runs: the machines are shared, a single run is noisy.
    std::vector<qint64> engine, plain;
    double peak = 0;
    for (int run = 0; run < kRepeats; ++run) {
        engine.push_back(engineRun(rows, layout, dir.filePath(QStringLiteral("engine.pdf"))));
        if (run == 0)
            peak = peakMemoryMb();
        plain.push_back(plainRun(rows, dir.filePath(QStringLiteral("plain.pdf"))));
    }
    std::sort(engine.begin(), engine.end());
    std::sort(plain.begin(), plain.end());
    const qint64 engineMedian = engine[engine.size() / 2], plainMedian = plain[plain.size() / 2];
    std::printf("METHOD wall-clock ms, %d interleaved runs each after a warm-up; ratio of the "
                "minimums; engine min %lld median %lld; plain min %lld median %lld\n",
                kRepeats, static_cast<long long>(engine.front()),
                static_cast<long long>(engineMedian), static_cast<long long>(plain.front()),
                static_cast<long long>(plainMedian));
    std::printf("RATIO report_engine_vs_plain_pdf %.2f\n",
                double(engine.front()) / double(std::max<qint64>(plain.front(), 1)));
    std::printf("MEMORY peak_rss_mb %.1f (before the runs %.1f)\n", peak, before);
    std::printf(
        "SIZE report_engine_pdf_kb %lld plain_pdf_kb %lld\n",
        static_cast<long long>(QFileInfo(dir.filePath(QStringLiteral("engine.pdf"))).size() / 1024),
        static_cast<long long>(QFileInfo(dir.filePath(QStringLiteral("plain.pdf"))).size() / 1024));
    if (!boxes.messages().isEmpty())
        std::fprintf(stderr, "messages: %s\n", qPrintable(boxes.texts().join(u'\n')));
    return boxes.messages().isEmpty() ? 0 : 1;
}
