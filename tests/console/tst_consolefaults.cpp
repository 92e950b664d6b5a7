/*
 * Tests that the console keeps its screen consistent as the supervisor changes worker, types in
 * the worker list's filter bar, picks periods and moves between folder tabs. Every test builds its
 * own Fixture, seeds ConsoleData, adds or changes rows as it needs and opens the console through
 * openConsole. init gives each test a fresh RecordingMessageService and rejects modal dialogs at
 * once; cleanup tears these down and resets the application again. boxText and items read widgets
 * by name and list combo-box entries for the comparisons.
 */
#include "app/appcontext.h"
#include "console/tprincipal.h"
#include "framework/arraybrowse.h"
#include "framework/foldertabrows.h"
#include "framework/messageservice.h"
#include "prepayroll/weeklygrid.h"
#include "tests/console/consoledata.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace quor;
using quor::testing::ConsoleData;
using quor::testing::Fixture;

namespace {

// The company is written to the configuration and the fixture installed as shared before opening,
// so the console reads this fixture's data; the two arguments are the same the capture test
// passes.
std::unique_ptr<TPrincipal> openConsole(Fixture& fx)
{
    ConsoleData::writeCompanyToConfig(fx);
    fx.installAsShared();
    return std::unique_ptr<TPrincipal>(
        TPrincipal::open(QStringLiteral("6669"), QStringLiteral("1")));
}

QString boxText(QWidget* root, const char* name)
{
    auto* edit = root->findChild<QLineEdit*>(QLatin1String(name));
    // A missing box yields "<missing name>", so a comparison fails naming the box instead of
    // dereferencing null.
    return edit ? edit->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

QStringList items(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

// What a supervisor meets when he moves from worker to worker: nothing of the previous worker
// stays on screen, typing in the filter bar is not interrupted, and the week and period
// choosers follow the worker.
class TstConsoleFaults : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        app().reset();
        // Created anew per test so one test's messages never reach the next; cleanup destroys it
        // before resetting the application.
        m_messages = std::make_unique<RecordingMessageService>();
        TPrincipal::resetDialogs();
        TPrincipal::dialogs().runModal = [](QDialog&) { return int(QDialog::Rejected); };
    }
    void cleanup()
    {
        m_messages.reset();
        TPrincipal::resetDialogs();
        app().reset();
    }

    void selectionLeavesNothingOfThePreviousWorker();
    void clickingTheSelectedWorkerReadsHimAgain();
    void typingInTheFilterBarKeepsTheFocus();
    void anotherWorkerShowsTheOpenPeriodEditable();
    void periodChoosersOfferTheWorkersPayrollTypeOnly();
    void everyTabShowsWholeAtTheDesignSize();
    void disabledPagesHaveDisabledTabs();

private:
    std::unique_ptr<RecordingMessageService> m_messages;
};

void TstConsoleFaults::selectionLeavesNothingOfThePreviousWorker()
{
    Fixture fx;
    ConsoleData::seed(fx);
    // 101 has a photo, parents and known salary and employee types; 103 has none of them.
    const QString photo = QDir(fx.dir()).filePath(QStringLiteral("101.png"));
    QImage image(20, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(photo));
    fx.insert(QStringLiteral("datosemps"), {{QStringLiteral("empresa"), 1},
                                            {QStringLiteral("codigo"), 101},
                                            {QStringLiteral("foto"), photo},
                                            {QStringLiteral("email"), QStringLiteral("ana@x.mx")}});
    fx.insert(QStringLiteral("rhcatalogo"), {{QStringLiteral("idcatalogo"), 41},
                                             {QStringLiteral("empresa"), 1},
                                             {QStringLiteral("codigo"), 101}});
    fx.insert(QStringLiteral("rhfamiliar"), {{QStringLiteral("idfamiliar"), 1},
                                             {QStringLiteral("idcatalogo"), 41},
                                             {QStringLiteral("idparentesco"), 1},
                                             {QStringLiteral("nombre"), QStringLiteral("JOSE")}});
    // Type 9 in both columns of 103, whose name boxes must then come out empty.
    fx.db().execute(QStringLiteral(
        "UPDATE empleados SET tiposal = 9, tipo_emp = 9 WHERE empresa = 1 AND codigo = 103"));
    auto console = openConsole(fx);

    QVERIFY(console->arrayEmpleadosS->setCurrentRow(0)); // 101
    QVERIFY(!console->imgFoto->pixmap().isNull());
    QCOMPARE(boxText(console.get(), "txtPadre"), QStringLiteral("JOSE"));
    QCOMPARE(boxText(console.get(), "txtNtiposal"), QStringLiteral("FIJO"));
    QCOMPARE(boxText(console.get(), "txtNtipoEmp"), QStringLiteral("ORDINARIO"));
    QCOMPARE(console->idcatalogo.toInt(), 41);

    QVERIFY(console->arrayEmpleadosS->setCurrentRow(2)); // 103
    QCOMPARE(console->lblCodigo->text(), QStringLiteral("103"));
    // 101's picture must not remain; the frame shape shows the empty box instead.
    QVERIFY(console->imgFoto->pixmap().isNull()); // the empty frame
    QCOMPARE(console->imgFoto->frameShape(), QFrame::Box);
    QCOMPARE(boxText(console.get(), "txtPadre"), QString());
    QCOMPARE(boxText(console.get(), "txtNtiposal"), QString());
    QCOMPARE(boxText(console.get(), "txtNtipoEmp"), QString());
    // Either null or zero is accepted as no catalogue entry.
    QVERIFY(console->idcatalogo.isNull() || console->idcatalogo.toInt() == 0);
}

void TstConsoleFaults::clickingTheSelectedWorkerReadsHimAgain()
{
    Fixture fx;
    ConsoleData::seed(fx);
    auto console = openConsole(fx);
    // Shown and exposed first, since visualRect and the mouse click need a laid-out viewport.
    console->show();
    QVERIFY(QTest::qWaitForWindowExposed(console.get()));
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(0)); // 101
    QCOMPARE(boxText(console.get(), "txtNombre"), QStringLiteral("ANA"));

