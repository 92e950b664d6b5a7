/*
 * Stores a supervisor's new password in his employee record. save checks, in order, that the two
 * entries match after trimming, that the password is not empty and fits Windows-1252, that the
 * company is numeric and that the supervisor exists, then writes EncriptaPWD of the trimmed
 * password, the same form the login compares. Each refusal returns an outcome with saved false and
 * the message to show.
 */
#include "signin/passwordchange.h"

#include "data/database.h"
#include "framework/windows1252.h"
#include "signin/encriptapwd.h"

namespace quor {

namespace {

// Fills an Outcome's flag and message fields; title is empty unless given.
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

QString PasswordChange::emptyPasswordText()
{
    return QStringLiteral("Debe indicar el nuevo password: no puede quedar vacío.");
}

QString PasswordChange::refusedCharactersText(const QStringList& characters)
{
    // Each refused character is quoted and joined with commas, so ["Ω", "ж"] reads «Ω», «ж».
    QStringList quoted;
    for (const QString& c : characters)
        quoted << QStringLiteral("«%1»").arg(c);
    return QStringLiteral("El password no puede llevar estos caracteres: %1.\rUse letras (con o "
                          "sin acento), números y signos del teclado español.")
        .arg(quoted.join(QStringLiteral(", ")));
}

PasswordChange::Outcome PasswordChange::save(const QString& empresa, const QString& supervisor,
                                             const QString& newPassword,
                                             const QString& confirmation) const
{
    const QString password = newPassword.trimmed();
    // Both texts are trimmed before comparing, so "abc " and "abc" match and "abc" is what gets
    // stored.
    if (password != confirmation.trimmed())
        return outcome(false, MessageService::Kind::Information,
                       QStringLiteral("Las contraseñas no coinciden."));
    // An empty password would leave the tax id as the only way in.
    if (password.isEmpty())
        return outcome(false, MessageService::Kind::Information, emptyPasswordText());
    // The stored form is built from Windows-1252 codes: a character the code page cannot
    // hold would be stored as "?" and match any other such character at login.
    const QStringList refused = charactersOutsideWindows1252(password);
    if (!refused.isEmpty())
        return outcome(false, MessageService::Kind::Stop, refusedCharactersText(refused),
                       QStringLiteral("Password no válido"));

    qlonglong company = 0;
    if (!LoginService::parseKey(empresa, company))
        return outcome(false, MessageService::Kind::Stop, LoginService::invalidCompanyText(),
                       QStringLiteral("Empresa no válida"));
    qlonglong code = 0;
    QVariant employee;
    // A supervisor code that is not numeric skips the query and leaves employee null, giving the
    // same message as an unknown supervisor.
    if (LoginService::parseKey(supervisor, code)) {
        employee = m_db.scalar(
            QStringLiteral("SELECT codigo FROM supervisores WHERE empresa=? AND supervisor=?"),
            {company, code});
    }
    if (employee.isNull())
        return outcome(false, MessageService::Kind::Stop,
                       QStringLiteral("No existe el supervisor favor de revisar"),
                       QStringLiteral("No existe el supervisor"));

    // The update is keyed by the employee code the supervisors row names, with the same company.
    const int changed = m_db.execute(
        QStringLiteral("UPDATE empleados SET password_empleado=? WHERE codigo=? AND empresa=?"),
        {EncriptaPWD(password), employee, company});
    // Zero changed rows is reported as a missing employee record.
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
