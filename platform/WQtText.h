// Text between WString (UTF-8) and the toolkit's QString. Layer internal.
#pragma once

#include <QString>

#include "platform/WString.h"

inline QString ToQString(const WString& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<qsizetype>(text.Length()));
}

inline WString FromQString(const QString& text)
{
    return WString(text.toStdString());
}
