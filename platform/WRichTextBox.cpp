#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "platform/WControls.h"
#include "platform/WFont.h"
#include "platform/WQtText.h"

namespace {

// What the view keeps of the formats as the program gave them: the face it
// asked for (the toolkit draws a stand-in), the exact size and the tab stops
// in twips, for the RTF of the view.
enum Property {
    // Keys above UserProperty stay clear of the toolkit's own; FormatOf and Content read them
    // back.
    FaceProperty = QTextFormat::UserProperty + 1,
    SizeTwipsProperty,
    CharSetProperty,
    ProtectedProperty,
    OffsetTwipsProperty,
    TabStopsProperty,
};

constexpr double TwipsPerInch = 1440.0;
constexpr double PixelsPerInch = 96.0;  // the device-independent pixel, as the screen fonts use

// 200 twips (10 pt) give 200 × 96 / 1440 ≈ 13.33 px; 720 twips give 48 px.
double TwipsToPixels(int twips)
{
    return twips * PixelsPerInch / TwipsPerInch;
}

QTextEdit* EditOf(QWidget* widget)
{
    return qobject_cast<QTextEdit*>(widget);
}

bool Has(std::uint32_t mask, std::uint32_t field)
{
    return (mask & field) != 0;
}

// Sets only the fields whose bit is in mask; the rest stay as they are in f.
void ApplyFormat(QTextCharFormat& f, const WCharFormat& format, std::uint32_t mask)
{
    if (Has(mask, WCharFormatMask::Face)) {
        f.setFontFamilies({ToolkitFaceName(format.face)});
        f.setProperty(FaceProperty, ToQString(format.face));
    }
    if (Has(mask, WCharFormatMask::Size)) {
        // With the point size cleared, the pixel size alone sets the size: rounded, at least 1, so
        // 200 twips draw as 13 px and 1 twip as 1 px.
        f.clearProperty(QTextFormat::FontPointSize);
        f.setProperty(QTextFormat::FontPixelSize,
                      std::max(1, static_cast<int>(std::lround(TwipsToPixels(format.sizeTwips)))));
        f.setProperty(SizeTwipsProperty, format.sizeTwips);
    }
    if (Has(mask, WCharFormatMask::Bold)) f.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    if (Has(mask, WCharFormatMask::Italic)) f.setFontItalic(format.italic);
    if (Has(mask, WCharFormatMask::Underline)) f.setFontUnderline(format.underline);
    if (Has(mask, WCharFormatMask::StrikeOut)) f.setFontStrikeOut(format.strikeOut);
    if (Has(mask, WCharFormatMask::Protected)) f.setProperty(ProtectedProperty, format.isProtected);
    if (Has(mask, WCharFormatMask::Offset)) {
        // Only the offset's sign reaches the view; the twips are kept for FormatOf.
        f.setVerticalAlignment(format.offsetTwips > 0   ? QTextCharFormat::AlignSuperScript
                               : format.offsetTwips < 0 ? QTextCharFormat::AlignSubScript
                                                        : QTextCharFormat::AlignNormal);
        f.setProperty(OffsetTwipsProperty, format.offsetTwips);
    }
    if (Has(mask, WCharFormatMask::CharSet)) f.setProperty(CharSetProperty, format.charSet);
    // A false autoColour leaves the foreground as it was: WCharFormat carries no colour.
    if (Has(mask, WCharFormatMask::Colour) && format.autoColour) f.clearForeground();
}

// Custom properties win where set; otherwise a run reports the first font family, the default 200
// twips, and 0 for absent integer properties.
WCharFormat FormatOf(const QTextCharFormat& f)
{
    WCharFormat format;
    format.face = f.hasProperty(FaceProperty) ? FromQString(f.stringProperty(FaceProperty))
                                              : FromQString(f.fontFamilies().toStringList().value(0));
    if (f.hasProperty(SizeTwipsProperty)) format.sizeTwips = f.intProperty(SizeTwipsProperty);
    format.bold = f.fontWeight() >= QFont::Bold;
    format.italic = f.fontItalic();
    format.underline = f.fontUnderline();
    format.strikeOut = f.fontStrikeOut();
    format.isProtected = f.boolProperty(ProtectedProperty);
    format.offsetTwips = f.intProperty(OffsetTwipsProperty);
    format.charSet = f.intProperty(CharSetProperty);
    format.autoColour = !f.hasProperty(QTextFormat::ForegroundBrush);
    return format;
}

}  // namespace

void WRichTextBox::Clear()
{
    if (QTextEdit* edit = EditOf(widget_)) edit->clear();
}

