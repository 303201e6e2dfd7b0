// The file dialog (through the responder and as the real toolkit dialog) and
// the help viewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>

#include "platform/WFileDialog.h"
#include "platform/WHelp.h"
#include "platform/WToolkit.h"
#include "platform/tests/support/DialogScript.h"
#include "platform/tests/RealModal.h"

namespace {

namespace fs = std::filesystem;

// Each entry pairs the caption shown in the dialog's type list with its pattern. The responder
// sees them joined with bars as caption|pattern|caption|pattern, and the real dialog lists the
// captions in this order.
const std::vector<WFileFilter> ResultFilters{
    {"Mérési adatbázis fájl (*.maf)", "*.maf"},
    {"Minden fájl (*.*)", "*.*"},
};

// An empty folder for one test. It is made under the test framework's temporary directory and
// named after the process id and the current test, so two tests or two concurrent runs never share
// it. It is created in the constructor and deleted with all its contents in the destructor.
class TemporaryFolder {
public:
    TemporaryFolder()
        : path_(fs::path(testing::TempDir()) / ("kdv520_" + std::to_string(getpid()) + "_" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // This clears anything left by an earlier run that had the same process id and test name,
        // which would otherwise change how many files the dialog lists.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TemporaryFolder() { fs::remove_all(path_); }
    void Write(const std::string& name, const std::string& content) const
    {
        // Binary mode writes the content bytes as given, so a "\r\n" stays two bytes. The unnamed
        // stream is flushed and closed at the end of the statement, and an existing file of that
        // name is overwritten.
        std::ofstream(path_ / name, std::ios::binary) << content;
    }
    std::string Path() const { return path_.string(); }
    // The trailing slash gives the form the tests pass to SetFolder, while Path() has none, so
    // callers add "/" before a name.
    WString Folder() const { return WString(path_.string() + "/"); }

private:
    fs::path path_;
};

// Each Expect on the script answers the next dialog run in order: the first run is accepted with a
// path, and the second, expected with an empty path, is answered as a cancel.
TEST(FileDialog, ResponderSeesTitleNameFolderCaptionAndFilters)
{
    WFileDialog dialog;
    dialog.SetFolder("/adatok/Meres/");
    dialog.SetOkCaption("Mentés");
    DialogScript script;
    DialogScript::Expected e{WShownKind::FileDialog, "Mérési eredmények mentése"};
    e.anyText = true;
    e.answer.accepted = true;
    e.answer.path = "/adatok/Meres/hetfo.maf";
    // onShown receives what the dialog handed the responder: the initial name, the folder, the OK
    // caption and the filters as one bar-joined string.
    e.onShown = [](const WShownDialog& shown) {
        EXPECT_EQ(shown.text, "hetfo");
        EXPECT_EQ(shown.folder, "/adatok/Meres/");
        EXPECT_EQ(shown.okCaption, "Mentés");
        EXPECT_EQ(shown.filter, "Mérési adatbázis fájl (*.maf)|*.maf|Minden fájl (*.*)|*.*");
    };
    script.Expect(std::move(e));
    script.ExpectFileDialog("Megnyitás", "");  // cancelled

    ASSERT_TRUE(dialog.Run(nullptr, "hetfo", "Mérési eredmények mentése", ResultFilters));
    EXPECT_EQ(dialog.Path().Text(), "/adatok/Meres/hetfo.maf");
    EXPECT_FALSE(dialog.Run(nullptr, "", "Megnyitás", ResultFilters));
    EXPECT_EQ(dialog.Path().Text(), "/adatok/Meres/hetfo.maf");  // a cancel keeps the last choice
}

// The real dialog, driven while it runs: the handler gets the dialog once it
// is on the screen and must end it.
class RealFileDialog : public testing::Test {
protected:
    using Driver = std::function<void(QFileDialog&)>;

    // The driver is registered with DriveNextModal before dialog.Run, because Run blocks in the
    // dialog's modal loop; the handler runs once the dialog is on the screen. The driver must
    // accept or reject the dialog, or Run does not return. `driven` records that a QFileDialog was
    // actually handed to the driver.
    bool Run(WFileDialog& dialog, const WString& initialName, const Driver& driver)
    {
        bool driven = false;
        DriveNextModal([&](QWidget& shown) {
            auto* fileDialog = qobject_cast<QFileDialog*>(&shown);
            // When the modal widget is not a file dialog, the failure is recorded and the driver
            // is not called.
            if (!fileDialog) {
                ADD_FAILURE() << "no file dialog on the screen";
                return;
            }
            driven = true;
            driver(*fileDialog);
        });
        const bool accepted = dialog.Run(nullptr, initialName, "Megnyitás", ResultFilters);
        EXPECT_TRUE(driven);
        return accepted;
    }

    // The names the dialog lists (and lets the user pick) in its folder, once
    // the folder has been read.
    static std::set<std::string> ListedFiles(QFileDialog& dialog, std::size_t expected)
    {
        // QFileSystemModel reads the folder in the background, so the listing is polled. Events
        // are processed in 50 ms slices until exactly `expected` names are listed or 5 seconds
        // pass. Whatever was listed last is then returned, so a wrong set shows up in the caller's
        // comparison.
        auto* model = dialog.findChild<QFileSystemModel*>();
        std::set<std::string> names;
        if (!model) {
            ADD_FAILURE() << "the dialog has no file system model";
            return names;
        }
        const QDeadlineTimer deadline(5000);
        do {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            // Each pass rebuilds the set from scratch, so files that disappear or become disabled
            // between passes are not carried over.
            names.clear();
            const QModelIndex root = model->index(dialog.directory().absolutePath());
            for (int row = 0; row < model->rowCount(root); ++row) {
                const QModelIndex index = model->index(row, 0, root);
                // Directories are skipped. Entries the current filter disables instead of hiding
                // are also skipped, so only names the user can pick are counted.
                if (!model->isDir(index) && (model->flags(index) & Qt::ItemIsEnabled))
                    names.insert(model->fileName(index).toStdString());
            }
        } while (names.size() != expected && !deadline.hasExpired());
        return names;
    }
};

TEST_F(RealFileDialog, FiltersMatchRegardlessOfCaseAndStarDotStarListsEveryFile)
{
    TemporaryFolder folder;
    folder.Write("MERES.MAF", "x");
    folder.Write("hetfo.maf", "x");
    folder.Write("jegyzet.txt", "x");
    folder.Write("README", "x");
    fs::create_directory(folder.Path() + "/Meres");

    WFileDialog dialog;
    dialog.SetFolder(folder.Folder());
    const bool accepted = Run(dialog, "", [&](QFileDialog& shown) {
        EXPECT_EQ(shown.directory().absolutePath().toStdString(), folder.Path());
        EXPECT_EQ(ListedFiles(shown, 2), (std::set<std::string>{"MERES.MAF", "hetfo.maf"}));
        auto* types = shown.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        ASSERT_EQ(types->count(), 2);  // the names as the program gave them
        EXPECT_EQ(types->itemText(0).toStdString(), "Mérési adatbázis fájl (*.maf)");
        EXPECT_EQ(types->itemText(1).toStdString(), "Minden fájl (*.*)");
        ASSERT_EQ(shown.nameFilters().size(), 2);
        // Index 1 of nameFilters is the "Minden fájl (*.*)" entry, which widens the listing from
        // two files to four.
        shown.selectNameFilter(shown.nameFilters().at(1));
        EXPECT_EQ(ListedFiles(shown, 4),
                  (std::set<std::string>{"MERES.MAF", "README", "hetfo.maf", "jegyzet.txt"}));
        // Rejecting ends the modal loop, so Run returns false.
        shown.reject();
    });
    EXPECT_FALSE(accepted);
}

// Saving goes through this dialog too: a new name is accepted, and an existing
// one without a question of the dialog's own (the program asks).
TEST_F(RealFileDialog, AcceptsNewAndExistingNamesWithoutAQuestion)
{
    TemporaryFolder folder;
    folder.Write("MERES.MAF", "x");
    WFileDialog dialog;
    dialog.SetFolder(folder.Folder());
    dialog.SetOkCaption("Mentés");
    // The same dialog object runs twice. "uj.maf" does not exist yet, while "MERES.MAF" was
    // written above, so the second pass covers an existing name.
    for (const char* name : {"uj.maf", "MERES.MAF"}) {
        const bool accepted = Run(dialog, name, [&](QFileDialog& shown) {
            auto* edit = shown.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text().toStdString(), name);  // the initial name is offered
            EXPECT_EQ(shown.labelText(QFileDialog::Accept).toStdString(), "Mentés");
            static_cast<QDialog&>(shown).accept();  // the OK button
        });
        EXPECT_TRUE(accepted) << name;
        // The chosen path is the folder joined with the accepted name, for example the temporary
        // folder + "/uj.maf".
        EXPECT_EQ(dialog.Path().Text(), folder.Path() + "/" + name);
    }
}

// Qt's own texts of the dialog are Hungarian whatever the user's locale (the
// suite runs under the C locale and under hu_HU.UTF-8).
TEST_F(RealFileDialog, QtsOwnTextsAreHungarian)
{
    struct Case {
        QFileDialog::DialogLabel label;
        const char* text;
    };
    const Case cases[] = {
        {QFileDialog::LookIn, "Keresés itt:"},
        {QFileDialog::FileName, "Fájl &neve:"},
        {QFileDialog::FileType, "Fájlok típusa:"},
        {QFileDialog::Reject, "Mégse"},
    };
    TemporaryFolder folder;
    WFileDialog dialog;
    dialog.SetFolder(folder.Folder());
    Run(dialog, "", [&](QFileDialog& shown) {
        // On a mismatch, the message appends ToolkitTranslationProblem() to show why the toolkit's
        // translation did not apply.
        for (const Case& c : cases)
            EXPECT_EQ(shown.labelText(c.label).toStdString(), c.text) << ToolkitTranslationProblem().Std();
        shown.reject();
    });
}

// "C:\\" is not a folder on this system. absolutePath has no trailing slash, so one is added
// before comparing with ProgramFolder's text.
TEST_F(RealFileDialog, MissingFolderOpensTheProgramFolder)
{
    WFileDialog dialog;
    dialog.SetFolder("C:\\");
    Run(dialog, "", [](QFileDialog& shown) {
        EXPECT_EQ(shown.directory().absolutePath().toStdString() + "/", WFilePath::ProgramFolder().Text().Std());
        shown.reject();
    });
}

// Counts the top-level windows that contain a QTextBrowser, which is how the help viewer's windows
// are told apart here.
int ViewerWindows()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->findChild<QTextBrowser*>()) ++count;
    return count;
}

