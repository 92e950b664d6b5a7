#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace quor {

class Database;

// One change written by the capture, as the audit keeps it (table bitacoraSupervisor).
struct AuditEntry
{
    QString empresa;
    QString supervisor;
    QString employeeCode;
    QDate day;          // the incidence's day; null for a schedule move
    qint64 clockId = 0; // the clock record changed; 0 for a schedule move
    QString action;     // what was done ("Autorizó", "Cambió concepto", ...)
    int conceptNo = -1; // concept number; -1 when none applies
    QString before;     // value in force before the change; empty when there was none
    QString after;
    QString reason; // the supervisor's reason, when he gave one
};

// A row of the audit as the history view shows it.
struct AuditRecord
{
    QDateTime when;
    QString supervisor;
    QString workstation;
    QDate day;
    QString action;
    QVariant conceptNo;
    QString before;
    QString after;
    QString reason;
};

// The audit trail of the capture. record() is called inside the transaction of the change it
// describes, so that a change and its audit row are committed or rolled back together; the
// time is the server's (the column's default).
class AuditTrail
{
public:
    static void record(Database& db, const AuditEntry& entry);

    // The name this computer is known by, kept with every row.
    static QString workstation();
    static void setWorkstation(const QString& name); // tests

    // The rows of a worker's week (firstDay to firstDay + 6), newest first: the incidences of
    // those days and the schedule moves made while they ran.
    static QList<AuditRecord> weekOf(Database& db, const QString& empresa,
                                     const QString& employeeCode, const QDate& firstDay);

    // Whether a reason is asked for: the authorised quantity is lower than the clock reported
    // and differs from what is stored (a store that changes nothing asks nothing).
    static bool reasonWanted(double authorised, double reported, double stored);
    static QString reasonQuestion()
    {
        return QStringLiteral("Autoriza menos de lo que reportó el reloj. Motivo (opcional):");
    }
    static QString stopAskingCaption()
    {
        return QStringLiteral("No volver a preguntar hasta cerrar la consola");
    }

    // A quantity as the audit writes it (up to four decimals, no trailing zeros).
    static QString quantityText(double value);

    // Actions.
    static QString authorised() { return QStringLiteral("Autorizó"); }
    static QString conceptChanged() { return QStringLiteral("Cambió concepto"); }
    static QString incidenceAdded() { return QStringLiteral("Agregó incidencia"); }
    static QString scheduleMoved() { return QStringLiteral("Cambió horario"); }
};

} // namespace quor