int WRichTextBox::TextLength() const
{
    // The document counts a final paragraph separator, so an empty box gives 0.
    const QTextEdit* edit = EditOf(widget_);
    return edit ? edit->document()->characterCount() - 1 : 0;
}

void WRichTextBox::AppendText(const WString& text, const WCharFormat& format, std::uint32_t mask)
{
    QTextEdit* edit = EditOf(widget_);
    if (!edit) return;
    // A separate end cursor leaves the user's caret alone; the mask edits the format found at the
    // text's end.
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat f = cursor.charFormat();
    ApplyFormat(f, format, mask);
    cursor.insertText(ToQString(text), f);
}

void WRichTextBox::BeginEdit()
{
    // The block is held by the document, not this short-lived cursor, so it stays open until
    // EndEdit; the edits between undo as one step.
    if (QTextEdit* edit = EditOf(widget_)) QTextCursor(edit->document()).beginEditBlock();
}

void WRichTextBox::EndEdit()
{
    if (QTextEdit* edit = EditOf(widget_)) QTextCursor(edit->document()).endEditBlock();
}

void WRichTextBox::SetParagraphTabStops(int start, int end, const std::vector<int>& twips)
{
    QTextEdit* edit = EditOf(widget_);
    if (!edit) return;
    QTextDocument* document = edit->document();
    const int length = TextLength();
    // Each stop goes in twice: as a left tab in pixels for layout and as exact twips for Content.
    QList<QTextOption::Tab> tabs;
    QVariantList stops;
    for (const int stop : twips) {
        tabs.append(QTextOption::Tab(TwipsToPixels(stop), QTextOption::LeftTab));
        stops.append(stop);
    }
    // A whole new block format replaces the old, resetting alignment, indents and margins to left
    // and zero.
    QTextBlockFormat paragraph;
    paragraph.setTabPositions(tabs);
    paragraph.setProperty(TabStopsProperty, stops);
    paragraph.setAlignment(Qt::AlignLeft);
    paragraph.setIndent(0);
    paragraph.setTextIndent(0);
    paragraph.setLeftMargin(0);
    paragraph.setRightMargin(0);

    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // Positions are clamped, so -1 means the first paragraph; every paragraph from start's through
    // end's gets the format.
    const QTextBlock last = document->findBlock(std::clamp(end, 0, length));
    for (QTextBlock block = document->findBlock(std::clamp(start, 0, length)); block.isValid();
         block = block.next()) {
        cursor.setPosition(block.position());
        cursor.setBlockFormat(paragraph);
        if (block == last) break;
    }
    cursor.endEditBlock();
}

void WRichTextBox::SetSelection(int start, int end)
{
    QTextEdit* edit = EditOf(widget_);
    if (!edit) return;
    const int length = TextLength();
    QTextCursor cursor(edit->document());
    // start becomes the anchor and end the caret, so end before start selects backward;
    // SelectionStart still reports the lower position.
    cursor.setPosition(std::clamp(start, 0, length));
    cursor.setPosition(std::clamp(end, 0, length), QTextCursor::KeepAnchor);
    // The view stays where it is: setting the caret would scroll it there.
    const int vertical = edit->verticalScrollBar()->value();
    const int horizontal = edit->horizontalScrollBar()->value();
    edit->setTextCursor(cursor);
    edit->verticalScrollBar()->setValue(vertical);
    edit->horizontalScrollBar()->setValue(horizontal);
}

int WRichTextBox::SelectionStart() const
{
    const QTextEdit* edit = EditOf(widget_);
    return edit ? edit->textCursor().selectionStart() : 0;
}

int WRichTextBox::SelectionEnd() const
{
    const QTextEdit* edit = EditOf(widget_);
    return edit ? edit->textCursor().selectionEnd() : 0;
}

WString WRichTextBox::PlainText() const
{
    const QTextEdit* edit = EditOf(widget_);
    return edit ? FromQString(edit->document()->toPlainText()) : WString();
}

WRichTextContent WRichTextBox::Content() const
{
    WRichTextContent content;
    const QTextEdit* edit = EditOf(widget_);
    if (!edit) return content;
    // Every block, an empty last one too, becomes a paragraph; each fragment of one format becomes
    // a run.
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        WRichParagraph paragraph;
        for (const QVariant& stop : block.blockFormat().property(TabStopsProperty).toList())
            paragraph.tabStopsTwips.push_back(stop.toInt());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.length() > 0)
                paragraph.runs.push_back({FromQString(fragment.text()), FormatOf(fragment.charFormat())});
        }
        content.paragraphs.push_back(std::move(paragraph));
    }
    return content;
}
