#include "framework/messageservice.h"

#include <QApplication>
#include <QMessageBox>

namespace quor {

namespace {

MessageService* g_installed = nullptr;

QString titleOrDefault(const QString& title)
{
    return title.isEmpty() ? MessageService::applicationTitle() : title;
}

} // namespace

MessageService& MessageService::current()
{
    static WidgetMessageService platform;
    return g_installed ? *g_installed : platform;
}

void MessageService::install(MessageService* service)
{
    g_installed = service;
}

void WidgetMessageService::information(const QString& text, const QString& title)
{
    QMessageBox::information(QApplication::activeWindow(), titleOrDefault(title), text);
}

void WidgetMessageService::stop(const QString& text, const QString& title)
{
    QMessageBox::critical(QApplication::activeWindow(), titleOrDefault(title), text);
}

bool WidgetMessageService::yesNo(const QString& text, const QString& title, bool defaultYes)
{
    const auto answer = QMessageBox::question(QApplication::activeWindow(), titleOrDefault(title),
                                              text, QMessageBox::Yes | QMessageBox::No,
                                              defaultYes ? QMessageBox::Yes : QMessageBox::No);
    return answer == QMessageBox::Yes;
}

RecordingMessageService::RecordingMessageService() : m_previous(g_installed)
{
    install(this);
}

RecordingMessageService::~RecordingMessageService()
{
    install(m_previous);
}

void RecordingMessageService::information(const QString& text, const QString& title)
{
    m_messages.append({Kind::Information, text, titleOrDefault(title)});
}

void RecordingMessageService::stop(const QString& text, const QString& title)
{
    m_messages.append({Kind::Stop, text, titleOrDefault(title)});
}

bool RecordingMessageService::yesNo(const QString& text, const QString& title, bool defaultYes)
{
    m_messages.append({Kind::YesNo, text, titleOrDefault(title), defaultYes});
    return m_answers.isEmpty() ? true : m_answers.takeFirst();
}

QStringList RecordingMessageService::texts() const
{
    QStringList result;
    for (const Message& m : m_messages)
        result.append(m.text);
    return result;
}

} // namespace quor
