#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace quor {

// Every message box of the program goes through this service so that tests can put a
// recorder in place of the real boxes and never wait on a window.
class MessageService
{
public:
    enum class Kind { Information, Stop, YesNo, Reason };

    // The answer to a reason prompt.
    struct ReasonAnswer
    {
        bool given = false; // false: dismissed
        QString text;
        bool stopAsking = false; // "do not ask again" ticked
    };

    virtual ~MessageService() = default;

    virtual void information(const QString& text, const QString& title = {}) = 0;
    virtual void stop(const QString& text, const QString& title = {}) = 0;
    // True for Yes. defaultYes picks the button that Enter presses.
    virtual bool yesNo(const QString& text, const QString& title = {}, bool defaultYes = true) = 0;
    // A short text asked for (a reason), which may be dismissed; stopAskingCaption names the
    // check box that turns the question off. A service that cannot ask answers "dismissed".
    virtual ReasonAnswer askReason(const QString& text, const QString& title,
                                   const QString& stopAskingCaption);

    // The service in force; the platform boxes until replaced.
    static MessageService& current();
    // Installs a service (not owned); nullptr restores the platform boxes.
    static void install(MessageService* service);

    // The title a box carries when none is given.
    static QString applicationTitle() { return QStringLiteral("QuorSupervisor"); }
};

// Platform message boxes, parented to the active window.
class WidgetMessageService : public MessageService
{
public:
    void information(const QString& text, const QString& title = {}) override;
    void stop(const QString& text, const QString& title = {}) override;
    bool yesNo(const QString& text, const QString& title = {}, bool defaultYes = true) override;
    ReasonAnswer askReason(const QString& text, const QString& title,
                           const QString& stopAskingCaption) override;
};

// Records every box instead of showing it; yes/no questions take queued answers (Yes when
// the queue is empty). Installs itself for its lifetime.
class RecordingMessageService : public MessageService
{
public:
    struct Message
    {
        Kind kind;
        QString text;
        QString title;
        bool defaultYes = true;
    };

    RecordingMessageService();
    ~RecordingMessageService() override;

    void information(const QString& text, const QString& title = {}) override;
    void stop(const QString& text, const QString& title = {}) override;
    bool yesNo(const QString& text, const QString& title = {}, bool defaultYes = true) override;
    // Reason prompts take queued reason answers (dismissed when the queue is empty); they are
    // kept apart from the boxes, in reasonPrompts().
    ReasonAnswer askReason(const QString& text, const QString& title,
                           const QString& stopAskingCaption) override;

    void queueAnswer(bool yes) { m_answers.append(yes); }
    void queueReason(const ReasonAnswer& answer) { m_reasons.append(answer); }
    const QList<Message>& messages() const { return m_messages; }
    const QList<Message>& reasonPrompts() const { return m_prompts; }
    // The texts of every box, in order.
    QStringList texts() const;
    void clear() { m_messages.clear(); }

private:
    QList<Message> m_messages;
    QList<bool> m_answers;
    QList<ReasonAnswer> m_reasons;
    QList<Message> m_prompts;
    MessageService* m_previous = nullptr;
};

// Shorthands for the service in force.
inline void msgInfo(const QString& text, const QString& title = {})
{
    MessageService::current().information(text, title);
}
inline void msgStop(const QString& text, const QString& title = {})
{
    MessageService::current().stop(text, title);
}
inline bool msgYesNo(const QString& text, const QString& title = {}, bool defaultYes = true)
{
    return MessageService::current().yesNo(text, title, defaultYes);
}

} // namespace quor
