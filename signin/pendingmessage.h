#pragma once

#include "framework/messageservice.h"

#include <QString>

namespace quor {

// A message box a rule decided on, for the window to show once it is ready.
struct PendingMessage
{
    QString messageText; // empty: nothing to show
    QString messageTitle;
    MessageService::Kind messageKind = MessageService::Kind::Information;

    // Shows the box, if any, through the message service.
    void showMessage() const;
};

} // namespace quor
