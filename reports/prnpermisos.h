#pragma once

#include <QDialog>
#include <functional>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace quor {

class Database;

// Prints the pre-payroll period's absence permissions or its overtime authorisations, for the
// selected worker or for all of the supervisor's workers. The opener sets the members below
// before showing it.
class PrnPermisos : public QDialog
{
    Q_OBJECT
public:
    explicit PrnPermisos(QWidget* parent = nullptr);

    QString creporte;
    int nSuper = 0;
    int Ayo_op = 0;
    int Per = 0;
    int Tnom = 0;
    int emp = 0;
    int nCod = 0;
    std::function<Database&()> database; // empty: the application's shared connection

    void FormInitialize();
    void BtnPrintClick();
    void BtnSalirClick();

    // True for the permissions report, false for the overtime authorisations.
    bool isPermissions() const;
    bool allWorkers() const;

    QPushButton* oBtnPrint = nullptr;
    QPushButton* oBtnSalir = nullptr;
    QGroupBox* oGroupBox1 = nullptr;
    QRadioButton* oSelecWorker = nullptr;
    QRadioButton* oSelecAll = nullptr;

    static QString permissionsItem() { return QStringLiteral("Permisos de ausentismos"); }

private:
    void CreateForm();
};

} // namespace quor
