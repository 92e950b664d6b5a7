/*
 * GUI tests for the console's course page, overtime page and report list. Each test seeds console
 * and training data into a Fixture and opens a TPrincipal with codes 6669 and 1. It then drives
 * widgets found by object name and checks both the rows shown and what ReportCapture records when
 * printing. init and cleanup reset the app context and the dialog hooks around every test, with
 * modal dialogs rejected at once. cleanup also requires that no report manager is left loaded.
 */
#include "app/appcontext.h"
#include "console/pages/tabcursos.h"
#include "console/pages/tabtextra.h"
#include "console/tprincipal.h"
#include "framework/arraybrowse.h"
#include "framework/datepicker.h"
#include "tests/console/trainingdata.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace quor;
using quor::testing::ConsoleData;
using quor::testing::Fixture;
using quor::testing::ReportCapture;
using quor::testing::tituloCount;
using quor::testing::TrainingData;

namespace {

// The company must be in the config and the fixture installed as shared before TPrincipal::open
// reads them. The returned pointer owns the window.
std::unique_ptr<TPrincipal> openConsole(Fixture& fx)
{
    ConsoleData::writeCompanyToConfig(fx);
    fx.installAsShared();
    return std::unique_ptr<TPrincipal>(
        TPrincipal::open(QStringLiteral("6669"), QStringLiteral("1")));
}

// Searches every descendant of root by object name. The result is null when no widget of type T
// has that name.
template <typename T> T* child(QWidget* root, const char* name)
{
    return root->findChild<T*>(QLatin1String(name));
}

// Takes one column from each row and sorts it, so comparisons ignore display order. A row that is
// too short contributes an empty string through value().
QStringList column(const QList<QStringList>& rows, int index)
{
    QStringList values;
    for (const QStringList& row : rows)
        values << row.value(index);
    values.sort();
    return values;
}

} // namespace

class TstCoursePages : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        app().reset();
        TPrincipal::resetDialogs();
        // Every modal dialog returns Rejected immediately, so no test can block waiting on one.
        TPrincipal::dialogs().runModal = [](QDialog&) { return int(QDialog::Rejected); };
    }
    void cleanup()
    {
        TPrincipal::resetDialogs();
        app().reset();
        QVERIFY(!frReportManager::isLoaded());
    }

    void coursesPagePrintsTheSelectedWorkersCourses();
    void reportListPrintsAllCoursesOfTheWorker();
    void overtimePageSearchesAndPrints();
};

// Page 4 lists the selected worker's courses. The pickers filter them by start date, printing
// exports what is shown to PDF, and a new selection reloads the list.
void TstCoursePages::coursesPagePrintsTheSelectedWorkersCourses()
{
    Fixture fx;
    ConsoleData::seed(fx);
    TrainingData::seed(fx);
    RecordingMessageService boxes;
    auto console = openConsole(fx);
    const QString pdf = QDir(fx.dir()).filePath(QStringLiteral("cursos.pdf"));
    ReportCapture capture(pdf);

    QWidget* page = console->page(4);
    QCOMPARE(page->objectName(), QStringLiteral("TabCursos"));
    auto* courses = child<ArrayBrowse>(page, "arrayCursos");
    QVERIFY(courses);
    QCOMPARE(courses->headerHeight(), 36);
    QVERIFY(courses->isFilterBarVisible());
    QVERIFY(courses->isSortingEnabled());
    // The console's reset finds the pickers by name.
    auto* from = console->findChild<QDateEdit*>(QStringLiteral("dtpDe"));
    auto* to = console->findChild<QDateEdit*>(QStringLiteral("dtpA"));
    QVERIFY(from && to);
    QCOMPARE(from->date(), QDate::currentDate());

    // Selecting worker 102 and switching the folder fills the courses browse with all three of
    // that worker's courses.
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(1)); // 102
    console->oFolder1->setCurrentIndex(3);
    QCOMPARE(column(courses->rows(), 0), (QStringList{"MON02", "PRI03", "SEG01"}));

    // Filtering by start dates, then printing what is shown.
    from->setDate(QDate(2026, 3, 2));
    to->setDate(QDate(2026, 3, 20));
    // The 02/03 to 20/03/2026 range drops PRI03 and keeps two courses.
    child<QPushButton>(page, "btnFiltroCursos")->click();
    QCOMPARE(column(courses->rows(), 0), (QStringList{"MON02", "SEG01"}));
    // tituloCount is read before printing so the check after it shows exactly one more titulo
    // recorded.
    const int before = tituloCount();
    child<QPushButton>(page, "btnImprimirCursos")->click();
    QVERIFY2(boxes.messages().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(capture.calls, 1);
    QVERIFY(capture.printed("Cursos por trabajador"));
    QVERIFY(capture.dataSets.startsWith(QLatin1String("Datos 1|Dato001;")));
    QCOMPARE(capture.titulo.toString(), QStringLiteral("'CURSOS POR TRABAJADOR'"));
    QCOMPARE(tituloCount(), before + 1);
    QVERIFY(capture.exported);
    // The PDF must hold both filtered courses, the range dates, the worker heading and a count of
    // 2, and must not mention the course that was filtered out.
    const QString text = testing::pdfText(pdf);
    for (const char* expected :
         {"Seguridad industrial", "Montacargas", "02/03/2026", "20/03/2026", "Trabajador 102",
          "O'NEIL SOTO BRUNO", "Cursos del trabajador: 2", "24.50"})
        QVERIFY2(
            text.contains(QString::fromUtf8(expected)),
            qPrintable(
                QStringLiteral("missing \"%1\" in:\n%2").arg(QString::fromUtf8(expected), text)));
    QVERIFY(!text.contains(QLatin1String("Primeros auxilios")));

    // Every course again; another worker's selection reloads the page unfiltered.
    child<QPushButton>(page, "btnTodasC")->click();
    // btnTodasC removes the date filter, which restores all three courses.
    QCOMPARE(courses->rowCount(), 3);
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(0)); // 101, no course
    // A worker with no course shows one placeholder row, not an empty list.
    QCOMPARE(courses->rows(), QList<QStringList>{CourseList::placeholderRow()});
    QCOMPARE(from->date(), QDate(2026, 3, 2)); // the pickers keep their dates
}

