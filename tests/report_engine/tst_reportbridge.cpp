/*
 * Checks how frReportManager loads the FRH engine library, finds its entry points and forwards
 * calls to it. It uses the library at FAKE_FRH_PATH, whose received calls show up as '|'-separated
 * entries in the host value FAKE_LOG. fakeLog and lastCall read that log, so each test can compare
 * the exact call text, including defaulted and converted arguments. Load state is shared by every
 * manager in the process through the static isLoaded, so each test must end with DestroyFR or a
 * destroyed manager; cleanup fails the run otherwise. The last tests build ReportError values
 * directly and check the message, title and icon derived from them.
 */
#include "framework/messageservice.h"
#include "report_engine/frreportmanager.h"

#include <QtTest>

using namespace quor;

namespace {

// Splits the host's FAKE_LOG value on '|' and skips empty pieces, so a log with no entries gives
// an empty list rather than one blank entry.
QStringList fakeLog()
{
    return ReportHost::publicValue(QStringLiteral("FAKE_LOG"))
        .toString()
        .split(u'|', Qt::SkipEmptyParts);
}

// Returns the most recent logged call, or a null QString when nothing has been logged yet, so
// comparisons never index an empty list.
QString lastCall()
{
    const QStringList log = fakeLog();
    return log.isEmpty() ? QString() : log.last();
}

} // namespace

