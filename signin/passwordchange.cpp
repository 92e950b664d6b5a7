#include "signin/passwordchange.h"

#include "data/database.h"
#include "signin/encriptapwd.h"

namespace quor {

namespace {

PasswordChange::Outcome outcome(bool saved, MessageService::Kind kind, const QString& text,
                                const QString& title = {})
{
    PasswordChange::Outcome result;
    result.saved = saved;
    result.messageKind = kind;
    result.messageText = text;
    result.messageTitle = title;
    return result;
}

} // namespace

PasswordChange::PasswordChange(Database& db) : m_db(db) {}

PasswordChange::Outcome PasswordChange::save(const QString& empresa, const QString& supervisor,
                                             const QString& newPassword,
                                             const QString& confirmation) const
{
    const QString password = newPassword.trimmed();
    if (password != confirmation.trimmed())
        return outcome(false, MessageService::Kind::Information,
                       QStringLiteral("Las contraseñas no coinciden."));

    qlonglong company = 0;
    if (!LoginService::parseKey(empresa, company))
        return outcome(false, MessageService::Kind::Stop, LoginService::invalidCompanyText(),
                       QStringLiteral("Empresa no válida"));
    qlonglong code = 0;
    QVariant employee;
    if (LoginService::parseKey(supervisor, code)) {
        employee = m_db.scalar(
            QStringLiteral("SELECT codigo FROM supervisores WHERE empresa=? AND supervisor=?"),
            {company, code});
    }
    if (employee.isNull())
        return outcome(false, MessageService::Kind::Stop,
                       QStringLiteral("No existe el supervisor favor de revisar"),
                       QStringLiteral("No existe el supervisor"));

    const int changed = m_db.execute(
        QStringLiteral("UPDATE empleados SET password_empleado=? WHERE codigo=? AND empresa=?"),
        {EncriptaPWD(password), employee, company});
    if (changed == 0)
        return outcome(
            false, MessageService::Kind::Stop,
            QStringLiteral("Si existe el supervisor pero no tiene configurado el empleado"),
            QStringLiteral("Error en configuración"));
    return outcome(true, MessageService::Kind::Information,
                   QStringLiteral("El password se guardó correctamente."),
                   QStringLiteral("Guardar Password"));
}

} // namespace quor
