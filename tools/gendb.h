#pragma once

// A generated payroll database for the demo, tests and benchmarks (library quor_gendb).
//
//   QTemporaryDir dir;
//   const quor::gen::Credentials demo =
//       quor::gen::generate(dir.filePath("payroll.db"), {.employees = 30, .seed = 7});
//   // sign in with demo.supervisor, demo.password, demo.empresa
//
// What it holds: company 1 with its report logo and clock settings (capture open, suggested
// quantities, lateness concept 120); employees with codes from 1001, the first ones being the
// supervisors 101, 102, ... (supervisor 101, employee 1001, is the demo supervisor and owns the
// first supervisorEmployees workers, the rest are shared among the others); weekly (1) and
// fortnightly (2) payrolls with `years` years of periods, the one holding `today` active
// ('A'), earlier ones closed ('C'), later ones not yet open (''); clock incidences (relojoriginal,
// relojnom, a few relojSuper corrections) in the active and the previous period; two years of
// receipts and kardex; the histories of every console page; the 'PS' access profile.
// The daily wage is empleados.sueldo.

#include <QDate>
#include <QString>
#include <cstdint>

namespace quor::gen {

// What to generate. Everything depends only on these values: the same options give the same
// database, row for row (photo paths aside, which name the output folder).
struct GeneratorOptions
{
    int employees = 60;          // employees of the company, supervisors included (at least 3)
    std::uint32_t seed = 1;      // seed of the pseudo-random choices
    int supervisorEmployees = 0; // workers of the demo supervisor; 0: automatic (about half,
                                 // at most 500)
    int supervisors = 0;         // 0: automatic (one per hundred employees, at least 3)
    QDate today = QDate(2026, 12, 14); // reference date: the active pay periods hold it
    int years = 3;                     // operation years of pay periods, ending with today's year
    bool photos = true;                // write PNG portraits into "fotos" beside the database
};

// The demo supervisor's sign-in data.
struct Credentials
{
    int supervisor = 0; // supervisor code typed at login
    QString password;   // clear text (stored transformed by EncriptaPWD)
    int empresa = 0;    // company number typed at login
    int codigo = 0;     // his own employee code
    QString nombre;     // his name as the supervisors table holds it
};

// Creates a new payroll database at path (throws quor::DbError when the file exists or
// anything fails; a half-written file is removed) and fills it with a realistic company:
// catalogues, pay periods, employees with their histories, clock incidences of the active
// and previous periods, and the supervisor portal's access profile. Returns the demo
// supervisor's credentials.
Credentials generate(const QString& path, const GeneratorOptions& options = {});

// The demo supervisor's credentials read back from a generated database (the supervisor with
// the lowest code). Throws quor::DbError when the file is missing or holds no supervisor.
Credentials readCredentials(const QString& path);

// Inverse of the password transformation, for showing a generated password again.
QString decodePassword(const QString& stored);

} // namespace quor::gen
