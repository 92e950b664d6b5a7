#pragma once

#include "prepayroll/audittrail.h"

#include <QDialog>
#include <QList>
#include <QStringList>

namespace quor {

class ArrayBrowse;
class Database;

// "Historial de cambios": the audit rows of a worker's week, newest first, in a list with its
// filter bar (and the list's copy and export).
class HistorialCambios : public QDialog
{
    Q_OBJECT
public:
    HistorialCambios(Database& db, const QString& empresa, const QString& employeeCode,
                     const QDate& firstDay, QWidget* parent = nullptr);

    ArrayBrowse* list() const { return m_list; }

    static QString caption() { return QStringLiteral("Historial de cambios"); }
    static QStringList headers();
    // The list's texts of the audit rows (dates dd/mm/yyyy, times hh:mm:ss).
    static QList<QStringList> rowsOf(const QList<AuditRecord>& records);

private:
    ArrayBrowse* m_list;
};

} // namespace quor
