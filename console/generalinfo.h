#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace quor {

class Database;

// A worker's personnel record as the general-information page shows it: the text of each
// box by its object name, in the order the boxes are filled. A name box whose code the
// program does not know is absent, so the box keeps what it showed.
struct GeneralInfo
{
    bool found = false;
    QVariant idcatalogo;
    QString nombre;
    QString paterno;
    QString materno;
    QList<std::pair<QString, QString>> boxes;

    // The text of a box, or std::nullopt when the load leaves it unchanged.
    std::optional<QString> box(const QString& objectName) const;
};

// The names of the worker's parents; absent when the worker has no applicant record.
struct ParentNames
{
    QString padre;
    QString madre;
};

class GeneralInfoLoader
{
public:
    explicit GeneralInfoLoader(Database& db) : m_db(db) {}

    // The record of a worker (CargaDetalle); today fixes the age.
    GeneralInfo loadDetail(const QString& empresa, const QString& codigo,
                           const QDate& today = QDate::currentDate());
    // The first row of the worker's parents (CargaPadres).
    std::optional<ParentNames> loadParents(const QString& empresa, const QString& codigo);
    // The stored photo name (CargaFoto); absent when the worker has no personal-data row.
    std::optional<QString> loadPhotoName(const QString& empresa, const QString& codigo);

    // Names of the salary and employee type codes; std::nullopt for codes without one.
    static std::optional<QString> salaryTypeName(const QString& code);
    static std::optional<QString> employeeTypeName(const QString& code);
    // The postal code as its five-character box shows it.
    static QString postalCode(const QString& text);
    // Years between the birth year and today's year, without a birthday correction.
    static QString age(const QDate& birth, const QDate& today);

private:
    Database& m_db;
};

} // namespace quor
