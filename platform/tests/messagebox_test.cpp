// The real message box, with no responder: its stock buttons as Qt's
// Hungarian translation words them (the user's locale aside), its icon, the
// answer for each button and for Escape, and its text shown as written. With
// a script: the text its label would show, and the script failing a box
// that would show other than its text.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <algorithm>
#include <set>
#include <string>

#include "platform/ShownText.h"
#include "platform/WForm.h"
#include "platform/WMessageBox.h"
#include "platform/WTestTemplates.h"
#include "platform/WToolkit.h"
#include "platform/tests/RealModal.h"
#include "platform/tests/support/Activation.h"
#include "platform/tests/support/DialogScript.h"

namespace {

using namespace WMessageBoxFlags;

constexpr const char* Escape = nullptr;

struct Case {
    unsigned flags;
    std::set<std::string> buttons;  // their texts
    QMessageBox::Icon icon;
    const char* press;  // a button's text, or Escape
    int answer;
};

const Case Cases[] = {
    {Ok | IconStop, {"OK"}, QMessageBox::Critical, "OK", IDOK},
    {Ok | IconInformation, {"OK"}, QMessageBox::Information, Escape, IDOK},
    {OkCancel | IconQuestion, {"OK", "Mégse"}, QMessageBox::Question, "OK", IDOK},
    {OkCancel | IconQuestion, {"OK", "Mégse"}, QMessageBox::Question, "Mégse", IDCANCEL},
    {OkCancel | IconQuestion, {"OK", "Mégse"}, QMessageBox::Question, Escape, IDCANCEL},
    {YesNo | IconInformation, {"&Igen", "&Nem"}, QMessageBox::Information, "&Igen", IDYES},
    {YesNo | IconInformation, {"&Igen", "&Nem"}, QMessageBox::Information, "&Nem", IDNO},
    {YesNo | IconInformation, {"&Igen", "&Nem"}, QMessageBox::Information, Escape, IDNO},
};

TEST(RealMessageBox, HungarianStockButtonsAndTheAnswerOfEach)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags << " press "
                                        << (c.press ? c.press : "Escape"));
        std::set<std::string> buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        std::string caption;
        std::string text;
        DriveNextModal([&](QWidget& shown) {
            auto* box = qobject_cast<QMessageBox*>(&shown);
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle().toStdString();
            text = box->text().toStdString();
            icon = box->icon();
            QAbstractButton* press = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                buttons.insert(button->text().toStdString());
                if (c.press && button->text() == QString::fromUtf8(c.press)) press = button;
            }
            if (press) {
                press->click();
            } else {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &escape);
            }
        });
        EXPECT_EQ(WMessageBox::Show("Kérdés", "Valóban törli?", c.flags), c.answer);
        EXPECT_EQ(buttons, c.buttons) << ToolkitTranslationProblem().Std();
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(caption, "Kérdés");
        EXPECT_EQ(text, "Valóban törli?");
    }
}

const WDialogTemplate Window{"MessageBoxTest_Window", "Ablak", 0, 0, 150, 70,
                             WStyle::Caption | WStyle::SysMenu, "8.MS Sans Serif", {}};
const WDialogTemplate Dialog{"MessageBoxTest_Dialog", "Párbeszéd", 0, 0, 150, 70,
                             WStyle::Caption | WStyle::SysMenu | WStyle::Modal, "8.MS Sans Serif", {}};

// A box belongs to the window the user is in, a second window as well as the
// main one, so that the window system keeps it with that window. Opened
// right after a modal dialog over that window has closed, before the window
// system has made the window active again, it belongs to it all the same.
// The window is the active one again once the box has closed.
TEST(RealMessageBox, ABoxBelongsToTheWindowTheUserIsInAndGivesItTheKeyboardBack)
{
    RegisterTestDialogTemplate(&Window);
    RegisterTestDialogTemplate(&Dialog);
    WForm main;
    WForm second;
    ASSERT_TRUE(main.Create("MessageBoxTest_Window"));
    ASSERT_TRUE(second.Create("MessageBoxTest_Window"));
    main.Show();
    second.Activate();
    ASSERT_TRUE(BecomesActive(second));
    for (const bool afterADialog : {false, true}) {
        SCOPED_TRACE(afterADialog ? "right after a dialog" : "from the window");
        if (afterADialog) {
            WDialog dialog;
            DriveNextModal([&](QWidget&) { dialog.EndDialog(1); });
            EXPECT_EQ(dialog.Create("MessageBoxTest_Dialog"), 1);
        }
        QWidget* owner = nullptr;
        DriveNextModal([&](QWidget& shown) {
            owner = shown.parentWidget();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(&shown, &enter);
        });
        EXPECT_EQ(WMessageBox::Show("Információ", "Az adatokat elküldtem a műszernek.", Ok | IconInformation), IDOK);
        EXPECT_EQ(owner, second.Widget());
        EXPECT_TRUE(BecomesActive(second)) << "the window has the keyboard back";
    }
}

