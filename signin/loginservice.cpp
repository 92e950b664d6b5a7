/*
 * Decides whether a supervisor may sign in. ValidaEmpleado parses the typed company and supervisor
 * code, reads the supervisor, his employee record and his worker count in one query, then accepts
 * the password when it equals either the stored encoded password or the joined tax id. Only an
 * accepted sign-in writes the company to the profile, and each outcome after the row is found
 * carries the record's company.
 */
#include "signin/loginservice.h"

#include "data/database.h"
#include "framework/profilefile.h"
#include "signin/encriptapwd.h"

#include <QRegularExpression>

namespace quor {

namespace {

// The supervisor row, the employee record it names (his own) and the number of workers
// assigned to him. The tax id is read in its three parts and joined here, so that a missing
// part leaves no tax id at all, as the payroll system's own join does.
const QString CheckSql = QStringLiteral(
    "SELECT c.password_empleado, c.RFCalfa, c.rfcnum, c.rfchomo,"
    " coalesce(c.empresa,0) AS empresa, a.supervisor, coalesce(f.encontro,0) AS encontro"
    " FROM supervisores AS a"
    " LEFT JOIN empleados AS c ON a.codigo=c.codigo AND a.empresa=c.empresa"
    " LEFT JOIN (SELECT empresa, supervisor, count(*) AS encontro FROM llaves"
    " WHERE empresa=? AND supervisor=? GROUP BY empresa, supervisor) AS f"
    " ON a.empresa=f.empresa AND a.supervisor=f.supervisor"
    " WHERE a.empresa=? AND a.supervisor=?");

// Every LoginCheck is built here so code and message box travel together; empresa and companySaved
// keep their defaults unless set by the caller.
LoginCheck result(int code, MessageService::Kind kind = MessageService::Kind::Information,
                  const QString& text = {}, const QString& title = {})
{
    LoginCheck check;
    check.code = code;
    check.messageKind = kind;
    check.messageText = text;
    check.messageTitle = title;
    return check;
}

LoginCheck supervisorNotFound()
{
    return result(LoginCheck::NotFound, MessageService::Kind::Stop,
                  QStringLiteral("No existe el supervisor favor de revisar"),
                  QStringLiteral("No existe el supervisor"));
}

// The number part of the tax id as the payroll system writes it: digits without decimals.
QString taxIdNumber(const Field& field)
{
    const QVariant& value = field.value();
    switch (field.type()) {
    case ColumnType::Integer:
    case ColumnType::Decimal:
    case ColumnType::Float:
        // A numeric column read as 123456.0 gives "123456"; qRound64 rounds any fraction to the
        // nearest integer instead of printing it.
        return QString::number(qRound64(value.toDouble()));
    default:
        return value.toString();
    }
}

} // namespace

LoginService::LoginService(Database& db) : m_db(db) {}

bool LoginService::parseKey(const QString& text, qlonglong& key)
{
    // At most fifteen digits always fits a qlonglong; signs, inner blanks and an empty text fail,
    // while " 42 " gives 42 after trimming.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return false;
    bool ok = false;
    key = trimmed.toLongLong(&ok);
    return ok;
}

QString LoginService::wrongCredentialsText()
{
    return QStringLiteral("El codigo del supervisor o el password no son correctos.");
}

QString LoginService::invalidCompanyText()
{
    return QStringLiteral("El número de empresa debe contener solo dígitos.");
}

QString LoginService::companyNotSavedText(const QString& empresa)
{
    return QStringLiteral("No se pudo guardar el número de empresa en config.ini (la carpeta de "
                          "trabajo no permite escribir). El portal se abre con la empresa %1; "
                          "otros programas de esta carpeta pueden mostrar otra empresa.")
        .arg(empresa.trimmed());
}

LoginCheck LoginService::ValidaEmpleado(const QString& supervisor, const QString& password,
                                        const QString& empresa, const ProfileFile& profile) const
{
    qlonglong company = 0;
    if (!parseKey(empresa, company)) {
        return result(LoginCheck::NotFound, MessageService::Kind::Stop, invalidCompanyText(),
                      QStringLiteral("Empresa no válida"));
    }
    // Supervisor codes are numbers: any other text names no supervisor.
    qlonglong code = 0;
    if (!parseKey(supervisor, code))
        return supervisorNotFound();

    // Company and code are bound twice: once for the worker-count subquery and once for the outer
    // WHERE.
    Recordset rs = m_db.query(CheckSql, {company, code, company, code});
    // No supervisors row for this company and code.
    if (rs.eof())
        return supervisorNotFound();

    // From here on every outcome names the company of his employee record.
    const Field recordCompany = rs.field(QStringLiteral("empresa"));
    auto outcome = [&recordCompany](int code, MessageService::Kind kind, const QString& text = {},
                                    const QString& title = {}) {
        LoginCheck check = result(code, kind, text, title);
        check.empresa = recordCompany.toString();
        return check;
    };
    // The coalesce in the query makes empresa 0 when the LEFT JOIN found no employee record.
    if (recordCompany.toDouble() == 0) {
        return outcome(
            LoginCheck::NotFound, MessageService::Kind::Stop,
            QStringLiteral("Si existe el supervisor pero no tiene configurado el empleado"),
            QStringLiteral("Error en configuración"));
    }

    // A null stored password or a tax id with a missing part matches nothing.
    const Field stored = rs.field(QStringLiteral("password_empleado"));
    // The stored value is the encoded form, so the typed text is encoded with EncriptaPWD before
    // comparing; the typed text is not trimmed here.
    const bool passwordMatches = !stored.isNull() && stored.toString() == EncriptaPWD(password);
    const Field alpha = rs.field(QStringLiteral("RFCalfa"));
    const Field number = rs.field(QStringLiteral("rfcnum"));
    const Field homonym = rs.field(QStringLiteral("rfchomo"));
    bool taxIdMatches = false;
    if (!alpha.isNull() && !number.isNull() && !homonym.isNull()) {
        // The tax id is compared with the typed password as typed; for example alpha ABC, number
        // 800101.0 and homonym X1 give ABC800101X1.
        const QString taxId = alpha.toString() + taxIdNumber(number) + homonym.toString();
        taxIdMatches = !taxId.isEmpty() && taxId == password;
    }
    if (!passwordMatches && !taxIdMatches) {
        return outcome(LoginCheck::WrongCredentials, MessageService::Kind::Information,
                       wrongCredentialsText());
    }

    // Written for both Accepted and NoWorkers; a failed write does not stop the sign-in but is
    // reported through companySaved.
    const bool saved =
        profile.writeString(QStringLiteral("VARIABLES"), QStringLiteral("Empresa"), empresa);
    // encontro comes from the coalesce on the worker count, so a supervisor with no llaves rows
    // reads 0 and gets NoWorkers.
    LoginCheck check =
        rs.field(QStringLiteral("encontro")).toInt() > 0
            ? outcome(LoginCheck::Accepted, MessageService::Kind::Information)
            : outcome(LoginCheck::NoWorkers, MessageService::Kind::Stop,
                      QStringLiteral("Favor de asignarle trabajadores al supervisor ") + supervisor,
                      QStringLiteral("Supervisor sin trabajadores asignados"));
    check.companySaved = saved;
    return check;
}

} // namespace quor
