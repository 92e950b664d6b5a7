/*
 * Sends every message box through one service in force: the pointer set by install, or else a
 * function-local WidgetMessageService. The widget service shows modal boxes parented to the active
 * window and builds its own dialog for reason prompts. RecordingMessageService installs itself
 * when created and reinstalls whatever came before it when destroyed. It records boxes and reason
 * prompts in separate lists and answers from queues.
 */
#include "framework/messageservice.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace quor {

namespace {

// Not owned; null means the platform boxes are in force.
MessageService* g_installed = nullptr;

// An empty title falls back to the application title, in the recorder as well, so recorded titles
// are never empty.
QString titleOrDefault(const QString& title)
{
    return title.isEmpty() ? MessageService::applicationTitle() : title;
}

} // namespace

MessageService& MessageService::current()
{
    // Created on the first call and kept until the program ends.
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

MessageService::ReasonAnswer MessageService::askReason(const QString&, const QString&,
                                                       const QString&)
{
    // The default for services that cannot ask: dismissed, with no text and stopAsking false.
    return {};
}

MessageService::ReasonAnswer WidgetMessageService::askReason(const QString& text,
                                                             const QString& title,
                                                             const QString& stopAskingCaption)
{
    // The dialog lives on the stack and owns the child widgets made below, so they all go when it
    // returns.
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("dlgMotivo"));
    dialog.setWindowTitle(titleOrDefault(title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(text, &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("txtMotivo"));
    edit->setMaxLength(250);
    layout->addWidget(edit);
    auto* stop = new QCheckBox(stopAskingCaption, &dialog);
    stop->setObjectName(QStringLiteral("chkNoPreguntar"));
    layout->addWidget(stop);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Omitir"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    ReasonAnswer answer;
    // Accepting with only blanks counts as dismissed; a given reason is stored trimmed.
    answer.given = dialog.exec() == QDialog::Accepted && !edit->text().trimmed().isEmpty();
    answer.text = answer.given ? edit->text().trimmed() : QString();
    // The check box is read however the dialog closed, so "Omitir" with the box ticked still turns
    // the question off.
    answer.stopAsking = stop->isChecked();
    return answer;
}

bool WidgetMessageService::yesNo(const QString& text, const QString& title, bool defaultYes)
{
    const auto answer = QMessageBox::question(QApplication::activeWindow(), titleOrDefault(title),
                                              text, QMessageBox::Yes | QMessageBox::No,
                                              defaultYes ? QMessageBox::Yes : QMessageBox::No);
    return answer == QMessageBox::Yes;
}

// Remembers the service that was in force, which may be null, to put it back later.
RecordingMessageService::RecordingMessageService() : m_previous(g_installed)
{
    install(this);
}

RecordingMessageService::~RecordingMessageService()
{
    // Recorders must be destroyed in reverse order of creation, or the service left in force is
    // not the one that came before.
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
    // Queued answers are used first in, first out.
    return m_answers.isEmpty() ? true : m_answers.takeFirst();
}

MessageService::ReasonAnswer
RecordingMessageService::askReason(const QString& text, const QString& title, const QString&)
{
    // Prompts go to their own list, so texts() and clear() leave them alone.
    m_prompts.append({Kind::Reason, text, titleOrDefault(title)});
    return m_reasons.isEmpty() ? ReasonAnswer() : m_reasons.takeFirst();
}

QStringList RecordingMessageService::texts() const
{
    QStringList result;
    for (const Message& m : m_messages)
        result.append(m.text);
    return result;
}

} // namespace quor