// The help file marks each topic with an "@topic <number> <title>" line; the first topic uses CRLF
// line ends and the second LF. WHelpShownTopic is -1 while no viewer is open, the topic number
// after a successful show, and 0 after an error. Every call reuses one viewer window.
TEST(Help, OneReusedViewerShowsTopicsAndItsOwnErrorTexts)
{
    TemporaryFolder folder;
    folder.Write("help.hlp", "@topic 4 Főablak\r\n<p>Első téma</p>\r\n@topic 5 Jegyzőkönyv\n<p>Második téma</p>\n");
    const WFilePath help(folder.Folder() + "help.hlp");

    EXPECT_EQ(WHelpShownTopic(), -1);
    EXPECT_TRUE(WShowHelp(nullptr, help, 4));
    EXPECT_EQ(WHelpShownTopic(), 4);
    EXPECT_EQ(WHelpShownText(), "Első téma");
    EXPECT_TRUE(WShowHelp(nullptr, help, 5));
    EXPECT_EQ(WHelpShownTopic(), 5);
    EXPECT_EQ(WHelpShownText(), "Második téma");
    EXPECT_EQ(ViewerWindows(), 1);

    // Topic 9 is absent: the call fails, and the viewer shows its own message naming the topic.
    EXPECT_FALSE(WShowHelp(nullptr, help, 9));
    EXPECT_EQ(WHelpShownTopic(), 0);
    EXPECT_NE(WHelpShownText().Std().find("nincs 9. téma"), std::string::npos) << WHelpShownText().Std();
    // A file that does not exist produces the "nem olvasható" message in the same viewer instead
    // of opening a second window.
    EXPECT_FALSE(WShowHelp(nullptr, folder.Folder() + "nincs.hlp", 4));
    EXPECT_EQ(WHelpShownTopic(), 0);
    EXPECT_NE(WHelpShownText().Std().find("nem olvasható"), std::string::npos) << WHelpShownText().Std();
    EXPECT_EQ(ViewerWindows(), 1);

    WCloseHelp();
    EXPECT_EQ(WHelpShownTopic(), -1);
    EXPECT_EQ(ViewerWindows(), 0);
}

// Checks that the help file shipped in the program folder has topics 4 through 7, each with more
// than 100 characters of text.
TEST(Help, TheProgramsHelpFileHasTheFourTopics)
{
    const WFilePath help = WFilePath::ProgramFolder() + "NDQ2000.hlp";
    for (int topic = 4; topic <= 7; ++topic) {
        EXPECT_TRUE(WShowHelp(nullptr, help, topic)) << topic;
        EXPECT_EQ(WHelpShownTopic(), topic);
        EXPECT_GT(WHelpShownText().Length(), 100u) << topic;
    }
    WCloseHelp();
}

}  // namespace
