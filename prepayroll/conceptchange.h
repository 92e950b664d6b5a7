#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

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
        NothingChosen, // code 000: the dialog stays open
        HoursMissing,  // an hours concept with 0 hours: stop box, the dialog stays open
        HoursInvalid,  // hours that do not fit the stored form: stop box, nothing written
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

    static QString hoursMissingText()
    {
        return QStringLiteral("En retardos o tiempo extra debes poner cuantas horas ");
    }
    static QString hoursMissingTitle() { return QStringLiteral("Información incompleta"); }

private:
    qint64 createClockRecord(const ConceptChangeInput& input, int code, const QString& tipo,
                             double days, double hours);

    Database& m_db;
};

} // namespace quor
