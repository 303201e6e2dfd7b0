// Text order of the sorted tree and list controls: case-insensitive and
// locale-aware over the whole text, numbers compared as text ("1000." before
// "999."), punctuation not ignored.
#pragma once

#include <QString>

int CompareAsNativeControl(const QString& a, const QString& b);
// The same order for texts already case-folded (QString::toCaseFolded).
int CompareFoldedAsNativeControl(const QString& foldedA, const QString& foldedB);
