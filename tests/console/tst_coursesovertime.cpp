/*
 * Checks the console's course and overtime lists against a small seeded database. Before each
 * test, init resets the shared app context, builds a Fixture, seeds console and training data and
 * installs the fixture as shared; cleanup tears it down and checks that the report engine is no
 * longer loaded. The load functions return rows of strings, or one placeholder row of empty
 * strings when nothing matches. The print functions are observed through ReportCapture, the
 * messages recorded by RecordingMessageService, and the count of TITULO general variables.
 */
#include "app/appcontext.h"
#include "console/courses.h"
#include "console/overtime.h"
#include "tests/console/trainingdata.h"

#include <QtTest>

using namespace quor;
using quor::testing::ConsoleData;
using quor::testing::Fixture;
using quor::testing::ReportCapture;
using quor::testing::tituloCount;
using quor::testing::TrainingData;

namespace {

// Course keys in the order given: the statement leaves the order to the database.
QStringList sortedKeys(const QList<QStringList>& rows)
{
    // Collects column 0 of each row. A placeholder row gives one empty key, so the expected list
    // for "no course" is {QString()}.
    QStringList keys;
    for (const QStringList& row : rows)
        keys << row.value(0);
    // Sorting makes the comparison independent of row order; an empty input gives an empty list.
    keys.sort();
    return keys;
}

// Returns the first row whose column 0 equals key, or an empty list, so a missing course fails the
// QCOMPARE instead of indexing past the end.
QStringList rowWithKey(const QList<QStringList>& rows, const QString& key)
{
    for (const QStringList& row : rows)
        if (row.value(0) == key)
            return row;
    return {};
}

// Builds "column0/column2" for each row and keeps the load order. For example, the row {"2", "1",
// "11", ...} gives "2/11", and the all-empty placeholder row gives "/".
QStringList periods(const QList<QStringList>& rows)
{
    QStringList list;
    for (const QStringList& row : rows)
        list << row.value(0) + u'/' + row.value(2);
    return list;
}

} // namespace

class TstCoursesOvertime : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Resets the shared app context before the fixture is built, so general variables left by
        // an earlier test do not count here.
        app().reset();
        m_fx = std::make_unique<Fixture>();
        ConsoleData::seed(*m_fx);
        TrainingData::seed(*m_fx);
        m_fx->installAsShared();
    }
    void cleanup()
    {
        m_fx.reset();
        app().reset();
        // Any print path that leaves frReportManager loaded after teardown fails here.
        QVERIFY(!frReportManager::isLoaded());
    }

    void courseRowsOfTheWorker();
    void courseStartRange_data();
    void courseStartRange();
    void coursePrintAppendsTitleAndPrintsRows();
    void workerWithoutCoursesPrintsNothing();
    void overtimeNewestFirstOfItsConceptsOnly();
    void overtimeRange_data();
    void overtimeRange();
    void overtimeTitles();
    void overtimePrintRendersTheWorkersRecords();
    void noOvertimeStopsThePrint();

private:
    std::unique_ptr<Fixture> m_fx;
};

void TstCoursesOvertime::courseRowsOfTheWorker()
{
    const QList<QStringList> rows =
        CourseList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"));
    // Worker 102 of company 1 has three courses; the keys are sorted because the row order is not
    // fixed.
    QCOMPARE(sortedKeys(rows), (QStringList{"MON02", "PRI03", "SEG01"}));
    for (const QStringList& row : rows)
        QCOMPARE(row.size(), CourseList::kColumnCount);
    QCOMPARE(
        rowWithKey(rows, QStringLiteral("SEG01")),
        (QStringList{"SEG01", "Seguridad industrial", "02/03/2026", "06/03/2026", "9.50", "2",
                     "16.00", "501", QString::fromUtf8("LUIS PEÑA"), "102", "O'NEIL SOTO BRUNO"}));
    // A course without a grade shows an empty grade.
    const QStringList ungraded = rowWithKey(rows, QStringLiteral("MON02"));
    // Column 4 holds the grade and column 6 stays filled even when the grade is empty.
    QCOMPARE(ungraded.value(4), QString());
    QCOMPARE(ungraded.value(6), QStringLiteral("8.50"));

    // The other worker of the same session sees his own enrolment only.
    const QList<QStringList> other =
        CourseList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("103"));
    // Worker 103 shares the session but gets one row with his own grade and name.
    QCOMPARE(other.size(), 1);
    QCOMPARE(other.first().value(4), QStringLiteral("7.00"));
    QCOMPARE(other.first().value(10), QStringLiteral("ZAMORA VEGA CARLA"));

    // No worker chosen yet (the header's caption): nothing is asked, the placeholder row.
    QCOMPARE(CourseList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("Codigo")),
             QList<QStringList>{CourseList::placeholderRow()});
    QCOMPARE(OvertimeList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("Codigo")),
             QList<QStringList>{OvertimeList::placeholderRow()});
    // Another company's number finds nothing: the placeholder row.
    QCOMPARE(CourseList::load(m_fx->db(), QStringLiteral("2"), QStringLiteral("102")),
             QList<QStringList>{CourseList::placeholderRow()});
}

