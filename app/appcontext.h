#pragma once

#include "data/connectionconfig.h"
#include "data/database.h"
#include "data/recordset.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace quor {

// One (name, value) pair of the general variables handed to every report.
struct GeneralVariable
{
    QString name;
    QVariant value;
    bool operator==(const GeneralVariable&) const = default;
};
using GeneralVariables = QList<GeneralVariable>;

// The application data values every window reaches: the general variables of the
// signed-in company and the shared connection objects made by the login.
class AppContext
{
public:
    static AppContext& instance();

    GeneralVariables aVariables_Gral; // rebuilt by the company load
    std::shared_ptr<Database> oOdbc;  // the shared connection
    Recordset oRs;                    // the shared recordset, bound to oOdbc
    std::shared_ptr<Database> oAdo;   // the data source made by oConexion.Conecta
    mdlConexion oConexion;            // connection settings as read at login
    QString connectionString;         // the report-engine form of the connection

    // The shared connection; throws DbError when the login has not opened one.
    Database& db() const;

    // Replaces the shared connection (login start, tests) and rebinds oRs to it.
    void setConnection(std::shared_ptr<Database> connection);

    // Drops every value (tests start each case from here).
    void reset();
};

inline AppContext& app()
{
    return AppContext::instance();
}

} // namespace quor
