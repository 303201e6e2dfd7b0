#include "platform/NativeCollation.h"

#include <QCollator>
#include <QLocale>

int CompareAsNativeControl(const QString& a, const QString& b)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    // Folding first keeps the order case-blind also where the collation
    // backend does not honour the case setting.
    return collator.compare(a.toCaseFolded(), b.toCaseFolded());
}