void TstCoursesOvertime::courseStartRange_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("both ends included")
        << QDate(2026, 3, 2) << QDate(2026, 3, 20) << QStringList{"MON02", "SEG01"};
    QTest::newRow("one day") << QDate(2026, 3, 20) << QDate(2026, 3, 20) << QStringList{"MON02"};
    // After the last start, load returns the placeholder row, which sortedKeys turns into {""}.
    QTest::newRow("after the last start")
        << QDate(2026, 3, 22) << QDate(2026, 12, 31) << QStringList{QString()};
    // A reversed range matches nothing, so the result is again the placeholder.
    QTest::newRow("from after to")
        << QDate(2026, 3, 21) << QDate(2026, 3, 2) << QStringList{QString()};
}

void TstCoursesOvertime::courseStartRange()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, keys);
    const QList<QStringList> rows = CourseList::load(m_fx->db(), QStringLiteral("1"),
                                                     QStringLiteral("102"), DateRange{from, to});
    QCOMPARE(sortedKeys(rows), keys);
    // Every case here yields at least the placeholder row, so first() always has a row to check.
    QCOMPARE(rows.first().size(), CourseList::kColumnCount);
}

void TstCoursesOvertime::coursePrintAppendsTitleAndPrintsRows()
{
    RecordingMessageService boxes;
    ReportCapture capture;
    const QList<QStringList> rows =
        CourseList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"));
    const int before = tituloCount();
    // The same rows are printed twice to show that each print appends another TITULO instead of
    // replacing the last one.
    QVERIFY(printCourses(rows));
    QVERIFY(printCourses(rows));
    QCOMPARE(capture.calls, 2);
    QCOMPARE(tituloCount(), before + 2);
    // The newest general variable is the TITULO with the course report title.
    QCOMPARE(app().aVariables_Gral.last(),
             (GeneralVariable{QStringLiteral("TITULO"), QStringLiteral("CURSOS POR TRABAJADOR")}));
    QVERIFY(capture.printed("Cursos por trabajador"));
    QCOMPARE(capture.titulo.toString(), QStringLiteral("'CURSOS POR TRABAJADOR'"));
    // The rows are registered as the dataset "Datos 1", with one field DatoNNN for each of the
    // eleven columns.
    QCOMPARE(capture.dataSets, QStringLiteral("Datos 1|Dato001;Dato002;Dato003;Dato004;Dato005;"
                                              "Dato006;Dato007;Dato008;Dato009;Dato010;Dato011;"));
    QVERIFY(boxes.messages().isEmpty());

    // Nothing shown at all (every row filtered out): the stop box, and the title still joins.
    QVERIFY(!printCourses({}));
    // The call count is unchanged, so the empty print never reached the engine.
    QCOMPARE(capture.calls, 2);
    // Even the failed print adds a TITULO, which brings the count to three.
    QCOMPARE(tituloCount(), before + 3);
    QCOMPARE(boxes.messages().size(), 1);
    QCOMPARE(boxes.messages().first().kind, MessageService::Kind::Stop);
    QCOMPARE(boxes.messages().first().text,
             QStringLiteral("No se encontro a ninguna persona en la lista."));
    QCOMPARE(boxes.messages().first().title, QStringLiteral("No existe informacion a imprimir"));
}

