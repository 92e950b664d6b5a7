/*
 * Applies the process-wide start-up settings: default locale and date-edit conventions, Qt's
 * Spanish translations, font substitutions and the per-user single-instance lock file. The
 * translator is parented to the application object, so it lives as long as the application does.
 * The lock is only tried and never waited on.
 */
#include "app/startup.h"
#include "framework/dateeditconventions.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

namespace quor {

void applyDateConventions()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    DateEditConventions::install();
}

bool installSpanishTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Qt looks in its translations folder for qtbase_es_MX and then the shorter locale forms. On
    // failure the translator is deleted, so nothing is installed.
    if (!translator->load(QLocale(QLocale::Spanish, QLocale::Mexico), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

namespace {

// The user's name as the home folder spells it, reduced to characters safe in a file name.
QString userNameForFiles()
{
    QString name = QFileInfo(QDir::homePath()).fileName();
    // Every character outside the set becomes an underscore: a folder named "dev box" gives
    // "dev_box". A home at the root has an empty name and falls back to "user".
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("user") : name;
}

} // namespace

QString SingleInstanceGuard::lockFilePathFor(const QString& title)
{
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("%1-%2.lock").arg(title, userNameForFiles()));
}

void applyFontConventions()
{
    const QStringList standIns = {QStringLiteral("Microsoft Sans Serif"),
                                  QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                  QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), standIns);
    // Tahoma gets the list without Microsoft Sans Serif, starting from Liberation Sans.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), standIns.mid(1));
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

SingleInstanceGuard::SingleInstanceGuard(const QString& title)
    : m_lock(std::make_unique<QLockFile>(lockFilePathFor(title)))
{
    // Never stale by age: only a holder that is gone (crashed) gives the file up.
    m_lock->setStaleLockTime(0);
}

bool SingleInstanceGuard::tryAcquire()
{
    // A zero timeout makes tryLock return at once. Once the lock is held, later calls skip it and
    // keep returning true.
    if (!m_held)
        m_held = m_lock->tryLock(0);
    return m_held;
}

} // namespace quor
