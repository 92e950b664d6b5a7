/*
 * Builds the text shown when a connection fails: a fixed headline, the masked connection text and
 * the cause taken from the exception, with the password removed from the cause.
 */
#include "signin/connectionfailure.h"

#include "data/database.h"

namespace quor {

QString ConnectionFailure::headline()
{
    return QStringLiteral(
        "No se pudo establecer la conexión con el servidor.\r\r Favor de revisar que el nombre "
        "del servidor, base de datos y contraseña del SQL sean correctas");
}

QString ConnectionFailure::cause(const std::exception& error, const QString& password)
{
    QString text;
    if (const auto* dbError = dynamic_cast<const DbError*>(&error)) {
        text = dbError->description();
        // A recognised failure carries a Spanish explanation; the driver's own words follow it.
        const QString detail = dbError->detail().trimmed();
        // A General failure adds nothing; the detail is also skipped when empty or already
        // contained in the description, so it is never shown twice.
        if (dbError->failure() != DbFailure::General && !detail.isEmpty() && !text.contains(detail))
            text += QStringLiteral("\r") + detail;
    } else {
        text = QString::fromLocal8Bit(error.what());
    }
    text = text.trimmed();
    if (text.isEmpty())
        text = QStringLiteral("El controlador no dio más detalles.");
    // Masking runs last so it also covers the appended driver detail and the what() text.
    return hidePassword(text, password);
}

QString ConnectionFailure::message(const QString& maskedConnection, const std::exception& error,
                                   const QString& password)
{
    return headline() + QStringLiteral(".\r\rConexión: ") + maskedConnection +
           QStringLiteral("\r\rCausa: ") + cause(error, password);
}

} // namespace quor