void TstCoursesOvertime::workerWithoutCoursesPrintsNothing()
{
    RecordingMessageService boxes;
    // The PDF path lies in the fixture's directory so that its absence can be checked after the
    // failed print.
    const QString pdf = QDir(m_fx->dir()).filePath(QStringLiteral("cursos.pdf"));
    ReportCapture capture(pdf);
    const QList<QStringList> rows =
        CourseList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("101"));
    QCOMPARE(rows, QList<QStringList>{CourseList::placeholderRow()});
    QCOMPARE(rows.first().size(), 11);
    // All eleven entries of the placeholder row are empty strings.
    QVERIFY(rows.first().join(QString()).isEmpty());

    // The empty row is no course: nothing is printed and the stop box says so.
    QVERIFY(!printCourses(rows));
    // A placeholder row counts as no data: no engine call and no PDF file.
    QCOMPARE(capture.calls, 0);
    QVERIFY(!QFileInfo::exists(pdf));
    QCOMPARE(boxes.texts(),
             QStringList{QStringLiteral("No se encontro a ninguna persona en la lista.")});
    QCOMPARE(boxes.messages().first().kind, MessageService::Kind::Stop);
}

void TstCoursesOvertime::overtimeNewestFirstOfItsConceptsOnly()
{
    const QList<QStringList> rows =
        OvertimeList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"));
    // Rows are ordered by year and then period, both descending, so period 50 comes after periods
    // 7 and 2.
    QCOMPARE(periods(rows), (QStringList{"7/13", "2/11", "50/10"}));
    // The layout is period, month, concept number, concept, hours, date, code and name, followed
    // by an empty ninth entry.
    QCOMPARE(rows.at(1), (QStringList{"2", "1", "11", "TIEMPO EXTRA TRIPLE", "2.50", "05/01/2026",
                                      "102", "O'NEIL SOTO BRUNO", QString()}));

    const QList<QStringList> none =
        OvertimeList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("101"));
    QCOMPARE(none, QList<QStringList>{OvertimeList::placeholderRow()});
    // The placeholder row is as wide as a loaded overtime row, and all its entries are empty.
    QCOMPARE(none.first().size(), OvertimeList::kColumnCount);
    QVERIFY(none.first().join(QString()).isEmpty());
}

void TstCoursesOvertime::overtimeRange_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("rows");
    // Period 2 runs 05/01 to 11/01/2026, period 7 06/04 to 12/04/2026.
    QTest::newRow("both ends included")
        << QDate(2026, 1, 5) << QDate(2026, 4, 12) << QStringList{"7/13", "2/11"};
    // Period 2 starts on 05/01, one day before the range opens, so only period 7 remains.
    QTest::newRow("starts before the range")
        << QDate(2026, 1, 6) << QDate(2026, 4, 12) << QStringList{"7/13"};
    // Period 7 closes on 12/04, one day after the range ends, so only period 2 remains.
    QTest::newRow("closes after the range")
        << QDate(2026, 1, 5) << QDate(2026, 4, 11) << QStringList{"2/11"};
    // "/" is what periods() makes of the placeholder row.
    QTest::newRow("nothing") << QDate(2027, 1, 1) << QDate(2027, 12, 31) << QStringList{"/"};
}

void TstCoursesOvertime::overtimeRange()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, rows);
    QCOMPARE(periods(OvertimeList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"),
                                        DateRange{from, to})),
             rows);
}

void TstCoursesOvertime::overtimeTitles()
{
    // Without a range the title is plain; with a range both dates are added as dd/MM/yyyy.
    QCOMPARE(OvertimeList::reportTitle(std::nullopt), QStringLiteral("TIEMPO EXTRA"));
    QCOMPARE(OvertimeList::reportTitle(DateRange{QDate(2026, 1, 5), QDate(2026, 4, 12)}),
             QStringLiteral("TIEMPO EXTRA DEL 05/01/2026 AL 12/04/2026"));
    // The printout orders by month within a period; the page does not.
    QVERIFY(OvertimeList::statement(false, true)
                .endsWith(QLatin1String("ORDER BY k.ayo_operacion DESC, k.periodo DESC, k.mes")));
    QVERIFY(OvertimeList::statement(true).endsWith(
        QLatin1String("ORDER BY k.ayo_operacion DESC, k.periodo DESC")));
}

