// The rich text view and the RTF of its content, the hidden plain-text box
// without a length cap, and the clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <string>

#include "platform/WClipboard.h"
#include "platform/WControls.h"
#include "platform/WForm.h"
#include "platform/WResources.h"
#include "platform/WRichText.h"
#include "platform/WTestTemplates.h"

namespace {

// IdCopy takes 102, the value after IdView.
enum ItemId { IdView = 101, IdCopy };

// A read-only rich edit fills the top of the form. The plain multi-line edit is Hidden, and its y
// of 130 lies past the form's height of 120.
const WDialogTemplate RichTextForm{
    "RichTextTest_Form",
    "Jegyzőkönyv",
    0,
    0,
    200,
    120,
    WStyle::Caption | WStyle::SysMenu,
    "8.MS Sans Serif",
    {
        {IdView, WItemClass::RichEdit, 0, 0, 200, 60,
         WStyle::Visible | WStyle::VScroll | WStyle::DisableNoScroll | WStyle::Border | WStyle::WantReturn |
             WStyle::ReadOnly | WStyle::AutoVScroll | WStyle::MultiLine,
         ""},
        {IdCopy, WItemClass::Edit, 0, 130, 180, 18,
         WStyle::Border | WStyle::WantReturn | WStyle::AutoHScroll | WStyle::AutoVScroll | WStyle::MultiLine |
             WStyle::Hidden,
         ""},
    }};

// Sizes are kept in twips, 20 per point. For example, 16 points becomes 320 twips, which the RTF
// below writes as \fs32 in half-points.
WCharFormat Format(const char* face, int points, bool bold, bool underline = false)
{
    WCharFormat f;
    f.face = face;
    f.sizeTwips = points * 20;
    f.bold = bold;
    f.underline = underline;
    return f;
}

WTextRun TextRun(const char* text, WCharFormat format)
{
    return WTextRun{text, std::move(format)};
}

TEST(RtfDocument, WritesFontsTabStopsRunsAndEscapesByteForByte)
{
    WRichTextContent content;
    // Each paragraph is its tab stops in twips followed by its runs of text, each with its own
    // format.
    content.paragraphs.push_back({{4400}, {TextRun("KDV-520 mérési jegyzőkönyv", Format("Arial", 16, true))}});
    content.paragraphs.push_back(
        {{2200, 4400, 6600},
         {TextRun("a\\b {c}\td", Format("Times New Roman", 10, false)),
          TextRun("JÓ", Format("Times New Roman", 12, true, true)),
          TextRun("€ → 😀", Format("Times New Roman", 10, false))}});
    content.paragraphs.push_back({{2200, 4400, 6600}, {}});

    const std::string expected =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}"
        "{\\f1\\fnil\\fcharset238 Times New Roman;}}\r\n"
        "\\pard\\tx4400 {\\f0\\fs32\\b KDV-520 m\\'e9r\\'e9si jegyz\\'f5k\\'f6nyv}\\par\r\n"
        "\\pard\\tx2200\\tx4400\\tx6600 {\\f1\\fs20 a\\\\b \\{c\\}\\tab d}{\\f1\\fs24\\b\\ul J\\'d3}"
        "{\\f1\\fs20 \\'80 \\u8594? \\u-10179?\\u-8704?}\\par\r\n"
        "\\pard\\tx2200\\tx4400\\tx6600 \r\n"
        "}\r\n";
    EXPECT_EQ(RtfDocument(content), expected);
}

TEST(RtfDocument, EveryByteIsSevenBit)
{
    WRichTextContent content;
    // Letters in the code page, ∑ outside it and the control byte 0x01 must all come out as bytes
    // below 0x80.
    content.paragraphs.push_back({{}, {TextRun("őűŐŰáéíóöúü ĂŁ ∑ \x01", Format("Arial", 10, false))}});
    for (const char c : RtfDocument(content)) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
}

