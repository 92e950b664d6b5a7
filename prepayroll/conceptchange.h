#pragma once

#include "data/database.h"
#include "prepayroll/capturegate.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace quor {

class Database;

// What the grid hands the concept change dialog about one day's incidence.
struct ConceptChangeInput
{
    qint64 nId = 0;         // clock record id; 0 when the clock reported nothing that day
    QString nDias;          // authorised quantity as shown in the grid
    QDate dFchr;            // the day
    QString cConr;          // the grid's concept text ("999 name")
    bool lDescuento = true; // absence (true) or payment (false)
    QString SuperV;         // supervisor code
    QString empre;          // company number
    QString codigo;         // employee code
    QString payrollType;    // period record entry 3
    int operationYear = 0;  // period record entry 4
    QString periodText;     // period record entry 5 (the number formatted "999")
    QDate periodStart;      // period record entries 1 and 2: an incidence is added only
    QDate periodClose;      // on a day of the period
    QString captureCompany; // company whose clock settings open the capture
    // The day's correction as the grid loaded it: a save over a correction that another
    // console changed since is refused.
    std::optional<CorrectionState> loaded;
};

// The texts of the dialog's upper box.
struct ConceptChangeHeader
{
    QString cConcepto;
    QString dFecha;
    QString oDias;
    QString dFechacambio;
};

// The hours field as a chosen concept wants it.
struct HoursFieldState
{
    QString caption; // oLabel3
    double value = 0;
    bool enabled = true;
    bool visible = true;
};

// The rules and writes of the concept change: which concepts are offered, what the chosen
// one asks for, and how the correction (or a new clock record) is stored.
class ConceptChange
{
public:
    enum class Outcome {
        NothingChosen,  // code 000: the dialog stays open
        HoursMissing,   // an hours concept with 0 hours: stop box, the dialog stays open
        HoursInvalid,   // hours that do not fit the stored form: stop box, nothing written
        HoursAboveDay,  // more than 24 hours on one day: stop box, nothing written
        NotInCatalogue, // a typed text that is no concept of the list: nothing written
        OutsidePeriod,  // a new incidence on a day outside the pay period: nothing written
        DayTaken,       // another console added an incidence of this class that day first
        Conflict,       // another console changed the day's correction first
        CaptureClosed,  // the capture switch is off: nothing written
        PeriodClosed,   // the period was closed: nothing written
        Saved,
    };

    explicit ConceptChange(Database& db) : m_db(db) {}

    static const QStringList& absenceConcepts();
    static const QStringList& paymentConcepts();
    // The list offered: for an absence the fixed list plus the company's 133 sub-kinds.
    QStringList conceptItems(bool lDescuento, const QString& empre) const;

    static ConceptChangeHeader header(const ConceptChangeInput& input);
    static HoursFieldState hoursFieldFor(int code);
    // The sub-kind letter stored with a concept item (F, P, S or T for 108, the conc133
    // letter for 133, empty otherwise).
    static QString subKind(const QString& item);

    // Grabar: writes the correction for the chosen item and hours. On a day without clock
    // record it creates one, allocating its id and writing both rows in one transaction
    // that serialises the allocation, so two supervisors saving at once never share an id.
    // Returns the new clock record id in newId when one was created.
    Outcome save(const ConceptChangeInput& input, const QString& item, double hours,
                 qint64* newId = nullptr);

    // The stop-box text of an outcome that wrote nothing and closes the dialog or keeps it
    // open (empty for Saved and NothingChosen).
    QString messageFor(Outcome outcome) const;
    // Whether the dialog stays open after the outcome (the supervisor can correct his input).
    static bool staysOpen(Outcome outcome);

    static QString hoursMissingText()
    {
        return QStringLiteral("En retardos o tiempo extra debes poner cuantas horas ");
    }
    static QString hoursMissingTitle() { return QStringLiteral("Información incompleta"); }

    // The concepts in force of a worker's clock records of one day; binds company, code and
    // date. On SQL Server the range read stays locked until the commit.
    static QString dayConceptsStatement(Engine engine);

private:
    qint64 createClockRecord(const ConceptChangeInput& input, int code, const QString& tipo,
                             double days, double hours);

    bool dayTaken(const ConceptChangeInput& input) const;
    // The audit row of a save, in its transaction.
    void audit(const ConceptChangeInput& input, qint64 id, const QString& action, int code,
               double days, double hours);
    static QString auditValue(int code, double days, double hours);

    Database& m_db;
    CorrectionState m_found;
};

} // namespace quor
