#pragma once

#include "app/appcontext.h"

#include <QString>
#include <optional>

namespace quor {

class Database;

// The clock settings of a company (relojCfg).
struct ClockSettings
{
    bool lSugerir = true;       // the clock may suggest the authorised quantities
    QString lTe;                // overtime interpretation digit (interpretarTE - 1)
    int nConcRet = 0;           // concept of late arrivals
    bool amountsEnabled = true; // supervisors may type amounts (SupModimportes)
};

// What the console takes from the company at start: its clock settings (a company without
// them gets the default row first) and the general variables handed to every report.
struct CompanyData
{
    std::optional<ClockSettings> clock;
    bool hasCompany = false;
    QString companyName;
    GeneralVariables variables; // the twelve pairs, when the company exists
};

class CompanyLoader
{
public:
    explicit CompanyLoader(Database& db) : m_db(db) {}

    CompanyData load(const QString& empresa);

    // The clock settings, creating the company's default row when it has none.
    std::optional<ClockSettings> loadClockSettings(const QString& empresa);

private:
    std::optional<ClockSettings> readClockSettings(const QVariant& company);

    Database& m_db;
};

} // namespace quor
