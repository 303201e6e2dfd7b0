/*
 * Plain text passes unchanged; Markdown, HTML or rich-looking auto text is parsed into a scratch
 * document and its plain text returned.
 */
#include "platform/ShownText.h"

#include <QTextDocument>

QString ShownText(const QString& text, Qt::TextFormat format)
{
    const bool rich = format == Qt::RichText || format == Qt::MarkdownText ||
                      (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich) return text;
    QTextDocument document;
    if (format == Qt::MarkdownText) document.setMarkdown(text);
    else document.setHtml(text);
    return document.toPlainText();
}
