/*
 * Shows a dialog listing a worker's audit records for one week, from the given first day to six
 * days later. AuditTrail::weekOf supplies the records and rowsOf turns them into text rows. Those
 * rows fill a sortable ArrayBrowse with a filter bar, under the nine captions that headers gives.
 */
#include "prepayroll/historialcambios.h"

#include "data/textform.h"
#include "framework/arraybrowse.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quor {

QStringList HistorialCambios::headers()
{
    // The order of these captions is the order of the cells in each row built by rowsOf, and of
    // the widths used in the constructor.
    return {
        QStringLiteral("Fecha y hora"), QStringLiteral("Supervisor"), QStringLiteral("Estación"),
        QStringLiteral("Día"),          QStringLiteral("Acción"),     QStringLiteral("Concepto"),
        QStringLiteral("Anterior"),     QStringLiteral("Nuevo"),      QStringLiteral("Motivo")};
}

QList<QStringList> HistorialCambios::rowsOf(const QList<AuditRecord>& records)
{
    QList<QStringList> rows;
    rows.reserve(records.size());
    for (const AuditRecord& r : records) {
        // An invalid timestamp gives an empty cell instead of a formatted date and time.
        const QString when = r.when.isValid()
                                 ? formatDate(r.when.date()) + QLatin1Char(' ') +
                                       r.when.time().toString(QStringLiteral("HH:mm:ss"))
                                 : QString();
        // A null concept number leaves the cell empty; any other is laid out with the three-digit
        // picture.
        const QString conceptText =
            r.conceptNo.isNull() ? QString()
                                 : formatPicture(r.conceptNo.toDouble(), QStringLiteral("999"));
        rows << QStringList{when,        r.supervisor, r.workstation, formatDate(r.day), r.action,
                            conceptText, r.before,     r.after,       r.reason};
    }
    return rows;
}

HistorialCambios::HistorialCambios(Database& db, const QString& empresa,
                                   const QString& employeeCode, const QDate& firstDay,
                                   QWidget* parent)
    : QDialog(parent), m_list(new ArrayBrowse(this))
{
    setObjectName(QStringLiteral("HistorialCambios"));
    setWindowTitle(caption());
    resize(860, 360);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(
        QStringLiteral("Trabajador %1, semana del %2 al %3")
            .arg(employeeCode.trimmed(), formatDate(firstDay), formatDate(firstDay.addDays(6))),
        this);
    title->setObjectName(QStringLiteral("lblSemana"));
    layout->addWidget(title);
    m_list->setObjectName(QStringLiteral("arrayHistorial"));
    // One width per caption. The loop indexes this array by the captions' positions, so both lists
    // must keep nine entries.
    static const int widths[] = {130, 70, 90, 76, 110, 60, 70, 70, 200};
    QList<BrowseColumn> columns;
    const QStringList captions = headers();
    for (int i = 0; i < captions.size(); ++i)
        columns.append({captions[i], widths[i]});
    m_list->setColumns(columns);
    m_list->setFilterBarVisible(true);
    m_list->setSortingEnabled(true);
    m_list->setRows(rowsOf(AuditTrail::weekOf(db, empresa, employeeCode, firstDay)));
    layout->addWidget(m_list, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Cerrar"));
    // The Close button has the reject role, so its click arrives through rejected and closes the
    // dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace quor