void TstCoursesOvertime::overtimePrintRendersTheWorkersRecords()
{
    RecordingMessageService boxes;
    const QString pdf = QDir(m_fx->dir()).filePath(QStringLiteral("tiempoextra.pdf"));
    ReportCapture capture(pdf);
    const int before = tituloCount();
    const DateRange range{QDate(2026, 1, 5), QDate(2026, 4, 12)};
    // The range covers periods 2 and 7, so the printout should show two records.
    QVERIFY(printOvertime(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"), range));
    QVERIFY(boxes.messages().isEmpty());
    QCOMPARE(tituloCount(), before + 1);
    QVERIFY(capture.printed("Tiempo extra"));
    QCOMPARE(capture.titulo.toString(),
             QStringLiteral("'TIEMPO EXTRA DEL 05/01/2026 AL 12/04/2026'"));
    // The overtime print names its fields after their columns, unlike the numbered DatoNNN fields
    // of the course print.
    QCOMPARE(capture.dataSets, QStringLiteral("Datos|periodo.001;mes.002;num_conc.003;"
                                              "concepto.004;horas.005;fecha.006;codigo.007;"
                                              "nombre.008;"));
    // The report was exported to the PDF, whose text is then searched for titles, dates, the
    // worker and the totals.
    QVERIFY(capture.exported);
    const QString text = testing::pdfText(pdf);
    for (const char* expected : {"TIEMPO EXTRA DEL 05/01/2026 AL 12/04/2026", "TIEMPO EXTRA TRIPLE",
                                 "TIEMPO EXTRA FESTIVO", "05/01/2026", "06/04/2026",
                                 "Trabajador 102", "O'NEIL SOTO BRUNO", "Registros: 2", "6.50"})
        QVERIFY2(
            text.contains(QString::fromUtf8(expected)),
            qPrintable(
                QStringLiteral("missing \"%1\" in:\n%2").arg(QString::fromUtf8(expected), text)));
    // Concepts that are not in the listed rows must not reach the printout.
    for (const char* absent : {"TIEMPO EXTRA DOBLE", "DESCANSO LABORADO", "PRIMA DOMINICAL"})
        QVERIFY2(!text.contains(QLatin1String(absent)), absent);

    // Without a range: every record and the plain title, one more pair each time.
    capture.pdf.clear();
    // The second print passes no range and uses the same capture.
    QVERIFY(printOvertime(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"), std::nullopt));
    QCOMPARE(capture.titulo.toString(), QStringLiteral("'TIEMPO EXTRA'"));
    QCOMPARE(tituloCount(), before + 2);
}

void TstCoursesOvertime::noOvertimeStopsThePrint()
{
    RecordingMessageService boxes;
    ReportCapture capture;
    const int before = tituloCount();
    // Worker 101 has no overtime at all.
    QVERIFY(!printOvertime(m_fx->db(), QStringLiteral("1"), QStringLiteral("101"), std::nullopt));
    // Worker 102 has records, but none of them fall in January 2027.
    QVERIFY(!printOvertime(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"),
                           DateRange{QDate(2027, 1, 1), QDate(2027, 1, 31)}));
    // No worker has been chosen yet.
    QVERIFY(
        !printOvertime(m_fx->db(), QStringLiteral("1"), QStringLiteral("Codigo"), std::nullopt));
    // None of the three prints reached the engine, yet each added a TITULO.
    QCOMPARE(capture.calls, 0);
    QCOMPARE(tituloCount(), before + 3);
    QCOMPARE(boxes.texts(), (QStringList{"No se encontro a ninguna persona en la lista.",
                                         "No se encontro a ninguna persona en la lista.",
                                         "No se encontro a ninguna persona en la lista."}));
    QCOMPARE(boxes.messages().first().kind, MessageService::Kind::Stop);
    QCOMPARE(boxes.messages().first().title, QStringLiteral("No existe informacion a imprimir"));
}

QTEST_MAIN(TstCoursesOvertime)
#include "tst_coursesovertime.moc"