    // His record changes meanwhile; a click on him shows it.
    fx.db().execute(
        QStringLiteral("UPDATE empleados SET nombre = 'ANITA' WHERE empresa = 1 AND codigo = 101"));
    auto* view = console->arrayEmpleadosS->findChild<QTableView*>();
    QVERIFY(view);
    const QModelIndex current = view->currentIndex();
    QVERIFY(current.isValid());
    // Clicks the row that is already current, in column 1, so the selection does not change; the
    // name must still be read again from the database.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(current.siblingAtColumn(1)).center());
    QCOMPARE(console->lblCodigo->text(), QStringLiteral("101"));
    QCOMPARE(boxText(console.get(), "txtNombre"), QStringLiteral("ANITA"));
}

void TstConsoleFaults::typingInTheFilterBarKeepsTheFocus()
{
    Fixture fx;
    ConsoleData::seed(fx);
    auto console = openConsole(fx);
    console->show();
    console->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(console.get()));
    // Column 2's filter box; QTRY_COMPARE waits until focus has actually moved there.
    QLineEdit* surname = console->arrayEmpleadosS->filterEdit(2); // "Paterno"
    QVERIFY(surname);
    surname->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), surname);

    // "ZAM" hides 101 (GARZA), which was current: the list moves to 103 and loads him.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ZAMORA"));
    QCOMPARE(surname->text(), QStringLiteral("ZAMORA"));
    QCOMPARE(QApplication::focusWidget(), surname);
    QCOMPARE(console->lblCodigo->text(), QStringLiteral("103"));
    QCOMPARE(console->arrayEmpleadosS->visibleRowCount(), 1);
}

void TstConsoleFaults::anotherWorkerShowsTheOpenPeriodEditable()
{
    Fixture fx;
    ConsoleData::seed(fx);
    auto console = openConsole(fx);
    auto* period = console->findChild<QComboBox*>(QStringLiteral("oCombobox3"));
    auto* authorised = console->findChild<QWidget*>(QStringLiteral("oHrsaus1AUT"));
    QVERIFY(period && authorised);
    QVERIFY(authorised->isEnabled());

    // Looking at the closed period leaves the grid read-only...
    period->setCurrentIndex(0);
    QVERIFY(period->currentText().startsWith(QLatin1String("006 ")));
    console->CmbPeriodoPrenom();
    QVERIFY(!authorised->isEnabled());
    // ...but the next worker is shown in the open period, which he may edit.
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(1));
    QVERIFY(period->currentText().startsWith(QLatin1String("007 ")));
    QVERIFY(authorised->isEnabled());
    QVERIFY(console->oPeriodo->text().contains(QStringLiteral("06/04/2026")));
}

