#pragma once

#include "console/accessprofile.h"
#include "console/workerlist.h"
#include "prepayroll/payrollperiods.h"
#include "prepayroll/weeklygrid.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QUrl;

namespace quor {

class ArrayBrowse;
class Database;
class ReportCatalogue;
class ExplorerBar;
class FolderTabRows;
class TabInformacion;
class TabNomina;

// The supervisor console: the program's main window once a supervisor has signed in. The left
// bar shows the supervisor, the selected worker and the reports; the right side the payroll
// type, the supervisor's workers and a folder of ten pages with the selected worker's data.
class TPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    // Windows the console opens that would wait for the user; tests replace them.
    struct Dialogs
    {
        std::function<int(QDialog& dialog)> runModal;
        std::function<void(QWidget* owner, QPrinter& printer)> printerSetup;
        std::function<void(QWidget* owner)> about;
        std::function<bool(const QUrl& url)> openUrl;
    };
    static Dialogs& dialogs();
    static void resetDialogs();

    // objUsuario and empresaSuper: the supervisor code and company number as typed at login.
    TPrincipal(const QString& objUsuario, const QString& empresaSuper, QWidget* parent = nullptr);
    ~TPrincipal() override;

    // Builds the console for a signed-in supervisor and runs its start-up; a failure during
    // the start-up is reported and the window still opens.
    static TPrincipal* open(const QString& objUsuario, const QString& empresaSuper);

    // Start-up: access profile, payroll types and workers, supervisor, company, page 1, menu,
    // capture switch.
    void FormInitialize();

    void CargaEmpresa();
    void CargaMenu();
    void Folder1Change(int index);
    void btnSalirClick();
    void btnGenerarClick();
    void lnkPasswordClick();
    void BtnHorariosClick();

    // Worker list and selection.
    void CargaEmpleadosdelS();
    void arrayEmpleadosSChange();
    // "Autorizar semana como reportada" for every worker selected in the list, with a progress
    // dialog that can be cancelled between workers and a summary at the end.
    void approveSelectedWeeks();
    void CargaNombreS();
    void LimpiaInicializa();
    void btnBuscarClick();
    void BtnVerConIncidenciasClick();
    void BtnVerSinIncidenciasClick();
    void BtnNoFiltrarClick();

    // General information.
    void CargaDetalle();
    void CargaPadres();
    void CargaFoto();
    void btnImprimirIGClick();

    // Payroll types and periods.
    void CargaTiposNominas();
    void CambiaNom();
    void CARGAPERIODOS();
    void CmbayoPrenom();
    void CmbMesPrenom();
    void CmbPeriodoPrenom();
    void Ocultaprenomina();
    void SEMANA();

    // Loads a folder page for the selected worker; pages filled by later work register here.
    void setPageLoader(int index, std::function<void()> loader);
    QWidget* page(int index) const; // 1 to 10

    // The status bar text for an executable's file date.
    static QString buildDateText(const QString& executablePath);
    // The folder pages' captions, in tab order.
    static QStringList pageCaptions();
    static QStringList reportNames();

    // Data members the rest of the console reads.
    QString OBJUSUARIO;
    QString EmpresaSuper;
    QString empresa;
    WorkerFilter Ver = WorkerFilter::All;
    PayrollTypeTable aTipoNominasX;
    bool lSugerir = true;
    QString lTe;
    int nConcRet = 0;
    bool amountsEnabled = true;
    QVariant idcatalogo;
    QDate Dia1Semana;
    CurrentPeriod aTipoNominas;
    AccessProfile profile;
    QList<WorkerRow> workers;

    // Controls.
    ExplorerBar* oExplorerBar1 = nullptr;
    QWidget* oPanel1 = nullptr;
    QLabel* lblSCodigo = nullptr;
    QLabel* lblSNombre = nullptr;
    QLabel* lnkPassword = nullptr;
    QWidget* oPanel2 = nullptr;
    QLabel* imgFoto = nullptr;
    QPushButton* btnBuscar = nullptr;
    QLabel* lblCodigo = nullptr;
    QLabel* lblNombre = nullptr;
    QLabel* lblPaterno = nullptr;
    QLabel* lblMaterno = nullptr;
    QLabel* oContrato = nullptr;
    QWidget* oPanel3 = nullptr;
    QTreeWidget* treeReportes = nullptr;
    QPushButton* btnGenerar = nullptr;
    QWidget* oPanel4 = nullptr;
    QPushButton* oBtnHorarios = nullptr;
    QPushButton* btnSalir = nullptr;
    QLabel* oImage11 = nullptr;
    QGroupBox* oGroupBox24 = nullptr;
    QComboBox* oComboNominas = nullptr;
    QLabel* oPeriodo = nullptr;
    QGroupBox* oGroupBox18 = nullptr;
    ArrayBrowse* arrayEmpleadosS = nullptr;
    QGroupBox* oGroupFoltrar = nullptr;
    QLabel* oVer = nullptr;
    QPushButton* oBtnVerConIncidencias = nullptr;
    QPushButton* oBtnVerSinIncidencias = nullptr;
    QPushButton* oBtnNoFiltrar = nullptr;
    QTabWidget* oFolder1 = nullptr;
    TabNomina* TabNomina_ = nullptr;
    TabInformacion* TabInformacion_ = nullptr;
    QLabel* oStatusBar1 = nullptr;

    WeeklyGrid* grid() const;
    QPrinter& printer();
    // Prints the report list's items and the pages' print buttons with this console's context.
    ReportCatalogue& catalogue() const { return *m_catalogue; }
    void BtnBmp1Click();

signals:
    // The start-up has run to its end; pages fill their choosers here.
    void startUpFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // What was typed in the weekly grid is stored before the console closes.
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateForm();
    void createExplorerBar(QWidget* central);
    void createRightSide(QWidget* central);
    void createFolder(QWidget* central);
    void layoutRightSide();
    void applyProfile();
    void applyFilter(WorkerFilter filter);
    // Empties what the previous worker's selection filled, before the next one loads.
    void clearWorker();
    void showPhoto(const QString& name);
    const PayrollTypeEntry* selectedPayrollType() const;
    QString employeePayrollType() const;
    QString employeePayrollName() const;
    PrenominaContext prenominaContext() const;
    Database& db() const;

    QWidget* m_central = nullptr;
    FolderTabRows* m_folderTabs = nullptr;
    std::array<QWidget*, 10> m_pages{};
    std::array<std::function<void()>, 10> m_pageLoaders{};
    // The selected employee's payroll type (number and name) as his record gave it.
    QString m_payrollType;
    QString m_payrollName;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<ReportCatalogue> m_catalogue;
    QPointer<QWidget> m_passwordDialog;
    bool m_menuBuilt = false;
};

} // namespace quor
