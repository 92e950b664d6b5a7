/*
 * Carries out the concept change of one day's incidence: it builds the concept lists and dialog
 * texts, validates the chosen item and hours, and writes the supervisor's correction in
 * relojSuper. On a day without a clock record it instead creates the relojoriginal row together
 * with its correction. save runs its checks in a fixed order: input checks first, then, inside the
 * transaction, the capture gate, then either the conflict check against the loaded correction or
 * the day-taken check, and it writes the audit row before committing. save sets m_found, which
 * audit and messageFor read later, so both must be used on the same object after save.
 */
#include "prepayroll/conceptchange.h"

#include "data/database.h"
#include "data/sqlkey.h"
#include "data/textform.h"
#include "prepayroll/audittrail.h"
#include "prepayroll/conceptclass.h"
#include "prepayroll/incidencestore.h"
#include "prepayroll/quantitytext.h"

namespace quor {

namespace {

// Concepts counted in days rather than hours: 133 and 108 to 111. save forces one day and zero
// hours for them, and auditValue shows their days.
bool isDaysConcept(int code)
{
    return code == 133 || (code >= 108 && code <= 111);
}

// An unreadable grid quantity shows as 0 in the header instead of failing.
double numberOf(const QString& shown)
{
    return quantitytext::parse(shown).value_or(0.0);
}

} // namespace

const QStringList& ConceptChange::absenceConcepts()
{
    // The first item is the 000 placeholder, which save answers with NothingChosen. The four 108
    // items differ only in the letter at index 7 (F, P, S, D), which subKind reads.
    static const QStringList items = {
        QStringLiteral("000 .- SELECCIONA UN CONCEPTO "),
        QStringLiteral("108 .- FALTA INJUSTIFICADA "),
        QStringLiteral("108 .- PERMISO SIN GOCE DE SUELDO "),
        QStringLiteral("108 .- SUSPENSION DISCIPLINARIA "),
        QStringLiteral("108 .- DESCUENTO PARO TECNICO "),
        QStringLiteral("109.- INC. ENFERMEDAD GRAL "),
        QStringLiteral("110.- INC. POR MATERNIDAD "),
        QStringLiteral("111.- INCAPACIDAD POR RT"),
        QStringLiteral("120 .-RETARDO/SALIDA ANTES "),
    };
    return items;
}

const QStringList& ConceptChange::paymentConcepts()
{
    // Payment concepts; no company rows are added to this list.
    static const QStringList items = {
        QStringLiteral("000 .- SELECCIONA UN CONCEPTO "),
        QStringLiteral("009 .- PRIMA DOMINICAL "),
        QStringLiteral("010 .- LABORES EN DIA DE DESCANSO "),
        QStringLiteral("011 .- TIEMPO EXTRA "),
    };
    return items;
}

QStringList ConceptChange::conceptItems(bool lDescuento, const QString& empre) const
{
    if (!lDescuento)
        return paymentConcepts();
    // For an absence, the company's conc133 rows follow the fixed items, so this list and the
    // catalogue check in save both depend on the database at the time of each call.
    QStringList items = absenceConcepts();
    Recordset rs = m_db.query(
        QStringLiteral("SELECT num_conc, Marca, descripcion FROM conc133 WHERE empresa=?"),
        {sqlKey(empre)});
    // Each row becomes the three-digit number, then the Marca letter, then ".- " and the
    // description; subKind reads that letter back for code 133.
    for (; !rs.eof(); rs.moveNext()) {
        // The fourth character of such an item is its sub-kind letter.
        items << formatPicture(rs.field(0).toDouble(), QStringLiteral("999")) +
                     rs.field(1).toString() + QStringLiteral(".- ") + rs.field(2).toString();
    }
    return items;
}

ConceptChangeHeader ConceptChange::header(const ConceptChangeInput& input)
{
    ConceptChangeHeader h;
    const QString day = QStringLiteral("Fecha de la incidencia : ") + formatDate(input.dFchr);
    // nId 0 means there is no clock record: the concept line says so, and the date and quantity
    // labels get a single space.
    if (input.nId == 0) {
        h.cConcepto = QStringLiteral("El reloj no reporto ninguna incidencia");
        h.dFecha = QStringLiteral(" ");
        h.oDias = QStringLiteral(" ");
    } else {
        h.cConcepto = input.cConr;
        h.dFecha = day;
        // Code 120 shows its quantity as hours in the 999.99 picture; every other code shows whole
        // days in the 999 picture.
        const double quantity = numberOf(input.nDias);
        h.oDias =
            conceptclass::codeOf(input.cConr) == 120
                ? QStringLiteral(" Horas : ") + formatPicture(quantity, QStringLiteral("999.99"))
                : QStringLiteral(" Días : ") + formatPicture(quantity, QStringLiteral("999"));
    }
    // The lower box's date line shows the day in both cases.
    h.dFechacambio = day;
    return h;
}

HoursFieldState ConceptChange::hoursFieldFor(int code)
{
    // Example: 110 gives caption "Días :", value 1, disabled and visible. 9 hides the field but
    // sets it to 1, which later passes save's zero-hours check. 133 falls through to the last
    // case, so its field stays editable even though save discards those hours.
    if (code >= 108 && code <= 111)
        return {QStringLiteral("Días :"), 1, false, true};
    if (code == 9)
        return {QStringLiteral("Pagar prima dominical"), 1, false, false};
    return {QStringLiteral("Horas :"), 0, true, true};
}

QString ConceptChange::subKind(const QString& item)
{
    const int code = conceptclass::codeOf(item);
    // Example: "108 .- DESCUENTO PARO TECNICO" has D at index 7 and is stored as T; "108 .- FALTA
    // INJUSTIFICADA" gives F.
    if (code == 108) {
        const QString letter = item.mid(7, 1);
        return letter == QLatin1String("D") ? QStringLiteral("T") : letter;
    }
    // For a conc133 item, the Marca letter at index 3.
    if (code == 133)
        return item.mid(3, 1);
    // Any other code stores an empty sub-kind.
    return QString();
}

QString ConceptChange::messageFor(Outcome outcome) const
{
    switch (outcome) {
    case Outcome::HoursMissing:
        return hoursMissingText();
    case Outcome::HoursInvalid:
        return QStringLiteral("Las horas deben ser de 0 a 999.99; no se guardó.");
    case Outcome::HoursAboveDay:
        return quantitytext::outOfRangeMessage(false);
    case Outcome::NotInCatalogue:
        return QStringLiteral("Elija un concepto de la lista; no se guardó.");
    case Outcome::OutsidePeriod:
        return QStringLiteral("Sólo se agregan incidencias en días del periodo de pago; "
                              "no se guardó.");
    case Outcome::DayTaken:
        return QStringLiteral("Otro usuario ya registró una incidencia ese día; no se guardó. "
                              "La semana muestra ahora lo que hay guardado.");
    case Outcome::Conflict:
        // Uses m_found from the last save, so the supervisor named is the one whose code ends the
        // remarks that save read inside its transaction.
        return CaptureGate::conflictMessage(m_found.changedBy());
    case Outcome::CaptureClosed:
        return CaptureGate::message(CaptureGate::State::CaptureClosed);
    case Outcome::PeriodClosed:
        return CaptureGate::message(CaptureGate::State::PeriodClosed);
    case Outcome::NothingChosen:
    case Outcome::Saved:
        break;
    }
    return QString();
}

bool ConceptChange::staysOpen(Outcome outcome)
{
    // Only input faults the supervisor can mend keep the dialog open; every other outcome closes
    // it.
    switch (outcome) {
    case Outcome::NothingChosen:
    case Outcome::HoursMissing:
    case Outcome::HoursInvalid:
    case Outcome::HoursAboveDay:
    case Outcome::NotInCatalogue:
        return true;
    default:
        return false;
    }
}

QString ConceptChange::dayConceptsStatement(Engine engine)
{
    // The concept in force is the correction's when it is set and nonzero, otherwise the clock's;
    // rows marked ER are left out.
    return QStringLiteral("SELECT CASE WHEN b.nu_conc IS NULL OR b.nu_conc=0 THEN a.Nu_conc"
                          " ELSE b.nu_conc END"
                          " FROM relojoriginal AS a%1"
                          " LEFT JOIN relojSuper AS b ON a.idoriginal=b.idoriginal"
                          " WHERE a.empresa=? AND a.codigo=? AND a.fecha=? AND a.marca<>'ER'")
        .arg(engine == Engine::SqlServer ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)") : QString());
}

bool ConceptChange::dayTaken(const ConceptChangeInput& input) const
{
    // Any clock record of the worker that day whose concept in force is of the same class.
    // On SQL Server the range read stays locked until the commit, so a second console's
    // check waits for this one's insert (SQLite's immediate transaction already serialises).
    Recordset rs = m_db.query(dayConceptsStatement(m_db.engine()),
                              {sqlKey(input.empre), sqlKey(input.codigo), input.dFchr});
    for (; !rs.eof(); rs.moveNext()) {
        // A record counts only when its class matches the new incidence's: an absence already on
        // that day blocks another absence but not a payment, and the reverse also holds.
        if (conceptclass::isAbsence(rs.field(0).toInt()) == input.lDescuento)
            return true;
    }
    return false;
}

ConceptChange::Outcome ConceptChange::save(const ConceptChangeInput& input, const QString& item,
                                           double hours, qint64* newId)
{
    // newId is cleared first, so a caller sees 0 on every outcome except a created record.
    if (newId)
        *newId = 0;
    const int code = conceptclass::codeOf(item);
    // The placeholder is caught before the catalogue query runs.
    if (code == 0)
        return Outcome::NothingChosen;
    // Only the concepts offered: a typed text is no concept of the payroll.
    if (!conceptItems(input.lDescuento, input.empre).contains(item))
        return Outcome::NotInCatalogue;
    double days = 0;
    // Order matters: days concepts have their hours zeroed before the zero-hours test, so they
    // never report HoursMissing.
    if (isDaysConcept(code)) {
        // A days concept always counts one day, whatever the hours field shows.
        hours = 0;
        days = 1;
    } else if (hours == 0) {
        return Outcome::HoursMissing;
    }
    // The Sunday premium counts one day wherever it is set, so that it pays the same on a
    // clock record as on a day added by the supervisor.
    if (code == 9)
        days = 1;
    // An empty result from storedForm for the 999.99 form ends in HoursInvalid; from here on, the
    // value stored and audited is the one storedForm returns, not the typed hours.
    const auto storedHours = IncidenceStore::storedForm(hours, QStringLiteral("999.99"));
    if (!storedHours)
        return Outcome::HoursInvalid;
    // Days concepts reach this point with 0 hours, so only hours concepts can fail this test.
    if (!quantitytext::withinDay(*storedHours, false))
        return Outcome::HoursAboveDay;
    // Only a new incidence is bound to the period, and an unset start or close also refuses it;
    // with a period running from day 1 to day 15, day 16 is refused.
    if (input.nId == 0 && !(input.periodStart.isValid() && input.periodClose.isValid() &&
                            input.dFchr >= input.periodStart && input.dFchr <= input.periodClose))
        return Outcome::OutsidePeriod;
    // Depends only on the item text, so it is worked out before the transaction.
    const QString tipo = subKind(item);

    // The checks and the writes are one unit under the write lock.
    Transaction tx(m_db);
    // The period numbers come from the grid's texts; a text that is not a number converts to 0.
    CapturePeriod period;
    period.empresa = input.empre;
    period.captureCompany = input.captureCompany;
    period.payrollType = input.payrollType.trimmed().toInt();
    period.year = input.operationYear;
    period.period = input.periodText.trimmed().toInt();
    // Every return from here on leaves tx uncommitted.
    switch (CaptureGate::check(m_db, period)) {
    case CaptureGate::State::CaptureClosed:
        return Outcome::CaptureClosed;
    case CaptureGate::State::PeriodClosed:
        return Outcome::PeriodClosed;
    case CaptureGate::State::Open:
        break;
    }

    // For an existing clock record, the correction is read again under the transaction and kept in
    // m_found for audit and messageFor.
    if (input.nId > 0) {
        m_found = CorrectionState::read(m_db, input.nId);
        // With no loaded state the comparison is skipped and the write goes ahead.
        if (input.loaded && !m_found.sameAs(*input.loaded))
            return Outcome::Conflict;
        // With no correction yet, one is inserted with a remark naming the supervisor; otherwise
        // the existing row is updated in place.
        if (!m_found.exists) {
            m_db.execute(QStringLiteral("INSERT INTO relojSuper(idoriginal,nu_conc,interpretar,"
                                        "yarevisosup,Diassuperv,horassuperv,observaciones,tipo)"
                                        " VALUES (?,?,'S','S',?,?,?,?)"),
                         {input.nId, code, days, *storedHours,
                          QStringLiteral("Agrego el concepto el supervidor ") + input.SuperV,
                          tipo});
        } else {
            // The remark is added to the earlier ones.
            m_db.execute(
                QStringLiteral("UPDATE relojSuper SET tipo=?, nu_conc=?, Diassuperv=?,"
                               " horassuperv=?, observaciones=concat(rtrim(observaciones),?)"
                               " WHERE idoriginal=?"),
                {tipo, code, days, *storedHours,
                 QStringLiteral(" Cambio el concepto el supervisor ") + input.SuperV, input.nId});
        }
        // The audit row is written before the commit, so it is committed or rolled back with the
        // correction.
        audit(input, input.nId, AuditTrail::conceptChanged(), code, days, *storedHours);
        tx.commit();
        return Outcome::Saved;
    }

    // Another console may have added an incidence that day since the week was loaded.
    if (dayTaken(input))
        return Outcome::DayTaken;
    // Writes the clock record and its correction and returns the new id, which the audit row then
    // names.
    const qint64 id = createClockRecord(input, code, tipo, days, *storedHours);
    audit(input, id, AuditTrail::incidenceAdded(), code, code == 9 ? 1.0 : days, *storedHours);
    tx.commit();
    // newId is set only after the commit.
    if (newId)
        *newId = id;
    return Outcome::Saved;
}

QString ConceptChange::auditValue(int code, double days, double hours)
{
    // Example: code 11 with 2.5 hours gives "011 2.5"; code 109 with one day gives "109 1".
    return QStringLiteral("%1 ").arg(code, 3, 10, QLatin1Char('0')) +
           AuditTrail::quantityText(isDaysConcept(code) ? days : hours);
}

void ConceptChange::audit(const ConceptChangeInput& input, qint64 id, const QString& action,
                          int code, double days, double hours)
{
    AuditEntry entry;
    entry.empresa = input.empre;
    entry.supervisor = input.SuperV;
    entry.employeeCode = input.codigo;
    entry.day = input.dFchr;
    entry.clockId = id;
    entry.action = action;
    entry.conceptNo = code;
    entry.after = auditValue(code, days, hours);
    // Only a concept change has a before value; an added incidence leaves it empty.
    if (action == AuditTrail::conceptChanged()) {
        // What was in force: the correction as checked before the write, else the clock's
        // (a payment's correction keeps the clock's concept as 0).
        Recordset rs = m_db.query(
            QStringLiteral("SELECT Nu_conc, dias, horas FROM relojoriginal WHERE idoriginal=?"),
            {id});
        const int clockCode = rs.eof() ? 0 : rs.value(0).toInt();
        // m_found is the correction that save read; when its concept is 0, the clock's concept is
        // shown with the correction's quantities.
        if (m_found.exists)
            entry.before = auditValue(m_found.nuConc != 0 ? m_found.nuConc : clockCode,
                                      m_found.dias, m_found.horas);
        else if (!rs.eof())
            entry.before = auditValue(clockCode, rs.value(1).toDouble(), rs.value(2).toDouble());
    }
    // record runs inside the caller's transaction.
    AuditTrail::record(m_db, entry);
}

qint64 ConceptChange::createClockRecord(const ConceptChangeInput& input, int code,
                                        const QString& tipo, double days, double hours)
{
    // Factor by code: 100 for 10 to 13, 25 for the Sunday premium and 0 for the rest; code 9 also
    // always counts one day.
    double factor = 0;
    if (code >= 10 && code <= 13)
        factor = 100;
    if (code == 9) {
        factor = 25;
        days = 1;
    }

    // The id is taken and used under one write lock: SQLite's immediate transaction holds
    // the database's write lock from its start; SQL Server holds a key-range lock on the
    // table's highest id until the commit.
    Transaction tx(m_db, true);
    const QString nextId =
        m_db.engine() == Engine::SqlServer
            ? QStringLiteral("SELECT coalesce(max(idoriginal),0)+1 FROM relojoriginal WITH "
                             "(UPDLOCK, HOLDLOCK)")
            // sql-corpus: skip (the embedded engine's branch)
            : QStringLiteral("SELECT coalesce(max(idoriginal),0)+1 FROM relojoriginal");
    // A null scalar starts ids at 1; an empty table gives 1 through coalesce anyway.
    const QVariant next = m_db.scalar(nextId);
    const qint64 id = next.isNull() ? 1 : next.toLongLong();

    const QVariant empresa = sqlKey(input.empre);
    if (m_db.query(QStringLiteral("SELECT empresa FROM relojCfg WHERE empresa=?"), {empresa})
            .recordCount() == 0) {
        // With no settings row the capture was open; the row made here keeps it open (a
        // null switch would close the capture for the whole company).
        m_db.execute(QStringLiteral("INSERT INTO relojCfg(empresa,empresareloj,autorizacaptura)"
                                    " VALUES (?,?,1)"),
                     {empresa, empresa});
    }
    // The clock row is marked SP with dias 0, the hours as given, a remark naming the supervisor
    // and importado N; its period fields come from the grid's texts.
    m_db.execute(
        QStringLiteral("INSERT INTO relojoriginal (idoriginal, empresa, codigo, marca, Nu_conc,"
                       " fecha, dias, horas, incap_ref, factor, obs, base100, periodo, TipoNom,"
                       " ayo_operacion, importado, tipo)"
                       " VALUES (?, ?, ?, 'SP', ?, ?, 0, ?, NULL, ?, ?, 0, ?, ?, ?, 'N', ?)"),
        {id, empresa, sqlKey(input.codigo), code, input.dFchr, hours, factor,
         QStringLiteral("Lo agrego el supervisor :") + input.SuperV,
         input.periodText.trimmed().toInt(), input.payrollType.trimmed().toInt(),
         input.operationYear, tipo});
    // The correction repeats the code, sub-kind and hours and carries the days, so the new
    // record's concept in force is the chosen one.
    m_db.execute(QStringLiteral("INSERT INTO relojSuper(idoriginal,nu_conc,interpretar,"
                                "yarevisosup,Diassuperv,horassuperv,observaciones, tipo)"
                                " VALUES (?,?,'S','S',?,?,?,?)"),
                 {id, code, days, hours,
                  QStringLiteral("Agrego el concepto el supervidor ") + input.SuperV, tipo});
    tx.commit();
    return id;
}

} // namespace quor
