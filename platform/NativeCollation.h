// Text order of the sorted tree and list controls: case-insensitive and
// locale-aware over the whole text, numbers compared as text ("1000." before
// "999."), punctuation not ignored.
#pragma once

#include <QCollatorSortKey>
#include <QString>

int CompareAsNativeControl(const QString& a, const QString& b);
// The same order for texts already case-folded (QString::toCaseFolded).
int CompareFoldedAsNativeControl(const QString& foldedA, const QString& foldedB);
// The key of a case-folded text in that order, for sorting many texts at the
// cost of one collation each.
QCollatorSortKey FoldedSortKey(const QString& folded);
