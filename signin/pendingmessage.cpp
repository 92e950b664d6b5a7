/*
 * Shows a rule's pending message: a stop box for Stop, an information box for any other kind, and
 * nothing when the text is empty.
 */
#include "signin/pendingmessage.h"

namespace quor {

void PendingMessage::showMessage() const
{
    if (messageText.isEmpty())
        return;
    if (messageKind == MessageService::Kind::Stop)
        msgStop(messageText, messageTitle);
    else
        msgInfo(messageText, messageTitle);
}

} // namespace quor
