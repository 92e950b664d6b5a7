// A 1,000-page letter run (one employment letter per worker, three growing paragraphs and the
// article that fits the worker) rendered by the report engine to PDF, against the same letters
// laid out directly with QTextLayout on Qt's PDF writer (goal: at most 2).

#include "framework/messageservice.h"
#include "reports/generafastreports.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <algorithm>
#include <cstdio>

using namespace quor;

namespace {

// Each worker becomes one letter, and the band's newpage=1 is expected to give one page per
// letter; main compares the engine PDF's page count with this number.
constexpr int kWorkers = 1000;
// Timed runs per method after the warm-up; with 5 sorted times the median is element 2.
constexpr int kRepeats = 5;

const char* const Streets[] = {"Av. Constitución", "Calle Hidalgo", "Blvd. Díaz Ordaz",
                               "Av. Revolución", "Calle Zaragoza"};
const char* const Jobs[] = {"operador de producción", "supervisora de calidad", "almacenista",
                            "técnico de mantenimiento", "auxiliar administrativa"};

// Builds the rows in the column order that engineRun passes to AssignDataArray (codigo, nombre,
// sexo, puesto, ingreso, domicilio, salario, faltas), and plainRun reads them by the same indexes.
// Example for i = 4: code 1004, "JOSÉ PÉREZ LÓP 4" (the surname is cut to 5 + 4 % 7 = 9
// characters), M, "auxiliar administrativa", "5 de marzo de 2004", "Calle Zaragoza 104, Col.
// Centro", salary 8000 + 4 * 137.25 = 8549.0, absences 0.
ReportRows workers()
{
    ReportRows rows;
    rows.reserve(kWorkers);
    for (int i = 0; i < kWorkers; ++i) {
        // Every third worker (i % 3 == 0) is a woman, which switches the gendered words in both
        // renderings.
        const bool woman = i % 3 == 0;
        // Name lengths cycle from 5 to 11 surname characters, so the paragraphs wrap differently.
        // Salaries cycle over 50 values from 8000.00 to 14725.25, and absences are 0, 12, 24 or
        // 36, so one row in four takes the "no registró faltas" branch.
        rows.append({1000 + i,
                     QStringLiteral("%1 %2 %3")
                         .arg(woman ? QStringLiteral("MARÍA") : QStringLiteral("JOSÉ"))
                         .arg(QStringLiteral("PÉREZ LÓPEZ").left(5 + i % 7))
                         .arg(i),
                     woman ? QStringLiteral("F") : QStringLiteral("M"),
                     QString::fromUtf8(Jobs[i % 5]),
                     QStringLiteral("%1 de %2 de %3")
                         .arg(1 + i % 28)
                         .arg(QStringLiteral("marzo"))
                         .arg(2000 + i % 24),
                     QStringLiteral("%1 %2, Col. Centro")
                         .arg(QString::fromUtf8(Streets[i % 5]))
                         .arg(100 + i),
                     8000.0 + (i % 50) * 137.25, (i % 4) * 12});
    }
    return rows;
}

// Positions are in millimetres from the page margins, which are 25 mm on the left and 20 mm at the
// top. plainRun repeats those offsets and the 166 mm width. The three grow=1 texts are the
// paragraphs whose height follows their content, and the bracketed IF expressions pick the same
// gendered and absence wording that plainRun builds with the ternaries.
const QString Template = QStringLiteral(
    "report title=\"Constancias\"\n"
    "page size=Letter margins=25,20,25,20\n"
    "font family=\"DejaVu Sans\" size=10\n"
    "band data dataset=Datos height=120 newpage=1\n"
    "  text x=0 y=0 w=166 h=6 align=right value=\"Monterrey, N.L., a 13 de diciembre de 2026\"\n"
    "  text x=0 y=14 w=166 h=6 bold=1 value=\"A QUIEN CORRESPONDA\"\n"
    "  text x=0 y=26 w=166 h=5 grow=1 align=justify value=\"Por medio de la presente se hace "
    "constar que [IF(Datos.sexo.003 = 'F', 'la C.', 'el C.')] [Datos.nombre.002], con número de "
    "empleado [Datos.codigo.001], presta sus servicios en esta empresa desde el "
    "[Datos.ingreso.005] con el puesto de [Datos.puesto.004], con un horario de lunes a viernes "
    "y una jornada completa, y que a la fecha se encuentra al corriente de sus obligaciones "
    "laborales y de seguridad social.\"\n"
    "  text x=0 y=33 w=166 h=5 grow=1 align=justify value=\"[IF(Datos.sexo.003 = 'F', 'La "
    "interesada', 'El interesado')] percibe un salario mensual de "
    "[Datos.salario.007|$#,##0.00] y tiene su domicilio en [Datos.domicilio.006]. "
    "[IF(Datos.faltas.008 > 0, 'En el último año registró ' & Datos.faltas.008 & ' faltas "
    "justificadas.', 'En el último año no registró faltas.')] Esta constancia se expide a "
    "petición de [IF(Datos.sexo.003 = 'F', 'la interesada', 'el interesado')] para los fines "
    "que a su interés convengan.\"\n"
    "  text x=0 y=40 w=166 h=5 grow=1 align=justify value=\"Sin otro particular, quedamos a "
    "sus órdenes para cualquier aclaración en el teléfono de recursos humanos o en nuestras "
    "oficinas, en días y horas hábiles.\"\n"
    "  text x=0 y=55 w=166 h=6 align=center value=\"Atentamente\"\n"
    "  line x1=48 y1=80 x2=118 y2=80 width=0.3\n"
    "  text x=0 y=81 w=166 h=6 align=center value=\"Ana Ruiz, Directora de Recursos "
    "Humanos\"\n");

// Creating the manager, binding the rows, loading the layout, preparing, exporting and tearing
// down all fall inside the timed span, so setup and cleanup count against the engine.
qint64 engineRun(const ReportRows& rows, const QString& pdf)
{
    QElapsedTimer timer;
    timer.start();
    frReportManager manager;
    manager.New();
    manager.EngineOptions->SetSilentMode(true);
    // The names must follow the value order of each row from workers(); the template refers to
    // them under the Datos dataset.
    AssignDataArray(manager, rows,
                    {QStringLiteral("codigo"), QStringLiteral("nombre"), QStringLiteral("sexo"),
                     QStringLiteral("puesto"), QStringLiteral("ingreso"),
                     QStringLiteral("domicilio"), QStringLiteral("salario"),
                     QStringLiteral("faltas")},
                    QStringLiteral("Datos"));
    manager.LoadFromString(Template);
    // A failed preparation is only printed: the run still exports and returns its time, and main
    // detects the damage through the page count.
    if (!manager.PrepareReport())
        std::fprintf(stderr, "the engine could not prepare the letters\n");
    manager.DoExport(pdf);
    manager.ClearDataSets();
    manager.DestroyFR();
    return timer.elapsed();
}

// Pages of a PDF file, read by poppler's pdfinfo (0 when it cannot be read).
int pdfPages(const QString& pdf)
{
    // If pdfinfo is missing or prints no "Pages:" line, captured(1) is empty and toInt() gives 0,
    // which main then reports as a page mismatch.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(30000);
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
}

// Lays a paragraph out in the given width and draws it, justified but for its last line;
// returns its height.
double paragraph(QPainter& painter, const QString& text, const QFont& font, QPointF at,
                 double width, Qt::Alignment align)
{
    // Laying out against the painter's device makes the font metrics follow the PDF writer's 300
    // dpi rather than the screen.
    QTextLayout layout(text, font, painter.device());
    QTextOption option(align);
    // A word wider than the line is broken anywhere instead of running past the right edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    // Each line gets the full width and is stacked at the running height; createLine returns an
    // invalid line once the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    layout.draw(&painter, at);
    return y;
}

// The writer's creation and painter.end(), which completes the file, are inside the timed span,
// just as export and teardown are in engineRun.
qint64 plainRun(const ReportRows& rows, const QString& pdf)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(pdf);
    // The writer's logical DPI follows this resolution, so one millimetre is 300 / 25.4 ≈ 11.81
    // device units.
    writer.setResolution(300);
    // Zero margins put the painter's origin at the page corner, so the explicit 25 mm and 20 mm
    // offsets reproduce the template's margins.
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    QFont bold = font;
    bold.setBold(true);
    const double mm = writer.logicalDpiX() / 25.4;
    const double left = 25 * mm, width = 166 * mm;
    // The English locale gives comma grouping and a dot decimal, matching $#,##0.00: 14725.25
    // becomes "14,725.25".
    const QLocale locale(QLocale::English);
    bool first = true;
    for (const QVariantList& row : rows) {
        // A new page is started before every letter except the first, so 1000 rows give 1000 pages
        // with no blank page at the end.
        if (!first)
            writer.newPage();
        first = false;
        const bool woman = row.at(2).toString() == QLatin1String("F");
        const int absences = row.at(7).toInt();
        // The date line is placed at this y, the heading 14 mm lower and the paragraphs 26 mm
        // lower, matching y=0, 14 and 26 in the template.
        double y = 20 * mm;
        painter.setFont(font);
        painter.drawText(QRectF(left, y, width, 6 * mm), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Monterrey, N.L., a 13 de diciembre de 2026"));
        painter.setFont(bold);
        painter.drawText(QRectF(left, y + 14 * mm, width, 6 * mm), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("A QUIEN CORRESPONDA"));
        y += 26 * mm;
        // The multi-argument arg() replaces %1 to %5 in a single pass, so a substituted value is
        // not scanned again for placeholders.
        const QString texts[] = {
            QStringLiteral("Por medio de la presente se hace constar que %1 %2, con número de "
                           "empleado %3, presta sus servicios en esta empresa desde el %4 con el "
                           "puesto de %5, con un horario de lunes a viernes y una jornada "
                           "completa, y que a la fecha se encuentra al corriente de sus "
                           "obligaciones laborales y de seguridad social.")
                .arg(woman ? QStringLiteral("la C.") : QStringLiteral("el C."),
                     row.at(1).toString(), row.at(0).toString(), row.at(4).toString(),
                     row.at(3).toString()),
            QStringLiteral("%1 percibe un salario mensual de $%2 y tiene su domicilio en %3. %4 "
                           "Esta constancia se expide a petición de %5 para los fines que a su "
                           "interés convengan.")
                .arg(woman ? QStringLiteral("La interesada") : QStringLiteral("El interesado"),
                     locale.toString(row.at(6).toDouble(), 'f', 2), row.at(5).toString(),
                     absences > 0
                         ? QStringLiteral("En el último año registró %1 faltas justificadas.")
                               .arg(absences)
                         : QStringLiteral("En el último año no registró faltas."),
                     woman ? QStringLiteral("la interesada") : QStringLiteral("el interesado")),
            QStringLiteral("Sin otro particular, quedamos a sus órdenes para cualquier "
                           "aclaración en el teléfono de recursos humanos o en nuestras "
                           "oficinas, en días y horas hábiles.")};
        painter.setFont(font);
        for (const QString& text : texts)
            y += paragraph(painter, text, font, QPointF(left, y), width, Qt::AlignJustify) + 2 * mm;
        // The 8 mm gap reproduces the template's fixed spacing when the paragraphs take one line
        // each. The last paragraph at 40 mm with height 5 plus the 2 mm gap ends at 47, and 47 + 8
        // = 55, where "Atentamente" sits. The rule at 55 + 25 = 80 and the name at 55 + 26 = 81
        // match the template too.
        y += 8 * mm;
        painter.drawText(QRectF(left, y, width, 6 * mm), Qt::AlignCenter,
                         QStringLiteral("Atentamente"));
        painter.drawLine(QPointF(left + 48 * mm, y + 25 * mm),
                         QPointF(left + 118 * mm, y + 25 * mm));
        painter.drawText(QRectF(left, y + 26 * mm, width, 6 * mm), Qt::AlignCenter,
                         QStringLiteral("Ana Ruiz, Directora de Recursos Humanos"));
    }
    painter.end();
    return timer.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Anything the message service records during the runs makes the program exit with 1.
    RecordingMessageService boxes;
    QTemporaryDir dir;
    const ReportRows rows = workers();
    // Warm-up runs for both methods; their times are discarded.
    engineRun(rows, dir.filePath(QStringLiteral("warm-engine.pdf")));
    plainRun(rows, dir.filePath(QStringLiteral("warm-plain.pdf")));
    std::vector<qint64> engine, plain;
    // Alternating the two methods run by run spreads machine drift over both sets of times.
    for (int run = 0; run < kRepeats; ++run) {
        // Every timed run overwrites the same file name, so the page check reads the last run's
        // output.
        engine.push_back(engineRun(rows, dir.filePath(QStringLiteral("engine.pdf"))));
        plain.push_back(plainRun(rows, dir.filePath(QStringLiteral("plain.pdf"))));
    }
    const int pages = pdfPages(dir.filePath(QStringLiteral("engine.pdf")));
    // After sorting, front() is the minimum and [size / 2] is the median.
    std::sort(engine.begin(), engine.end());
    std::sort(plain.begin(), plain.end());
    std::printf("METHOD wall-clock ms, %d interleaved runs each after a warm-up; ratio of the "
                "minimums; engine min %lld median %lld; QTextLayout min %lld median %lld; "
                "%d pages (QTextLayout %d)\n",
                kRepeats, static_cast<long long>(engine.front()),
                static_cast<long long>(engine[engine.size() / 2]),
                static_cast<long long>(plain.front()),
                static_cast<long long>(plain[plain.size() / 2]), pages,
                pdfPages(dir.filePath(QStringLiteral("plain.pdf"))));
    // Ratio of the minimums. The max(…, 1) avoids dividing by zero for a sub-millisecond plain
    // run; for example, 1800 ms against 900 ms prints 2.00.
    std::printf("RATIO report_engine_letters_vs_qtextlayout %.2f\n",
                double(engine.front()) / double(std::max<qint64>(plain.front(), 1)));
    if (pages != kWorkers)
        std::fprintf(stderr, "expected %d pages, the engine made %d\n", kWorkers, pages);
    if (!boxes.messages().isEmpty())
        std::fprintf(stderr, "messages: %s\n", qPrintable(boxes.texts().join(u'\n')));
    // The program succeeds only with no recorded messages and exactly one engine page per worker.
    return boxes.messages().isEmpty() && pages == kWorkers ? 0 : 1;
}
