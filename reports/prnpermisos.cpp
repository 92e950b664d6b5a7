/*
 * Dialog that prints the period's absence permissions or its overtime authorisations. The opener
 * fills the public members, calls FormInitialize so the title follows creporte, then shows the
 * dialog. Print calls EnlaceReloj_B_Incidencias on the given or the shared database and copies the
 * result into rows. Unless all workers are checked, it keeps only the chosen worker's rows, then
 * passes them to GeneraFastReports as plain rows. Button clicks run through guard, so a
 * ReportError thrown while printing is reported inside the handler.
 */
#include "reports/prnpermisos.h"

#include "app/appcontext.h"
#include "data/database.h"
#include "data/recordset.h"
#include "framework/errorhandler.h"
#include "framework/messageservice.h"
#include "reports/generafastreports.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace quor {

namespace {

// Incidence kinds of EnlaceReloj_B_Incidencias: absences only, payments only.
constexpr int kAbsences = 1;
// Incidence-kind argument for the overtime report; isPermissions picks between this and kAbsences.
constexpr int kPayments = 3;
// Ordering argument passed to the same procedure.
constexpr int kOrderByCodeAndDate = 1;

} // namespace

PrnPermisos::PrnPermisos(QWidget* parent) : QDialog(parent)
{
    CreateForm();
}

void PrnPermisos::CreateForm()
{
    setObjectName(QStringLiteral("PrnPermisos"));
    setWindowTitle(QStringLiteral("Impresión de permisos"));
    setFixedSize(442, 166);
    setModal(true);

    oGroupBox1 = new QGroupBox(QStringLiteral("Seleccione la opcion deseada"), this);
    oGroupBox1->setObjectName(QStringLiteral("oGroupBox1"));
    oGroupBox1->setGeometry(8, 8, 414, 90);
    oSelecWorker = new QRadioButton(QStringLiteral("Imprimir trabajador seleccionado"), oGroupBox1);
    oSelecWorker->setObjectName(QStringLiteral("oSelecWorker"));
    oSelecWorker->setGeometry(92, 20, 294, 24);
    // The selected-worker option starts checked, so Print needs a worker code unless the user
    // switches to all workers.
    oSelecWorker->setChecked(true);
    oSelecAll = new QRadioButton(QStringLiteral("Imprimir todos los trabajadores"), oGroupBox1);
    oSelecAll->setObjectName(QStringLiteral("oSelecAll"));
    oSelecAll->setGeometry(92, 48, 294, 24);

    oBtnPrint = new QPushButton(QStringLiteral("Imprimir"), this);
    oBtnPrint->setObjectName(QStringLiteral("oBtnPrint"));
    oBtnPrint->setGeometry(44, 116, 166, 37);
    oBtnSalir = new QPushButton(QStringLiteral("Regresar al menu\nprincipal"), this);
    oBtnSalir->setObjectName(QStringLiteral("oBtnSalir"));
    oBtnSalir->setGeometry(236, 116, 166, 37);
    connect(oBtnPrint, &QPushButton::clicked, this, guard([this] { BtnPrintClick(); }));
    connect(oBtnSalir, &QPushButton::clicked, this, guard([this] { BtnSalirClick(); }));
}

// Only an exact match with permissionsItem counts. Any other creporte, an empty one included,
// selects the overtime report.
bool PrnPermisos::isPermissions() const
{
    return creporte == permissionsItem();
}

bool PrnPermisos::allWorkers() const
{
    return oSelecAll->isChecked();
}

void PrnPermisos::FormInitialize()
{
    setWindowTitle(isPermissions() ? QStringLiteral("Impresión de permisos")
                                   : QStringLiteral("Impresión de autorización de tiempo extra"));
}

void PrnPermisos::BtnPrintClick()
{
    // With a single worker chosen, a code of zero or less is refused before any query runs.
    if (!allWorkers() && nCod <= 0) {
        msgInfo(QStringLiteral("Debe indicar un empleado."));
        return;
    }
    // An empty database functor means the application's shared connection.
    Database& db = database ? database() : app().db();
    Recordset all = db.call(QStringLiteral("EnlaceReloj_B_Incidencias"),
                            {emp, Tnom, Per, Ayo_op, 120.0, isPermissions() ? kAbsences : kPayments,
                             kOrderByCodeAndDate, nSuper});
    // The period's list of the supervisor's workers, narrowed to the chosen one.
    ReportRows rows;
    QStringList names;
    // Only the values are used; the names are dropped, so the rows reach the template as
    // Dato001... fields.
    copyRecordset(all, rows, names);
    Q_UNUSED(names);
    all.close();
    if (!allWorkers())
        rows.removeIf([this](const QVariantList& row) { return row.value(0).toInt() != nCod; });
    // Checked after the filter, so a worker with no incidences in the period gets this message
    // instead of an empty sheet.
    if (rows.isEmpty()) {
        msgStop(QStringLiteral("No se encontro ninguna coincidencia"),
                QStringLiteral("No existe informacion a imprimir"));
        return;
    }
    // A copy: the extra variables go to this report only, and the program-wide list is left
    // unchanged.
    GeneralVariables variables = app().aVariables_Gral;
    variables.append({QStringLiteral("TITULO"),
                      isPermissions() ? QStringLiteral("PERMISOS DE AUSENTISMO")
                                      : QStringLiteral("AUTORIZACION DE TIEMPO EXTRA")});
    // e.g. Per 5 and Tnom 1 give "Periodo 5 del <Ayo_op>, nómina 1".
    variables.append(
        {QStringLiteral("Periodo"),
         QStringLiteral("Periodo %1 del %2, nómina %3").arg(Per).arg(Ayo_op).arg(Tnom)});
    variables.append({QStringLiteral("Supervisor"), QString::number(nSuper)});
    // Rows in the procedure's column order: "Datos 1", Dato001 codigo ... Dato014 observaciones.
    const QString report = isPermissions() ? QStringLiteral("PermisosAusentismo.fr3")
                                           : QStringLiteral("AutorizacionTiempoExtra.fr3");
    GeneraFastReports(report, rows, {}, false, variables);
}

void PrnPermisos::BtnSalirClick()
{
    close();
}

} // namespace quor
