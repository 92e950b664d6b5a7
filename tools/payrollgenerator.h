#pragma once

#include "tools/gendb.h"
#include "tools/payrollcalendar.h"
#include "tools/seededrandom.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace quor {
class Database;
}

namespace quor::gen {

// One generated employee, kept in memory while his rows are written.
struct Person
{
    int codigo = 0;
    QString nombre, paterno, materno;
    bool female = false;
    QDate fchnac, fchalta, fchantigua, fchbaja;
    bool active = true;
    int supervisorNumber = 0; // > 0 when he is a supervisor himself
    int supervisor = 0;       // the supervisor he reports to (0: none)
    int tiponom = 1;
    int centro = 0, ocupacion = 0, horario = 0;
    QVariant banco;
    double sueldo = 0, factor = 0, sdi = 0;
    QString rfcalfa, rfcnum, rfchomo, curp, afiliacion, digvera;
    QString edonac; // birth state, the one the CURP names
    QVariant contratoIni, contratoFin;
    QString foto;
    int idcatalogo = 0;
};

// Vacation days granted for a year of service (Federal Labour Law, art. 76, since 2023): 12
// for the first year, two more each year up to 20 in the fifth, then two more every five years.
int vacationDays(int years);

// The factor that turns the daily wage into the integrated one: a year's pay plus 15 days of
// Christmas bonus and the 25 % vacation premium on the given vacation days, over 365, rounded
// to four decimals.
double integrationFactor(int vacationDays);

// Fills an open, empty payroll database; the caller owns the transaction.
class PayrollGenerator
{
public:
    PayrollGenerator(Database& db, const GeneratorOptions& options, const QString& photoFolder);

    Credentials run();

private:
    // Catalogues and company (payrollgenerator.cpp)
    void writeCompany();
    void writeCatalogues();
    void writePeriods();
    void makePeople();
    Person makePerson(int codigo);
    void writePhotos();
    void writePeople();
    void writeApplicantFiles();

    // Histories and the time clock (payrollhistory.cpp)
    void writeSocialSecurity();
    void writeVacations();
    void writeCourses();
    void writeLoans();
    void writeReceipts();
    void writeKardex();
    void writeClock();

    int yearsOfService(const Person& p, const QDate& at) const;
    static double money(double value);

    Database& m_db;
    GeneratorOptions m_options;
    QString m_photoFolder;
    SeededRandom m_random;
    PayrollCalendar m_calendar;
    QList<Person> m_people;
    int m_demoSupervisor = 0;
    QString m_demoPassword;
    QString m_companyLogo;
};

} // namespace quor::gen
