/*
 * Reads and writes the clipboard as plain text; with no application object, writing does nothing
 * and reading gives an empty text.
 */
#include "platform/WClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/WQtText.h"

void WSetClipboardText(const WString& text)
{
    if (QGuiApplication::instance()) QGuiApplication::clipboard()->setText(ToQString(text));
}

WString WClipboardText()
{
    return QGuiApplication::instance() ? FromQString(QGuiApplication::clipboard()->text()) : WString();
}