class RichTextBox : public testing::Test {
protected:
    // The template is registered before Create looks it up by name. Both controls are bound to the
    // form's items by id. Show runs before each test, so visibility and scroll values are those of
    // a shown form.
    void SetUp() override
    {
        RegisterTestDialogTemplate(&RichTextForm);
        ASSERT_TRUE(form.Create("RichTextTest_Form"));
        ASSERT_TRUE(view.Bind(&form, IdView));
        ASSERT_TRUE(copy.Bind(&form, IdCopy));
        form.Show();
    }

    // Null if the view's widget is not a QTextEdit; the first test checks for this before using
    // it.
    QTextEdit* Edit() const { return qobject_cast<QTextEdit*>(view.Widget()); }

    WForm form;
    WRichTextBox view;
    WTextBox copy;
};

// The template's VScroll with DisableNoScroll must give a scroll bar that is always on, and
// ReadOnly a read-only widget. The copy box stays hidden as its template says.
TEST_F(RichTextBox, IsReadOnlyForTheUserWithAScrollBarAlwaysThere)
{
    ASSERT_NE(Edit(), nullptr);
    EXPECT_TRUE(Edit()->isReadOnly());
    EXPECT_EQ(Edit()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(copy.IsVisible());
}

// The parts are 4 + 6 + 2 + 1 characters, so the length is 13. The two line breaks end paragraphs
// 0 and 1 and leave an empty third one. Paragraph 1 holds two runs, "érték\t" and "JÓ", each with
// the format it was appended with.
TEST_F(RichTextBox, EachAppendKeepsItsOwnCompleteFormat)
{
    const WCharFormat title = Format("Arial", 16, true);
    const WCharFormat value = Format("Times New Roman", 10, false);
    const WCharFormat heading = Format("Times New Roman", 12, true, true);
    view.AppendText("Cím\n", title, WCharFormatMask::All);
    view.AppendText("érték\t", value, WCharFormatMask::All);
    view.AppendText("JÓ", heading, WCharFormatMask::All);
    view.AppendText("\n", value, WCharFormatMask::All);

    EXPECT_EQ(view.PlainText(), "Cím\nérték\tJÓ\n");
    EXPECT_EQ(view.TextLength(), 13);  // a line break counts once
    const WRichTextContent content = view.Content();
    ASSERT_EQ(content.paragraphs.size(), 3u);
    ASSERT_EQ(content.paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(content.paragraphs[0].runs[0].text, "Cím");
    EXPECT_EQ(content.paragraphs[0].runs[0].format, title);
    ASSERT_EQ(content.paragraphs[1].runs.size(), 2u);
    EXPECT_EQ(content.paragraphs[1].runs[0].format, value);
    EXPECT_EQ(content.paragraphs[1].runs[1].text, "JÓ");
    EXPECT_EQ(content.paragraphs[1].runs[1].format, heading);
    EXPECT_TRUE(content.paragraphs[2].runs.empty());
}

TEST_F(RichTextBox, TabStopsGoToTheParagraphsTheRangeTouches)
{
    const WCharFormat value = Format("Times New Roman", 10, false);
    view.AppendText("fej\nsor\n", value, WCharFormatMask::All);
    view.SetParagraphTabStops(0, view.TextLength(), {4400});
    const int bodyStart = view.TextLength();
    view.AppendText("a\tb\nc\n", value, WCharFormatMask::All);
    // "fej\nsor\n" is 8 characters, so the first range covers paragraphs 0 and 1 and bodyStart is
    // 8. The second range runs from 8 to 14 and touches "a\tb", "c" and the empty paragraph at the
    // end, which is why all five paragraphs get stops.
    view.SetParagraphTabStops(bodyStart, view.TextLength(), {2200, 4400, 6600});

    const WRichTextContent content = view.Content();
    ASSERT_EQ(content.paragraphs.size(), 5u);
    EXPECT_EQ(content.paragraphs[0].tabStopsTwips, std::vector<int>{4400});
    EXPECT_EQ(content.paragraphs[1].tabStopsTwips, std::vector<int>{4400});
    for (std::size_t p = 2; p < 5; ++p)
        EXPECT_EQ(content.paragraphs[p].tabStopsTwips, (std::vector<int>{2200, 4400, 6600})) << p;
    // 4400 twips at 96 pixels per inch.
    const QList<QTextOption::Tab> tabs = Edit()->document()->begin().blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 1);
    // 4400 twips is 4400 / 1440 inch, which at 96 pixels per inch is about 293.3 pixels.
    EXPECT_DOUBLE_EQ(tabs[0].position, 4400 * 96.0 / 1440.0);
}

TEST_F(RichTextBox, SelectionMovesTheCaretButNotTheView)
{
    const WCharFormat value = Format("Times New Roman", 10, false);
    // 200 lines are far more than the 60-unit-high view shows, so the scroll bar gets a nonzero
    // maximum.
    for (int i = 0; i < 200; ++i) view.AppendText(WString::Format("sor %d\n", i), value, WCharFormatMask::All);
    QScrollBar* bar = Edit()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);  // appending moved nothing
    view.SetSelection(view.TextLength(), view.TextLength());
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(view.SelectionStart(), view.TextLength());
    bar->setValue(bar->maximum() / 2);
    const int middle = bar->value();
    // The view is scrolled to the middle first, so the check shows that selecting text near the
    // top leaves the scroll position where it was.
    view.SetSelection(0, 3);
    EXPECT_EQ(bar->value(), middle);
    EXPECT_EQ(view.SelectionStart(), 0);
    EXPECT_EQ(view.SelectionEnd(), 3);

    // Clear resets the length, the caret and the scroll position, all to 0.
    view.Clear();
    EXPECT_EQ(view.TextLength(), 0);
    EXPECT_EQ(view.SelectionStart(), 0);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(RichTextBox, TheHiddenPlainTextBoxTakesLongTextsWholeAndCopiesIt)
{
    // Far beyond an edit control's default limit.
    WString line(std::string(99, 'x') + "\n");
    // 1000 lines of 99 x's plus a line break make exactly 100 * 1000 characters.
    for (int i = 0; i < 1000; ++i) copy.AppendText(line);
    EXPECT_EQ(copy.TextLength(), 100 * 1000);
    copy.SetTextLimit(10);  // the user's limit does not cut the program's text
    // "végén\ttab" is 5 + 1 + 3 = 9 characters. All of them are added even though the limit is 10
    // and the box already holds 100000.
    copy.AppendText("végén\ttab");
    EXPECT_EQ(copy.TextLength(), 100 * 1000 + 9);

    copy.SetText("első\tsor\nmásodik");
    copy.SetSelection(0, copy.TextLength());
    copy.Copy();
    EXPECT_EQ(WClipboardText(), "első\tsor\nmásodik");
    // Only the plain text is offered: a spreadsheet takes HTML or rich text
    // first and puts every line in one cell.
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    // The whole format list must equal text/plain alone, so any extra format such as HTML fails
    // the test.
    EXPECT_EQ(offered->formats(), QStringList{"text/plain"});
    WSetClipboardText("más");
    EXPECT_EQ(WClipboardText(), "más");
    // Nothing selected: the clipboard keeps what it had.
    copy.SetSelection(0, 0);
    copy.Copy();
    EXPECT_EQ(WClipboardText(), "más");
}

TEST_F(RichTextBox, AppendingRaisesNoChangeEvent)
{
    int changes = 0;
    // Returns false from the handler. The test only counts calls, and expects none from
    // AppendText.
    copy.ChangeEvent.Connect([&](WEventData&) {
        ++changes;
        return false;
    });
    copy.AppendText("a\nb");
    EXPECT_EQ(changes, 0);
}

}  // namespace
