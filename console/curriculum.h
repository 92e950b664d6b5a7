#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace quor {

class Database;

// The résumé of one employee as the applicant file holds it, found through the applicant
// catalogue by company and code. Every list gives one row of empty texts when the employee
// has nothing in it.
class Curriculum
{
public:
    // Previous jobs by start date: start, end, employer, address, phone, position, last wage,
    // reason for leaving, boss, boss's position, references, first wage.
    static QString experienceStatement();
    static QList<QStringList> CargaExperiencia(Database& db, const QString& empresa,
                                               const QString& codigo);
    // Languages, in no particular order.
    static QString languageStatement();
    static QList<QStringList> CargaIdiomas(Database& db, const QString& empresa,
                                           const QString& codigo);
    // Skills by description: description, knowledge type.
    static QString skillStatement();
    static QList<QStringList> CargaHabilidades(Database& db, const QString& empresa,
                                               const QString& codigo);
    // Studies by career: level, career, school.
    static QString educationStatement();
    static QList<QStringList> CargaEducacion(Database& db, const QString& empresa,
                                             const QString& codigo);

    static QStringList experienceHeaders();
    static QList<int> experienceWidths();
    static QStringList languageHeaders();
    static QList<int> languageWidths();
    static QStringList skillHeaders();
    static QList<int> skillWidths();
    static QStringList educationHeaders();
    static QList<int> educationWidths();
};

// Prints the applicant form of the catalogue entries in pairs ("A_PrintaformRequest.Fr3"):
// the pairs are staged under a report key of their own in rhreportes, where the template
// reads them, and removed afterwards. With no pair a stop box says there is nothing to print.
// True when printed.
bool PrintPrintaformRequest(Database& db, const QString& empresa,
                            const QList<QPair<QVariant, QVariant>>& pairs);

} // namespace quor
