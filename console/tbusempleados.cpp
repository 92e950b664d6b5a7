/*
 * Runs the modal employee search. The constructor lays out a fixed-size dialog with a filterable,
 * sortable list and two buttons. FormInitialize fills the list through CargaEmpleados and reads
 * Empresa, so the opener must set Empresa before calling it. Aceptar, or activating a row, copies
 * the current row's four texts into vCodigo, vNombre, vPaterno and vMaterno and accepts. Salir
 * clears those four and rejects, which tells the opener that nothing was chosen.
 */
#include "console/tbusempleados.h"

#include "console/workerlist.h"
#include "data/database.h"
#include "data/sqlkey.h"
#include "framework/arraybrowse.h"
#include "framework/messageservice.h"

#include <QLabel>
#include <QPushButton>

namespace quor {

TBusEmpleados::TBusEmpleados(Database* cnx, const QString& supervisorCode, QWidget* parent)
    : QDialog(parent), CNX(cnx), supervisor(supervisorCode), m_browse(new ArrayBrowse(this))
{
    setObjectName(QStringLiteral("TBusEmpleados"));
    setWindowTitle(QStringLiteral("Empleado"));
    setModal(true);
    // The child widgets below are placed with absolute coordinates that fit this fixed size.
    setFixedSize(572, 494);
    // CustomizeWindowHint with only the title hint leaves the title bar without a close button, so
    // the dialog is ended through its own two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* title = new QLabel(QStringLiteral("CATALOGO DE EMPLEADOS"), this);
    title->setObjectName(QStringLiteral("oLabel1"));
    title->setGeometry(8, 8, 300, 21);
    QFont font = title->font();
    font.setPointSize(12);
    font.setBold(true);
    title->setFont(font);
    QPalette navy = title->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    title->setPalette(navy);

    m_browse->setObjectName(QStringLiteral("arrayEmpleados"));
    m_browse->setGeometry(8, 32, 554, 422);
    m_browse->setColumns({{QStringLiteral("Código"), 85},
                          {QStringLiteral("Nombre"), 102},
                          {QStringLiteral("Paterno"), 111},
                          {QStringLiteral("Materno"), 128}});
    m_browse->setRecordSelectorWidth(24);
    m_browse->setHeaderHeight(36);
    m_browse->setFilterBarVisible(true);
    m_browse->setSortingEnabled(true);
    // Activating a row takes the same path as pressing Aceptar.
    connect(m_browse, &ArrayBrowse::activated, this, [this] { btnAceptarClick(); });

    auto* accept = new QPushButton(QStringLiteral("Aceptar"), this);
    accept->setObjectName(QStringLiteral("btnAceptar"));
    accept->setGeometry(348, 456, 100, 30);
    connect(accept, &QPushButton::clicked, this, [this] { btnAceptarClick(); });

    auto* leave = new QPushButton(QStringLiteral("Salir"), this);
    leave->setObjectName(QStringLiteral("btnSalir"));
    leave->setGeometry(460, 456, 100, 30);
    connect(leave, &QPushButton::clicked, this, [this] { btnSalirClick(); });
}

QList<QStringList> TBusEmpleados::CargaEmpleados(Database& db, const QString& empresa,
                                                 const QString& supervisorCode)
{
    // The join with llaves keeps only the workers whose key row names this supervisor in the same
    // company. No payroll type or incidence condition narrows the list.
    Recordset rs = db.query(QStringLiteral("SELECT e.codigo, e.nombre, e.ap_paterno, e.ap_materno "
                                           "FROM empleados AS e, llaves AS ll WHERE e.empresa = ? "
                                           "AND e.empresa = ll.empresa AND e.codigo = ll.codigo "
                                           "AND ll.supervisor = ?"),
                            {sqlKey(empresa), sqlKey(supervisorCode)});
    QList<QStringList> rows;
    rows.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        // The code goes through WorkerList::codeText on the raw value instead of being trimmed
        // like the name columns.
        rows.append({WorkerList::codeText(rs.value(0)), rs.field(1).trimmed(),
                     rs.field(2).trimmed(), rs.field(3).trimmed()});
    }
    return rows;
}

void TBusEmpleados::FormInitialize()
{
    try {
        // A missing connection is thrown into the same catch, so it ends with the same empty list
        // and message as a failed query.
        if (!CNX)
            throw DbError(QStringLiteral("Sin conexión."));
        m_browse->setRows(CargaEmpleados(*CNX, Empresa, supervisor));
    } catch (const std::exception&) {
        m_browse->clear();
        msgInfo(QStringLiteral("Los empleados no pudieron cargarse."));
    }
}

void TBusEmpleados::btnAceptarClick()
{
    // value() gives an empty text for any column the row lacks, so a missing selection leaves
    // vCodigo empty.
    const QStringList row = m_browse->currentRowValues();
    vCodigo = row.value(0);
    vNombre = row.value(1);
    vPaterno = row.value(2);
    vMaterno = row.value(3);
    accept();
}

void TBusEmpleados::btnSalirClick()
{
    // The opener reads an empty vCodigo as no choice, so clearing all four fields is what marks a
    // cancel.
    vCodigo.clear();
    vNombre.clear();
    vPaterno.clear();
    vMaterno.clear();
    reject();
}

} // namespace quor
