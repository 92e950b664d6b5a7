/*
 * Tests the Schedules catalogue and the cut-and-paste flow of the WndFunC window against a small
 * Fixture database rebuilt for every test. The data holds company 1 with two schedules and a
 * schedule of company 2 that must never show up. It also holds active, inactive and unscheduled
 * workers of supervisor 55, and one worker of supervisor 56. The cases check the list-item
 * formats, the parsing of those items, that moves touch only the supervisor's own workers, that
 * NULL and 0 schedules both appear under "Sin horario", and when a cut survives a paste.
 */
#include "framework/messageservice.h"
#include "prepayroll/schedules.h"
#include "prepayroll/wndfunc.h"
#include "tests/prepayroll/prepayrolldata.h"

#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace quor;
using namespace quor::testing;

class TstSchedules : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // A fresh fixture per test keeps the moves made in one test from leaking into the next.
        m_fixture = std::make_unique<Fixture>();
        auto& f = *m_fixture;
        f.insert("horarios_catalogo", {{"empresa", 1}, {"horario", 1}, {"nombre", "Matutino"}});
        f.insert("horarios_catalogo", {{"empresa", 1}, {"horario", 2}, {"nombre", "Vespertino"}});
        // Belongs to company 2, so it must stay out of the company 1 lists.
        f.insert("horarios_catalogo", {{"empresa", 2}, {"horario", 9}, {"nombre", "Otra empresa"}});
        // Supervisor 55: 100 and 101 on schedule 1, 102 inactive, 103 on schedule 2.
        // Supervisor 56: 200 on schedule 1.
        employee(100, "PEREZ", "LOPEZ", "ANA", "S", 55, 1);
        // A quote in a surname has to pass unchanged into the item text.
        employee(101, "O'BRIEN", "DIAZ", "LUIS", "S", 55, 1);
        // Inactive ("N"), so it is missing from schedule 1's list below.
        employee(102, "RUIZ", "SOTO", "EVA", "N", 55, 1);
        employee(103, "MORA", "GIL", "JUAN", "S", 55, 2);
        // Belongs to supervisor 56, so it is neither listed nor moved for supervisor 55.
        employee(200, "VEGA", "LARA", "RAUL", "S", 56, 1);
        // 104 has no schedule yet, 105 schedule 0.
        employee(104, "SOSA", "PAZ", "ELSA", "S", 55, 0);
        // Both a NULL schedule and schedule 0 are listed under schedule 0.
        db().execute("UPDATE llaves SET horario=NULL WHERE codigo=104");
        employee(105, "CANO", "RIOS", "IVAN", "S", 55, 0);
    }
    void cleanup() { m_fixture.reset(); }

    void itemsOfSchedulesAndEmployees()
    {
        const Schedules schedules(db(), "1", "55");
        // A schedule item is the number right-justified to width 3, then ".-" and the name.
        QCOMPARE(schedules.scheduleItems(), (QStringList{"  1.-Matutino", "  2.-Vespertino"}));
        // An employee item is the code right-justified to width 8, two spaces, then surnames and
        // name joined by spaces. Inactive 102 is left out.
        QCOMPARE(schedules.employeeItems(1),
                 (QStringList{"     100  PEREZ LOPEZ ANA", "     101  O'BRIEN DIAZ LUIS"}));
        QCOMPARE(schedules.employeeItems(2), QStringList{"     103  MORA GIL JUAN"});
        // codeOf recovers the bare code from the padded item, and scheduleOf recovers the number
        // before ".-".
        QCOMPARE(Schedules::codeOf("     101  O'BRIEN DIAZ LUIS"), QStringLiteral("101"));
        QCOMPARE(Schedules::scheduleOf("  2.-Vespertino"), 2);
    }

    void moveChangesOnlyThisSupervisorsEmployees()
    {
        Schedules schedules(db(), "1", "55");
        // 200 belongs to another supervisor: his key stays as it is.
        QCOMPARE(schedules.move({"100", "200"}, 2), 1);
        QCOMPARE(horario(100), 2);
        QCOMPARE(horario(200), 1);
        // Moving onto the schedule already held still counts the worker: matches are counted, not
        // changed values.
        QCOMPARE(schedules.move({"100"}, 2), 1); // the same schedule again
        QCOMPARE(horario(100), 2);
    }

    void windowCutAndPaste()
    {
        RecordingMessageService messages;
        WndFunC window(db(), "1", "55");
        QCOMPARE(window.windowTitle(), QStringLiteral("Primas y parametros"));
        auto* cut = window.findChild<QPushButton*>("oBtnCortar");
        auto* paste = window.findChild<QPushButton*>("oBtnPegar");
        QTreeWidget* tree = window.tree();
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral(" Parametros"));
        QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("D.- Horarios"));
        // Two schedules plus "Sin horario".
        QCOMPARE(tree->topLevelItem(0)->child(0)->childCount(), 3); // and "Sin horario"

        // The branch lists the schedules and keeps the buttons disabled.
        QVERIFY(window.selectTreeItem("D.- Horarios"));
        QCOMPARE(window.listbox()->count(), 2);
        QVERIFY(!cut->isEnabled() && !paste->isEnabled());

        QVERIFY(window.selectTreeItem("  1.-Matutino"));
        QVERIFY(cut->isEnabled());
        QCOMPARE(window.listbox()->count(), 2);
        // Select all, deselect the first, then invert: only the first entry ends up selected.
        window.BtnSeltodoClick();
        window.listbox()->item(0)->setSelected(false);
        window.BtnInvClick(); // now only 100 is selected
        QVERIFY(window.listbox()->item(0)->isSelected());
        QVERIFY(!window.listbox()->item(1)->isSelected());
        cut->click();
        QCOMPARE(horario(100), 1); // cutting moves nobody
        QCOMPARE(messages.messages().size(), 1);
        // The notice carries the number of cut workers.
        QVERIFY(messages.texts().last().contains("1"));

        QVERIFY(window.selectTreeItem("  2.-Vespertino"));
        paste->click();
        QCOMPARE(horario(100), 2);
        QCOMPARE(messages.texts().last(),
                 QStringLiteral("Trabajadores movidos al horario 2.-Vespertino: 1."));
        QCOMPARE(horario(101), 1);
        // The list shows the pasted-to schedule's workers.
        QCOMPARE(window.listbox()->count(), 2); // 103 and the pasted 100
        // The cut was consumed: a second paste writes nothing.
        QVERIFY(window.selectTreeItem("  1.-Matutino"));
        paste->click();
        // 100 stays on schedule 2 because the consumed cut has nothing to paste.
        QCOMPARE(horario(100), 2);
    }

    void workersWithoutScheduleCanBeGivenOne()
    {
        RecordingMessageService messages;
        QCOMPARE(Schedules(db(), "1", "55").employeeItems(0),
                 (QStringList{"     104  SOSA PAZ ELSA", "     105  CANO RIOS IVAN"}));
        WndFunC window(db(), "1", "55");
        QVERIFY(window.selectTreeItem("Sin horario"));
        QCOMPARE(window.listbox()->count(), 2);
        window.BtnSeltodoClick();
        window.BtnCortarClick();
        QCOMPARE(messages.texts().last(),
                 QStringLiteral("Trabajadores cortados: 2. Elija el horario al que pasarán y "
                                "pulse \"Pegar\"."));
        // Pasting back onto "Sin horario" moves nobody and keeps the cut.
        window.BtnPegarClick();
        // Pasting onto the schedule the workers came from is refused with a Stop notice. The cut
        // survives, since the next paste moves both workers.
        QCOMPARE(messages.messages().last().kind, MessageService::Kind::Stop);
        QVERIFY(window.selectTreeItem("  1.-Matutino"));
        window.BtnPegarClick();
        QCOMPARE(messages.texts().last(),
                 QStringLiteral("Trabajadores movidos al horario 1.-Matutino: 2."));
        QCOMPARE(horario(104), 1);
        QCOMPARE(horario(105), 1);
        // Schedule 1 now lists 100, 101, 104 and 105.
        QCOMPARE(window.listbox()->count(), 4);
        QVERIFY(window.selectTreeItem("Sin horario"));
        QCOMPARE(window.listbox()->count(), 0);
    }

    void pasteOnTheBranchWritesNothing()
    {
        RecordingMessageService messages;
        WndFunC window(db(), "1", "55");
        QVERIFY(window.selectTreeItem("  1.-Matutino"));
        window.BtnSeltodoClick();
        window.BtnCortarClick();
        QVERIFY(window.selectTreeItem("D.- Horarios"));
        // Neither the branch nor the root is a schedule, so both pastes write nothing.
        window.BtnPegarClick();
        QVERIFY(window.selectTreeItem(" Parametros"));
        window.BtnPegarClick();
        QCOMPARE(horario(100), 1);
        QCOMPARE(horario(101), 1);
        // Selecting the root leaves the list empty.
        QCOMPARE(window.listbox()->count(), 0);
    }

private:
    // Inserts both the empleados row and the llaves row that ties the worker to a supervisor and
    // schedule in company 1.
    void employee(int codigo, const char* paterno, const char* materno, const char* nombre,
                  const char* activo, int supervisor, int schedule)
    {
        m_fixture->insert("empleados", {{"empresa", 1},
                                        {"codigo", codigo},
                                        {"ap_paterno", paterno},
                                        {"ap_materno", materno},
                                        {"nombre", nombre},
                                        {"activo", activo}});
        m_fixture->insert("llaves", {{"empresa", 1},
                                     {"codigo", codigo},
                                     {"supervisor", supervisor},
                                     {"horario", schedule}});
    }
    // A NULL schedule reads as 0 through toInt.
    int horario(int codigo)
    {
        return db()
            .scalar("SELECT horario FROM llaves WHERE empresa=1 AND codigo=?", {codigo})
            .toInt();
    }
    Database& db() { return m_fixture->db(); }
    std::unique_ptr<Fixture> m_fixture;
};

QTEST_MAIN(TstSchedules)
#include "tst_schedules.moc"
