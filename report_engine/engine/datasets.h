#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace frh {

// Rows the report walks: a user data set driven by the host's callbacks or a query the
// template runs itself. Every step answers false when it failed; the failure has then been
// reported already (host callbacks) or is in error().
class DataSet
{
public:
    virtual ~DataSet() = default;

    const QString& name() const { return m_name; }
    const QStringList& fields() const { return m_fields; }
    // Position of a field (case-insensitive), -1 when the data set has none by that name.
    int fieldIndex(const QString& field) const;

    virtual bool first() = 0;
    virtual bool next() = 0;
    virtual bool eof(bool& atEnd) = 0;
    virtual bool value(int field, QVariant& out) = 0;
    virtual QString error() const { return {}; }

protected:
    QString m_name;
    QStringList m_fields;
    QHash<QString, int> m_index; // lower-case field name -> position
    void setFields(const QStringList& fields);
};

// "Dato001;Dato002;" with the five host callbacks (first, next, previous, end, value).
class UserDataSet : public DataSet
{
public:
    // callbacks is the host handle of the five-element list; the data set releases it.
    UserDataSet(const QString& name, const QString& fieldList, int32_t callbacks);
    ~UserDataSet() override;

    bool first() override;
    bool next() override;
    bool eof(bool& atEnd) override;
    bool value(int field, QVariant& out) override;

private:
    bool call(int which);
    int32_t m_list = 0;
    int32_t m_callbacks[5] = {0, 0, 0, 0, 0};
};

// Rows read from the database through the connection text of SetADOConnectStr.
class QueryDataSet : public DataSet
{
public:
    QueryDataSet(const QString& name) { m_name = name; }

    // Runs sql; filter is "column=value" (value bound as a parameter) and must name one of
    // the filterable columns. False with error() on failure.
    bool load(const QString& connectionText, const QString& sql, const QString& filter,
              const QStringList& filterable);

    bool first() override;
    bool next() override;
    bool eof(bool& atEnd) override;
    bool value(int field, QVariant& out) override;
    QString error() const override { return m_error; }

    // The QtSql driver and connection options for a connection text: "Provider=SQLITE;Data
    // Source=<file>", an OLE DB text for SQL Server, or an ODBC text ("DRIVER=...").
    struct Target
    {
        QString driver;
        QString databaseName;
        QString options;
    };
    static Target targetFor(const QString& connectionText, QString* error);
    // The statement run for sql with the filter on column (empty: no filter).
    static QString filteredSql(const QString& sql, const QString& column);

private:
    std::vector<QVariantList> m_rows;
    qsizetype m_position = 0;
    QString m_error;
};

} // namespace frh
