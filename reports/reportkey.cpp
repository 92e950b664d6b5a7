/*
 * Reserves a random numeric key for one print by inserting its row in tmpAccesoKorvex for the
 * company, and frees it by deleting that row. allocateReportKey draws up to 16 candidates and
 * throws DbError when none can be claimed; releaseReportKey follows once the staged rows are no
 * longer read.
 */
#include "reports/reportkey.h"

#include "data/database.h"
#include "data/dberror.h"
#include "data/sqlkey.h"

#include <QRandomGenerator>

namespace quor {

QString allocateReportKey(Database& db, const QString& empresa)
{
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // bounded gives a value from 1000000000 up to but excluding 99999999999, so the key always
        // has ten or eleven digits.
        const qint64 candidate =
            QRandomGenerator::system()->bounded(Q_INT64_C(1000000000), Q_INT64_C(99999999999));
        const QString key = QString::number(candidate);
        const int written = db.execute(
            QStringLiteral("INSERT INTO tmpAccesoKorvex (llave, empresa) SELECT ?, ?"
                           " WHERE NOT EXISTS (SELECT 1 FROM tmpAccesoKorvex WHERE llave = ?)"
                           " AND NOT EXISTS (SELECT 1 FROM rhreportes WHERE llave = ?)"),
            {candidate, sqlKey(empresa), candidate, key});
        if (written != 1)
            continue;
        const QVariant holders = db.scalar(
            QStringLiteral("SELECT count(*) FROM tmpAccesoKorvex WHERE llave = ?"), {candidate});
        if (holders.toLongLong() == 1)
            return key;
    }
    throw DbError(QStringLiteral("No se pudo reservar una llave de reporte."));
}

void releaseReportKey(Database& db, const QString& key)
{
    db.execute(QStringLiteral("DELETE FROM tmpAccesoKorvex WHERE llave = ?"), {key.toLongLong()});
}

} // namespace quor
