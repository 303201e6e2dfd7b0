#include "platform/NativeCollation.h"

#include <QCollator>
#include <QLocale>
#include <memory>

namespace {

// Without a user locale (the C locale) the toolkit compares code points;
// the native controls always collate, so fall back to the language-neutral
// order of English.
QLocale CollationLocale(const QLocale& locale)
{
    return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

// Making a collator is costly; keep one until the default locale changes.
const QCollator& Collator()
{
    static std::unique_ptr<QCollator> collator;
    static QLocale madeFor;
    const QLocale locale;
    if (!collator || locale != madeFor) {
        madeFor = locale;
        collator = std::make_unique<QCollator>(CollationLocale(locale));
        collator->setCaseSensitivity(Qt::CaseInsensitive);
        collator->setNumericMode(false);
        collator->setIgnorePunctuation(false);
    }
    return *collator;
}

}  // namespace

int CompareAsNativeControl(const QString& a, const QString& b)
{
    // Folding first keeps the order case-blind also where the collation
    // backend does not honour the case setting.
    return Collator().compare(a.toCaseFolded(), b.toCaseFolded());
}

int CompareFoldedAsNativeControl(const QString& foldedA, const QString& foldedB)
{
    return Collator().compare(foldedA, foldedB);
}

QCollatorSortKey FoldedSortKey(const QString& folded)
{
    return Collator().sortKey(folded);
}