// Texts that markup would change: a path, a sequence name from a parameter
// file or a device name may hold '<', '>' and '&'.
const char* const MarkupLikeTexts[] = {
    "<b>x</b>",
    "&lt;",
    "A '01-<s>TÖRÖLT</s>' paraméterei közt van üres mező.\nAdja meg a paraméterek értékét.",
    "Az első sor.\nA második sor.",
    "Nincs ilyen fájl: '/tmp/mappa/<b><u>nagy</u></b>&lt;x.maf'.",
};

std::size_t LinesOf(const std::string& text)
{
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The label of the box's text (the icon's label has none).
QLabel* TextLabel(const QMessageBox& box)
{
    for (QLabel* label : box.findChildren<QLabel*>())
        if (!label->text().isEmpty() && label->text() == box.text()) return label;
    return nullptr;
}

// The lines the label lays its text on, wide enough that none wraps.
int ShownLines(const QLabel& label)
{
    constexpr int WideEnough = 100000;
    const int height = label.wordWrap() ? label.heightForWidth(WideEnough) : label.sizeHint().height();
    return qRound(static_cast<double>(height) / label.fontMetrics().lineSpacing());
}

TEST(RealMessageBox, MarkupLikeTextsAreShownAsWrittenOnTheirOwnLines)
{
    for (const char* text : MarkupLikeTexts) {
        SCOPED_TRACE(text);
        Qt::TextFormat format = Qt::AutoText;
        std::string shownText;
        int lines = 0;
        DriveNextModal([&](QWidget& shown) {
            auto* box = qobject_cast<QMessageBox*>(&shown);
            ASSERT_NE(box, nullptr);
            const QLabel* label = TextLabel(*box);
            if (label) {
                format = box->textFormat();
                shownText = ShownText(label->text(), label->textFormat()).toStdString();
                lines = ShownLines(*label);
            } else {
                ADD_FAILURE() << "no label holds the box's text";
            }
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(WMessageBox::Show("Figyelmeztetés", text, Ok | IconStop), IDOK);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(shownText, text);
        EXPECT_EQ(lines, static_cast<int>(LinesOf(text)));
    }
}

// What the script compares with the text: the label's text where the label
// takes it as plain text, else what is left of it once read as markup.
TEST(ShownText, MarkupIsReadOnlyWhereTheLabelTakesTheTextAsRich)
{
    const struct {
        const char* text;
        Qt::TextFormat format;
        const char* shown;
    } cases[] = {
        {"<b>x</b>", Qt::PlainText, "<b>x</b>"},
        {"<b>x</b>", Qt::AutoText, "x"},
        {"&lt;", Qt::AutoText, "<"},
        {"'01-<s>TÖRÖLT</s>' üres.\nAdja meg.", Qt::AutoText, "'01-TÖRÖLT' üres. Adja meg."},
        {"Első sor.\nMásodik sor.", Qt::AutoText, "Első sor.\nMásodik sor."},
        {"Első sor.\nMásodik sor.", Qt::RichText, "Első sor. Második sor."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " in format " << c.format);
        EXPECT_EQ(ShownText(QString::fromUtf8(c.text), c.format).toStdString(), c.shown);
    }
}

// Every box through WMessageBox is built as for the user: the script sees
// each of these texts shown as written, and takes them without a failure.
TEST(MessageBoxWithAScript, MarkupLikeTextsAreShownAsWritten)
{
    DialogScript script;
    for (const char* text : MarkupLikeTexts) {
        script.ExpectWarning(text);
        EXPECT_EQ(WMessageBox::Show("Figyelmeztetés", text, Ok | IconStop), IDOK);
        EXPECT_EQ(script.Shown().back().shownText, text);
    }
}

TEST(MessageBoxWithAScript, ABoxThatWouldShowOtherThanItsTextFailsTheTest)
{
    WShownDialog shown;
    shown.kind = WShownKind::MessageBox;
    shown.caption = "Figyelmeztetés";
    shown.text = "A '01-<s>TÖRÖLT</s>' üres.\nAdja meg.";
    shown.shownText = "A '01-TÖRÖLT' üres. Adja meg.";
    shown.flags = Ok | IconStop;
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script;
            script.ExpectWarning(shown.text);
            EXPECT_EQ(script.Answer(shown).button, IDOK) << "the expected box is answered all the same";
        },
        "message box \"Figyelmeztetés\" shows \"A '01-TÖRÖLT' üres. Adja meg.\"\n"
        "     for its text \"A '01-<s>TÖRÖLT</s>' üres.\nAdja meg.\"");
}

}  // namespace
