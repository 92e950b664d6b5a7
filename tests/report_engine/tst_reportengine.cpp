#include <QtTest>
class tst_ReportEngine : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(tst_ReportEngine)
#include "tst_reportengine.moc"