// Generating "Cursos del Trabajador" from the report tree prints the selected worker's courses. It
// also fills page 4 with that worker's single row, whose column 9 holds the worker code.
void TstCoursePages::reportListPrintsAllCoursesOfTheWorker()
{
    Fixture fx;
    ConsoleData::seed(fx);
    TrainingData::seed(fx);
    RecordingMessageService boxes;
    auto console = openConsole(fx);
    ReportCapture capture;
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(2)); // 103, page 1 shown

    const auto items =
        console->treeReportes->findItems(QStringLiteral("Cursos del Trabajador"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    console->treeReportes->setCurrentItem(items.first());
    console->btnGenerar->click();
    QVERIFY2(boxes.messages().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(capture.calls, 1);
    QVERIFY(capture.printed("Cursos por trabajador"));
    auto* courses = child<ArrayBrowse>(console->page(4), "arrayCursos");
    QCOMPARE(courses->rowCount(), 1);
    QCOMPARE(courses->rows().first().value(9), QStringLiteral("103"));

    // Other items of the list print their own documents.
    const auto kardex =
        console->treeReportes->findItems(QStringLiteral("Kardex"), Qt::MatchExactly);
    console->treeReportes->setCurrentItem(kardex.first());
    console->btnGenerar->click();
    QCOMPARE(capture.calls, 2);
    QVERIFY(capture.printed("Kardex del trabajador"));
}

// While chkTiempoE is checked the overtime page lists every period and both pickers are disabled.
// Unchecking it enables the pickers for a date search, and the print title then carries that
// range.
void TstCoursePages::overtimePageSearchesAndPrints()
{
    Fixture fx;
    ConsoleData::seed(fx);
    TrainingData::seed(fx);
    RecordingMessageService boxes;
    auto console = openConsole(fx);
    ReportCapture capture;
    QWidget* page = console->page(10);
    QCOMPARE(page->objectName(), QStringLiteral("tabTExtra"));
    auto* all = child<QCheckBox>(page, "chkTiempoE");
    auto* start = child<DatePicker>(page, "dtpInicioTE");
    auto* close = child<DatePicker>(page, "dtpCierreTE");
    auto* list = child<ArrayBrowse>(page, "arrayTE");
    QVERIFY(all && start && close && list);
    QVERIFY(all->isChecked());
    QVERIFY(!start->isEnabled() && !close->isEnabled());
    // The captions are shown whole and stay clear of their pickers.
    for (const auto& [name, picker] :
         {std::pair{"oLabel65", start}, std::pair{"oLabel64", close}}) {
        auto* caption = child<QLabel>(page, name);
        QVERIFY(caption);
        QVERIFY(caption->width() >= caption->sizeHint().width());
        QVERIFY(caption->geometry().right() < picker->x());
    }
    QStringList headers;
    // Hidden columns are skipped, so only the visible headers are compared.
    for (const BrowseColumn& c : list->columns())
        if (!c.hidden)
            headers << c.header;
    QCOMPARE(headers,
             (QStringList{"Periodo", "Mes", "Concepto", "Desc. Concepto", "Horas", "Fecha"}));

    QVERIFY(console->arrayEmpleadosS->setCurrentRow(1)); // 102
    console->oFolder1->setCurrentIndex(9);
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(list->rows().first().value(0), QStringLiteral("7"));

    all->setChecked(false);
    QVERIFY(start->isEnabled() && close->isEnabled());
    start->setDate(QDate(2026, 1, 5));
    close->setDate(QDate(2026, 1, 11));
    child<QPushButton>(page, "btnBuscarTE")->click();
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->rows().first().value(3), QStringLiteral("TIEMPO EXTRA TRIPLE"));

    child<QPushButton>(page, "btnImprimirTE")->click();
    QVERIFY2(boxes.messages().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(capture.calls, 1);
    QVERIFY(capture.printed("Tiempo extra"));
    // The title is quoted and carries the two picker dates as dd/MM/yyyy.
    QCOMPARE(capture.titulo.toString(),
             QStringLiteral("'TIEMPO EXTRA DEL 05/01/2026 AL 11/01/2026'"));

    all->setChecked(true);
    QVERIFY(!start->isEnabled());
    child<QPushButton>(page, "btnBuscarTE")->click();
    QCOMPARE(list->rowCount(), 3);

    // A worker without overtime: one empty row, and printing stops with the box.
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(0)); // 101
    // Worker 101 has no overtime and shows one placeholder row. Printing then shows the message
    // box instead, and capture.calls stays at 1.
    QCOMPARE(list->rows(), QList<QStringList>{OvertimeList::placeholderRow()});
    child<QPushButton>(page, "btnImprimirTE")->click();
    QCOMPARE(capture.calls, 1);
    QCOMPARE(boxes.texts(), QStringList{"No se encontro a ninguna persona en la lista."});
}

// QTEST_MAIN starts a widget application, which these tests need for the console window.
QTEST_MAIN(TstCoursePages)
#include "tst_coursepages.moc"