class tst_ReportBridge : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function; isLoaded reports process-wide state, so a test that forgot
    // DestroyFR is caught here rather than in the next test.
    void cleanup()
    {
        QVERIFY2(!frReportManager::isLoaded(), "a test left the engine library loaded");
    }

    // A path that cannot be loaded must throw ReportError from New and leave the manager and the
    // process with nothing loaded.
    void missingLibraryRaisesTheLoadError()
    {
        const QString path = QStringLiteral("/nonexistent/folder/libFrSystH.so");
        frReportManager manager;
        try {
            manager.New(path);
            QFAIL("New loaded a library that does not exist");
        } catch (const ReportError& error) {
            // The error carries a general code, a severity, the FRH subsystem with subcode 2012,
            // the description and the failed path, and it offers neither retry nor default.
            QCOMPARE(error.genCode, 21);
            QCOMPARE(error.severity, 2);
            QCOMPARE(error.subsystem.toString(), QStringLiteral("FRH"));
            QCOMPARE(error.subcode.toInt(), 2012);
            QCOMPARE(error.description.toString(), QStringLiteral("Can not load FRH library"));
            QCOMPARE(error.fileName, path);
            QVERIFY(!error.canRetry && !error.canDefault);
            // what() joins subsystem and subcode with '/', then two spaces, the description, a
            // colon and the path.
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("FRH/2012  Can not load FRH library: ") + path);
        }
        // After the failure no option object was created, so all four option pointers are still
        // null.
        QVERIFY(!frReportManager::isLoaded());
        QVERIFY(!manager.isReady());
        QVERIFY(!manager.PrintOptions && !manager.PreviewOptions && !manager.EngineOptions &&
                !manager.ReportOptions);
    }

    void defaultPathIsBesideTheProgram()
    {
        // defaultLibraryPath must point into the executable's own directory and name a file
        // containing FrSystH, whatever platform prefix or suffix it carries.
        const QString path = frReportManager::defaultLibraryPath();
        QCOMPARE(QFileInfo(path).absolutePath(), QCoreApplication::applicationDirPath());
        QVERIFY(QFileInfo(path).fileName().contains(QLatin1String("FrSystH")));
    }

    // When the flag is omitted, InitSyst receives 0; when it is true, InitSyst receives 1.
    void newRegistersServicesAndPassesTheFlag_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("initSyst");
        QTest::newRow("omitted") << false << "InitSyst(0)";
        QTest::newRow("true") << true << "InitSyst(1)";
    }

    void newRegistersServicesAndPassesTheFlag()
    {
        QFETCH(bool, flag);
        QFETCH(QString, initSyst);
        frReportManager manager;
        manager.New(QStringLiteral(FAKE_FRH_PATH), flag);
        QVERIFY(manager.isReady());
        // New's first two calls into the library are InitEngine and then InitSyst carrying the
        // flag; later calls are not checked here.
        QCOMPARE(fakeLog().mid(0, 2), QStringList({QStringLiteral("InitEngine(56,1)"), initSyst}));
        QVERIFY(manager.PrintOptions && manager.PreviewOptions && manager.EngineOptions &&
                manager.ReportOptions);
        // DestroyFR ends with CloseSyst and releases the option objects, so PrintOptions is null
        // again.
        manager.DestroyFR();
        QCOMPARE(lastCall(), QStringLiteral("CloseSyst()"));
        QVERIFY(!manager.PrintOptions);
    }

    // An entry the library does not export is left unresolved, and calls through it must throw
    // instead of jumping through a null pointer.
    void anAbsentEntryIsRefused()
    {
        frReportManager manager;
        manager.New(QStringLiteral(FAKE_FRH_PATH));
        QVERIFY(!manager.hasEntry(QStringLiteral("SendMail")));
        for (const QString& method : {QStringLiteral("SendMail"), QStringLiteral("LoadFromFile")}) {
            try {
                manager.call(method, {QStringLiteral("x")});
                QFAIL(qPrintable(method + QStringLiteral(" was called through a null entry")));
            } catch (const ReportError& error) {
                // The error text names the refused method, so a maintainer can tell which entry
                // was missing.
                QVERIFY2(QString::fromUtf8(error.what()).contains(method), error.what());
                QCOMPARE(error.subsystem.toString(), QStringLiteral("FRH"));
            }
        }
        // A typed wrapper such as PrepareReport is refused in the same way, and a name the manager
        // does not know at all also throws.
        QVERIFY_THROWS_EXCEPTION(ReportError, manager.PrepareReport());
        QVERIFY_THROWS_EXCEPTION(ReportError, manager.call(QStringLiteral("NoSuchMethod")));
        manager.DestroyFR();
    }

    // Only the first manager that loads the library resolves entries; a second manager on the same
    // path gets no entries and must not unload the shared library.
    void aSecondManagerHasNoEntriesAndDoesNotUnload()
    {
        frReportManager first;
        first.New(QStringLiteral(FAKE_FRH_PATH));
        {
            frReportManager second;
            second.New(QStringLiteral(FAKE_FRH_PATH));
            QVERIFY(!second.isReady());
            QVERIFY_THROWS_EXCEPTION(ReportError, second.call(QStringLiteral("SetIcon"), {1}));
            second.DestroyFR();
            // The library stays loaded after the second manager's DestroyFR because the first one
            // still uses it.
            QVERIFY(frReportManager::isLoaded());
        }
        // The first manager's entries keep working after the second one is gone.
        QVERIFY(first.call(QStringLiteral("SetIcon"), {1}).toBool());
        first.DestroyFR();
    }

    // DestroyFR unloads the library and forgets the resolved entries; a later New must resolve
    // them again.
    void afterDestroyANewLoadResolvesAgain()
    {
        frReportManager manager;
        manager.New(QStringLiteral(FAKE_FRH_PATH));
        manager.DestroyFR();
        QVERIFY(!frReportManager::isLoaded());
        // Between DestroyFR and the next New, calls throw rather than using stale entry pointers.
        QVERIFY_THROWS_EXCEPTION(ReportError, manager.call(QStringLiteral("SetIcon"), {1}));
        manager.New(QStringLiteral(FAKE_FRH_PATH));
        QVERIFY(manager.call(QStringLiteral("SetIcon"), {1}).toBool());
        // A numeric icon is passed as the number with a null text.
        QCOMPARE(lastCall(), QStringLiteral("SetIcon(1,null)"));
        manager.DestroyFR();
    }

    // Each row names the object that receives the call, the arguments, the exact call text logged
    // by the library, and the value returned to the caller.
    void forwardsPassDefaultsAndExchangeVariables_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QVariant>("result");

        // An omitted collate flag goes out as 2 and an explicit false as 0, so "not given" stays
        // distinct from "off".
        QTest::newRow("SetCollate omitted")
            << "print"
            << "SetCollate" << QVariantList{} << "SetCollate(2)" << QVariant(true);
        QTest::newRow("SetCollate false")
            << "print"
            << "SetCollate" << QVariantList{false} << "SetCollate(0)" << QVariant(true);
        // An omitted copy count goes out as -1; the 7 is what the library answers.
        QTest::newRow("SetCopies omitted")
            << "print"
            << "SetCopies" << QVariantList{} << "SetCopies(-1)" << QVariant(7);
        // With no range the leading flag is 0 and the text exchange variable (C:) is empty; given
        // "1-3", the flag becomes 1 and the text is passed. The value written back, "previas", is
        // what the caller receives.
        QTest::newRow("SetPageNumbers omitted")
            << "print"
            << "SetPageNumbers" << QVariantList{} << "SetPageNumbers(0,\"\",C:)"
            << QVariant(QStringLiteral("previas"));
        QTest::newRow("SetPageNumbers given")
            << "print"
            << "SetPageNumbers" << QVariantList{QStringLiteral("1-3")}
            << "SetPageNumbers(1,\"1-3\",C:)" << QVariant(QStringLiteral("previas"));
        // Omitted arguments are filled with fixed defaults: 1 for SetConvertNulls and 120 for
        // SetOutlineWidth.
        QTest::newRow("SetConvertNulls omitted")
            << "engine"
            << "SetConvertNulls" << QVariantList{} << "SetConvertNulls(1)" << QVariant();
        QTest::newRow("SetOutlineWidth omitted")
            << "preview"
            << "SetOutlineWidth" << QVariantList{} << "SetOutlineWidth(120)" << QVariant();
        // An omitted zoom sends 0 with an exchange variable tagged U:. A given 150 is sent both as
        // the number and as an N: variable, and 150 comes back.
        QTest::newRow("SetZoom omitted")
            << "preview"
            << "SetZoom" << QVariantList{} << "SetZoom(0,U:)" << QVariant();
        QTest::newRow("SetZoom given")
            << "preview"
            << "SetZoom" << QVariantList{150} << "SetZoom(150,N:150)" << QVariant(150);
        // A one-element version list is sent as length 4 and returned padded with three null
        // strings to four elements.
        QTest::newRow("SetVersion short")
            << "report"
            << "SetVersion" << QVariantList{QVariant(QVariantList{1})} << "SetVersion(4)"
            << QVariant(QVariantList{1, QString(), QString(), QString()});
        // A text icon goes out as 0 plus the quoted text; a number goes out as itself with a null
        // text.
        QTest::newRow("SetIcon text") << "manager"
                                      << "SetIcon" << QVariantList{QStringLiteral("logo")}
                                      << "SetIcon(0,\"logo\")" << QVariant(true);
        QTest::newRow("SetIcon number")
            << "manager"
            << "SetIcon" << QVariantList{5} << "SetIcon(5,null)" << QVariant(true);
        // With a count of 3, the two trailing strings are passed in reverse order as text
        // variables; with a count of 2 they are not passed at all.
        QTest::newRow("SetVisualActions 3")
            << "manager"
            << "SetVisualActions" << QVariantList{3, true, QStringLiteral("a"), QStringLiteral("b")}
            << "SetVisualActions(3,1,C:b,C:a)" << QVariant(true);
        QTest::newRow("SetVisualActions 2")
            << "manager"
            << "SetVisualActions" << QVariantList{2, true, QStringLiteral("a"), QStringLiteral("b")}
            << "SetVisualActions(2,1,absent,absent)" << QVariant(true);
        // The value's type picks the exchange tag: C: for text, N: for numbers. The group and name
        // are passed as quoted strings.
        QTest::newRow("AddVariable text")
            << "manager"
            << "AddVariable"
            << QVariantList{QStringLiteral("Quor"), QStringLiteral("TITULO"), QStringLiteral("'X'")}
            << "AddVariable(\"Quor\",\"TITULO\",C:'X')" << QVariant();
        QTest::newRow("AddVariable number")
            << "manager"
            << "AddVariable" << QVariantList{QStringLiteral("Quor"), QStringLiteral("LLave"), 0}
            << "AddVariable(\"Quor\",\"LLave\",N:0)" << QVariant();
    }

    void forwardsPassDefaultsAndExchangeVariables()
    {
        QFETCH(QString, object);
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        QFETCH(QString, call);
        QFETCH(QVariant, result);
        frReportManager manager;
        manager.New(QStringLiteral(FAKE_FRH_PATH));
        // frReportManager is itself an frForwarder, so the "manager" rows call it directly and the
        // other rows switch to one of its option objects.
        frForwarder* target = &manager;
        if (object == QLatin1String("print"))
            target = manager.PrintOptions.get();
        else if (object == QLatin1String("engine"))
            target = manager.EngineOptions.get();
        else if (object == QLatin1String("preview"))
            target = manager.PreviewOptions.get();
        else if (object == QLatin1String("report"))
            target = manager.ReportOptions.get();
        const QVariant answer = target->call(method, args);
        QCOMPARE(lastCall(), call);
        QCOMPARE(answer, result);
        manager.DestroyFR();
    }

    // SetWorkArea answers false without reaching the library; the log's last entry must not
    // change.
    void workAreasAreNeverInUse()
    {
        frReportManager manager;
        manager.New(QStringLiteral(FAKE_FRH_PATH));
        const QString before = lastCall();
        QCOMPARE(manager.call(QStringLiteral("SetWorkArea"), {QStringLiteral("x"), 3}),
                 QVariant(false));
        QCOMPARE(lastCall(), before);
        manager.DestroyFR();
    }

    // message, title and icon are computed from the error fields alone, so these rows need no
    // loaded library.
    void notifyMessage_data()
    {
        QTest::addColumn<QVariant>("subsystem");
        QTest::addColumn<QVariant>("subcode");
        QTest::addColumn<QVariant>("description");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("severity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");

        // Severity 2 gives the Error title with icon 16; the message ends in two CRLF pairs.
        QTest::newRow("load error")
            << QVariant(QStringLiteral("FRH")) << QVariant(2012)
            << QVariant(QStringLiteral("Can not load FRH library")) << "FrSystH.dll"
            << "" << 2 << "FRH/2012  Can not load FRH library: FrSystH.dll\r\n\r\n"
            << "[x]Mirel Error" << 16;
        QTest::newRow("no text subsystem, no number subcode")
            << QVariant(7) << QVariant(QStringLiteral("x")) << QVariant(QStringLiteral("falla"))
            << ""
            << "SKIP" << 1
            << "??"
               "?/??"
               "?  falla: SKIP\r\n\r\n"
            << "[x]Mirel Warning" << 48;
        // When both a file and an operation are set, only the file is printed after the
        // description.
        QTest::newRow("file wins over operation")
            << QVariant(QStringLiteral("BASE")) << QVariant(1003)
            << QVariant(QStringLiteral("Variable no existe")) << "datos.dbf"
            << "CAMPO" << 2 << "BASE/1003  Variable no existe: datos.dbf\r\n\r\n"
            << "[x]Mirel Error" << 16;
        // With no description and no file, only "subsystem/subcode" remains. Severity 1 gives the
        // Warning title with icon 48.
        QTest::newRow("no description, no file")
            << QVariant(QStringLiteral("FRH")) << QVariant(5) << QVariant() << ""
            << "" << 1 << "FRH/5\r\n\r\n"
            << "[x]Mirel Warning" << 48;
    }

    void notifyMessage()
    {
        QFETCH(QVariant, subsystem);
        QFETCH(QVariant, subcode);
        QFETCH(QVariant, description);
        QFETCH(QString, file);
        QFETCH(QString, operation);
        QFETCH(int, severity);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, icon);
        // The leading 0 is the general code, which none of these outputs show.
        const ReportError error(0, severity, subsystem, subcode, description, file, operation);
        QCOMPARE(error.message(), message);
        QCOMPARE(error.title(), title);
        QCOMPARE(error.icon(), icon);
    }

    // The call chain is printed one frame per line, as name and line number, and stops at the
    // first frame with an empty name, so MAIN is never listed.
    void notifyMessageListsTheCallChainUpToAnEmptyName()
    {
        ReportError error(0, 2, QStringLiteral("FRH"), 1, QStringLiteral("x"));
        error.callStack = {{QStringLiteral("SHOWREPORT"), 12},
                           {QStringLiteral("GENERAFASTREPORTS"), 40},
                           {QString(), 0},
                           {QStringLiteral("MAIN"), 1}};
        QCOMPARE(error.message(), QStringLiteral("FRH/1  x\r\n\r\nCalled from SHOWREPORT(12)  \r\n"
                                                 "Called from GENERAFASTREPORTS(40)  \r\n"));
    }

    // FrNotifyError first passes the error to the library, then shows the box through
    // MessageService with the same title and icon.
    void frNotifyErrorTellsTheLibraryThenShowsItsBox()
    {
        RecordingMessageService boxes;
        frReportManager manager;
        manager.New(QStringLiteral(FAKE_FRH_PATH));
        const ReportError error(0, 2, QStringLiteral("FRH"), 2104, QStringLiteral("sin datos"));
        QVERIFY(manager.FrNotifyError(error));
        const QStringList log = fakeLog();
        // The log's last two entries must be the notification followed by the box call, in that
        // order.
        QCOMPARE(log.mid(log.size() - 2),
                 QStringList({QStringLiteral("FrNotifyError()"),
                              QStringLiteral("frMessageBox(\"[x]Mirel Error\",16)")}));
        QCOMPARE(boxes.messages().size(), 1);
        // Severity 2 maps to a Stop box whose text is the error's full message.
        QCOMPARE(boxes.messages().first().kind, MessageService::Kind::Stop);
        QCOMPARE(boxes.messages().first().text, QStringLiteral("FRH/2104  sin datos\r\n\r\n"));
        manager.DestroyFR();
    }

    // Destroying a manager without calling DestroyFR must still unload the library it loaded.
    void destructorFreesALoadedLibrary()
    {
        {
            frReportManager manager;
            manager.New(QStringLiteral(FAKE_FRH_PATH));
        }
        QVERIFY(!frReportManager::isLoaded());
    }
};

QTEST_MAIN(tst_ReportBridge)
#include "tst_reportbridge.moc"
