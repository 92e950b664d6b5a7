#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace quor {

class Database;

// How the " Imss" page narrows the notices: one month of any year, one bimester of any year
// or one year. The three choosers never combine: a year decides over a bimester, a bimester
// over a month.
struct MovementFilter
{
    enum class Kind { None, Month, Bimester, Year };
    Kind kind = Kind::None;
    int month = 0; // the month, or the bimester's first month
    int year = 0;

    // From the texts of the three choosers ("Todos" leaves one out).
    static MovementFilter fromChoices(const QString& month, const QString& bimester,
                                      const QString& year);
    // The condition on column (a date) and its bound values.
    QString condition(const QString& column) const;
    QVariantList parameters() const;
};

// The wage figures of the page's header, as shown.
struct WageHeader
{
    QString cuotaDiaria;
    QString factor; // through the picture "99999.9999"
    QString sdi;
};

// The social-security wage data of one employee: the header's three wages and the notices
// that changed the wage, newest first. A notice row holds four texts: movement date, movement
// code as stored, integrated daily wage and the leaving reason (empty when none).
// Month-start notices ("IM"), notices of origin "VA" and notices that leave the wage as it
// was are never listed.
class SocialSecurityMoves
{
public:
    static constexpr int kColumnCount = 4;

    static QStringList monthNames();    // "Enero" to "Diciembre"
    static QStringList bimesterNames(); // "Enero-Febrero" to "Noviembre-Diciembre"
    static QStringList yearItems();     // "1990" to "2030"
    // "01" to "12" for a month name; empty for any other text.
    static QString NumeroMes(const QString& month);
    // "1,2" to "11,12" for a bimester item; "0" for any other text.
    static QString ObtenBimestre(const QString& bimester);

    static QString headerStatement();
    // None when the employee has no record.
    static std::optional<WageHeader> loadHeader(Database& db, const QString& empresa,
                                                const QString& codigo);
    static QString statement(const MovementFilter& filter);
    // No row: an empty list (the page shows no placeholder).
    static QList<QStringList> load(Database& db, const QString& empresa, const QString& codigo,
                                   const MovementFilter& filter = {});

    static QStringList headers();
    static QList<int> widths();

    // Every notice of the employee with its movement name, for the printout.
    static QString printStatement(const MovementFilter& filter);
    static QString reportName() { return QStringLiteral("MovtosImss.Fr3"); }
    static QString reportTitle() { return QStringLiteral("MOVIMIENTOS DEL IMSS"); }
};

// Prints the employee's notices (data set "Datos") with the filter of the page. The title
// joins the general variables; with no row a stop box says so. True when printed.
bool Movtos_Imss(Database& db, const QString& empresa, const QString& codigo,
                 const MovementFilter& filter);

} // namespace quor
