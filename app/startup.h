#pragma once

#include "framework/messageservice.h"

#include <QLockFile>
#include <QString>
#include <memory>

namespace quor {

// The application's title: window captions, message boxes and the single-instance guard.
inline QString applicationTitle()
{
    return MessageService::applicationTitle(); // the title boxes without one carry
}

// Process-wide date conventions, set before any window exists: Spanish (Mexico) names and
// day-first order for Qt's own widgets, and dd/mm/yyyy in every date edit. The program formats
// and reads dates itself (formatDate, parseDate with the 1950 epoch).
void applyDateConventions();

// Qt's own dialogs (print, page set-up, files, message boxes) in Spanish, from Qt's
// translations; false when they are not installed (the dialogs then stay in English).
bool installSpanishTranslations();

// The forms were designed in "MS Sans Serif" 8 (and "Tahoma" for password boxes). Where those
// faces are missing, Arial-metric faces stand in for them so that captions keep within the
// designed bounds; the application font becomes the design font.
void applyFontConventions();

// Allows one running instance per user and title: a lock file in the temp folder, named after
// the title and the user (the temp folder is shared by every user). A live holder blocks the
// next start; the file of a crashed holder is reclaimed at once.
class SingleInstanceGuard
{
public:
    explicit SingleInstanceGuard(const QString& title = applicationTitle());

    // True when this process now holds the guard (or already did).
    bool tryAcquire();
    bool isHeld() const { return m_held; }
    QString lockFilePath() const { return m_lock->fileName(); }

    static QString lockFilePathFor(const QString& title);

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

} // namespace quor
