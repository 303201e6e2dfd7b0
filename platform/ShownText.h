// The text a label shows for its text and text format: the text itself when
// the label takes it as plain text; else what is left of it read as rich
// text, markup gone and a line break read as a blank. Layer internal.
#pragma once

#include <QString>

QString ShownText(const QString& text, Qt::TextFormat format);