void TstConsoleFaults::periodChoosersOfferTheWorkersPayrollTypeOnly()
{
    Fixture fx;
    ConsoleData::seed(fx);
    // A fortnightly payroll in use with periods in 2026 and 2025, none of the weekly workers'.
    fx.insert(QStringLiteral("nominas"), {{QStringLiteral("empresa"), 1},
                                          {QStringLiteral("tiponom"), 2},
                                          {QStringLiteral("nomina"), QStringLiteral("QUINCENAL")},
                                          {QStringLiteral("uso"), QStringLiteral("S")}});
    // Two closed periods, 7 of 2026 and 24 of 2025, each 1 to 15 April; 2025 occurs nowhere else,
    // so a year chooser holding only 2026 shows the fortnightly periods were left out.
    for (const auto& [year, number] : {std::pair{2026, 7}, std::pair{2025, 24}})
        fx.insert(QStringLiteral("periodos"), {{QStringLiteral("empresa"), 1},
                                               {QStringLiteral("tiponom"), 2},
                                               {QStringLiteral("ayo_operacion"), year},
                                               {QStringLiteral("periodo"), number},
                                               {QStringLiteral("mes"), 4},
                                               {QStringLiteral("estatus"), QStringLiteral("C")},
                                               {QStringLiteral("inicio"), QDate(year, 4, 1)},
                                               {QStringLiteral("cierre"), QDate(year, 4, 15)},
                                               {QStringLiteral("pago"), QDate(year, 4, 15)}});
    auto console = openConsole(fx);
    auto* year = console->findChild<QComboBox*>(QStringLiteral("oCombobox2"));
    auto* month = console->findChild<QComboBox*>(QStringLiteral("oCombobox1"));
    auto* period = console->findChild<QComboBox*>(QStringLiteral("oCombobox3"));
    QVERIFY(year && month && period);
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(1)); // 102, weekly
    const QStringList weekly{"006 / SEMANAL / 2026", "007 / SEMANAL / 2026"};
    QCOMPARE(items(period), weekly);
    QCOMPARE(items(year), QStringList{"2026"});

    // The year and the month choosers keep to the weekly payroll; the period chosen loads the
    // worker's own payroll type.
    console->CmbayoPrenom();
    QCOMPARE(items(period), weekly);
    // Index 4 of the month chooser, then its slot; the period chooser keeps both weekly entries
    // and selects 007.
    month->setCurrentIndex(4);
    console->CmbMesPrenom();
    QCOMPARE(items(period), weekly);
    QCOMPARE(period->currentText(), QStringLiteral("007 / SEMANAL / 2026"));
    QCOMPARE(console->aTipoNominas.payrollType, QStringLiteral("1"));
    // The period number is right-aligned in three characters, so 7 reads "  7".
    QCOMPARE(console->aTipoNominas.periodText, QStringLiteral("  7"));
    QCOMPARE(console->aTipoNominas.start, QDate(2026, 4, 6));
}

void TstConsoleFaults::everyTabShowsWholeAtTheDesignSize()
{
    Fixture fx;
    ConsoleData::seed(fx);
    auto console = openConsole(fx);
    console->setWindowState(Qt::WindowNoState);
    // A normal window state lets resize take effect at 1059 × 709 before the window is shown.
    console->resize(1059, 709);
    console->show();
    QVERIFY(QTest::qWaitForWindowExposed(console.get()));
    QTabWidget* folder = console->oFolder1;
    auto* tabs = console->findChild<FolderTabRows*>(QStringLiteral("oFolder1Tabs"));
    QVERIFY(tabs);
    QVERIFY(!folder->tabBar()->isVisible()); // no single row that scrolls

    // Several rows within the folder's width, right above its pages, each caption whole.
    QVERIFY(tabs->rowsFor(tabs->width()).size() >= 2);
    // QRect::bottom is top + height - 1, so bottom + 1 equal to the folder's top means the rows
    // touch the pages with no gap or overlap.
    QCOMPARE(tabs->geometry().bottom() + 1, folder->geometry().top());
    QCOMPARE(tabs->width(), folder->width());
    for (int i = 0; i < folder->count(); ++i) {
        QToolButton* tab = tabs->tabButton(i);
        QVERIFY(tab);
        QVERIFY(tab->isVisible());
        QCOMPARE(tab->text(), folder->tabText(i));
        // A caption is whole when its button is at least as wide as its size hint and lies inside
        // the rows' widget.
        QVERIFY2(tab->width() >= tab->sizeHint().width(), qPrintable(tab->text()));
        QVERIFY(tabs->rect().contains(tab->geometry()));
    }

    // The tenth page is one click away, and the tabs follow the folder.
    QTest::mouseClick(tabs->tabButton(9), Qt::LeftButton);
    QCOMPARE(folder->currentIndex(), 9);
    QVERIFY(tabs->tabButton(9)->isChecked());
    folder->setCurrentIndex(2);
    QVERIFY(tabs->tabButton(2)->isChecked());
    QVERIFY(!tabs->tabButton(9)->isChecked());
    // The pages keep their design room under the rows: every control of every page shows whole.
    for (int i = 0; i < folder->count(); ++i) {
        QWidget* page = folder->widget(i);
        folder->setCurrentIndex(i);
        // Only direct children visible to the page are measured, each page being made current
        // first.
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisibleTo(page))
                QVERIFY2(page->rect().contains(control->geometry()),
                         qPrintable(page->objectName() + QLatin1Char('.') + control->objectName()));
        }
    }
    // The worker list keeps most of its rows.
    QVERIFY(console->arrayEmpleadosS->height() >= 140);
}

void TstConsoleFaults::disabledPagesHaveDisabledTabs()
{
    Fixture fx;
    ConsoleData::seed(fx, false);
    ConsoleData::seedProfile(fx, {QStringLiteral("A"), QStringLiteral("C")});
    auto console = openConsole(fx);
    auto* tabs = console->findChild<FolderTabRows*>(QStringLiteral("oFolder1Tabs"));
    QVERIFY(tabs);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(tabs->tabButton(i)->isEnabled(), i == 0 || i == 2);
    // QAbstractButton::click does nothing on a disabled button, so the folder stays on page 0 and
    // its tab stays checked.
    tabs->tabButton(3)->click(); // a disabled tab changes nothing
    QCOMPARE(console->oFolder1->currentIndex(), 0);
    QVERIFY(tabs->tabButton(0)->isChecked());
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TstConsoleFaults)
#include "tst_consolefaults.moc"
