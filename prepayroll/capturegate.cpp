/*
 * Implements the checks that a capture write makes inside its transaction. CorrectionState holds a
 * relojSuper row in a comparable form: read gives the row as it is now, fromColumns builds the one
 * a console loaded, and sameAs decides whether another console changed it in between.
 * CaptureGate::check reads the company's capture switch and the period's status in one query.
 * message and conflictMessage give the texts shown when a write is refused.
 */
#include "prepayroll/capturegate.h"

#include "data/database.h"
#include "data/sqlkey.h"
#include "prepayroll/payrollperiods.h"

#include <QRegularExpression>
#include <cmath>

namespace quor {

namespace {

// Quantities come back from the database as doubles, so a difference under 1e-6 counts as equal;
// 7.5 and 7.5000001 match.
bool sameNumber(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

} // namespace

bool CorrectionState::sameAs(const CorrectionState& other) const
{
    // A present row never equals an absent one; two absent rows are equal whatever their other
    // fields hold.
    if (exists != other.exists)
        return false;
    if (!exists)
        return true;
    return nuConc == other.nuConc && tipo == other.tipo && sameNumber(dias, other.dias) &&
           sameNumber(horas, other.horas) && observaciones == other.observaciones;
}

QString CorrectionState::changedBy() const
{
    // The grid leaves the supervisor code alone; the concept change ends its remark with it.
    static const QRegularExpression lastCode(QStringLiteral("(\\d+)\\s*$"));
    // Example: remarks ending "... Cambio el concepto el supervisor 17" give "17"; remarks that
    // end in a letter give an empty string.
    const QRegularExpressionMatch match = lastCode.match(observaciones);
    return match.hasMatch() ? match.captured(1) : QString();
}

CorrectionState CorrectionState::fromColumns(bool exists, const QVariant& nuConc,
                                             const QVariant& tipo, const QVariant& dias,
                                             const QVariant& horas, const QVariant& observaciones)
{
    CorrectionState state;
    state.exists = exists;
    // An absent row keeps the defaults, which sameAs ignores anyway.
    if (!exists)
        return state;
    state.nuConc = nuConc.toInt();
    // Texts are trimmed, so trailing spaces do not make a loaded row and a reread one differ.
    state.tipo = tipo.toString().trimmed();
    state.dias = dias.toDouble();
    state.horas = horas.toDouble();
    state.observaciones = observaciones.toString().trimmed();
    return state;
}

CorrectionState CorrectionState::read(Database& db, qint64 id)
{
    Recordset rs = db.query(QStringLiteral("SELECT nu_conc, tipo, diassuperv, horassuperv,"
                                           " observaciones FROM relojSuper WHERE idoriginal=?"),
                            {id});
    // With no row the result is a default state with exists false, the same as fromColumns(false,
    // ...).
    if (rs.eof())
        return {};
    return fromColumns(true, rs.value(0), rs.value(1), rs.value(2), rs.value(3), rs.value(4));
}

CaptureGate::State CaptureGate::check(Database& db, const CapturePeriod& period)
{
    // One round trip for both: the period's status and the company's switch (null when the
    // company has no clock settings, which leaves the capture open).
    Recordset rs = db.query(
        QStringLiteral("SELECT (SELECT estatus FROM periodos WHERE empresa=? AND tiponom=?"
                       " AND ayo_operacion=? AND periodo=?),"
                       " (SELECT coalesce(autorizacaptura, 0) FROM relojCfg WHERE empresa=?)"),
        {sqlKey(period.empresa), period.payrollType, period.year, period.period,
         sqlKey(period.captureCompany.trimmed().isEmpty() ? period.empresa
                                                          : period.captureCompany)});
    // A missing result row is taken as open.
    if (rs.eof())
        return State::Open;
    // The switch is tested first, so a switch at 0 gives CaptureClosed even when the period is
    // closed too; a null switch means there is no relojCfg row and leaves the capture open.
    if (!rs.field(1).isNull() && !rs.field(1).toBool())
        return State::CaptureClosed;
    // Any status that begins with C after trimming counts as a closed period.
    if (rs.field(0).trimmed().startsWith(QLatin1Char('C')))
        return State::PeriodClosed;
    return State::Open;
}

QString CaptureGate::message(State state)
{
    switch (state) {
    case State::CaptureClosed:
        return captureClosedNotice();
    case State::PeriodClosed:
        return QStringLiteral("El periodo ya está cerrado: no se guardó ningún cambio.");
    // Open has no message, so callers get an empty string.
    case State::Open:
        break;
    }
    return QString();
}

QString CaptureGate::conflictMessage(const QString& changedBy)
{
    // An empty code, which changedBy gives when the remarks do not end in digits, names no one.
    const QString who = changedBy.isEmpty() ? QStringLiteral("Otro usuario")
                                            : QStringLiteral("El supervisor %1").arg(changedBy);
    return who + QStringLiteral(" cambió esta incidencia mientras usted la capturaba; su cambio "
                                "no se guardó. La semana muestra ahora lo que hay guardado.");
}

} // namespace quor
