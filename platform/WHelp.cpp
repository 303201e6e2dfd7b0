/*
 * Shows help topics from a plain help file in one reused, non-modal viewer window. On each call
 * WShowHelp reads the whole file, finds the topic's block between marker lines and puts its body
 * into the browser as HTML. If the file or the topic is missing, it shows an error page naming the
 * file instead. The viewer, its browser and the shown topic number are module state that
 * WHelpShownTopic, WHelpShownText and WCloseHelp read or reset.
 */
#include "platform/WHelp.h"

#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/WQtText.h"
#include "platform/WindowRoles.h"

namespace {

constexpr const char* ViewerTitle = "KDV-520 súgó";
constexpr int ViewerWidth = 520;
constexpr int ViewerHeight = 420;
constexpr int NoTopic = 0;  // the viewer shows an error text
// A topic starts with the line "@topic N Title"; its HTML body runs to the
// next such line.
constexpr std::string_view TopicMark = "@topic ";

// The viewer's window and the topic's text in it.
QPointer<QWidget> viewer;
QPointer<QTextBrowser> topicText;
// -1 while no viewer has shown anything since start or WCloseHelp, NoTopic after an error page,
// and otherwise the topic number shown.
int shownTopic = -1;

struct HelpTopic {
    std::string title;
    std::string body;
};

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Reads the file; nothing when it cannot be read.
std::optional<std::string> ReadHelpFile(const WFilePath& helpFile)
{
    std::ifstream in(helpFile.c_str(), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Returns the first block whose header number equals topic and stops at the next marker; CR line
// ends are stripped. For example, "@topic 12 Printing" with topic 12 gives the title "Printing"
// and the lines up to the next marker. A header whose number does not parse is passed over like a
// non-matching one.
std::optional<HelpTopic> FindTopic(const std::string& file, int topic)
{
    std::istringstream lines(file);
    std::string line;
    std::optional<HelpTopic> found;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with(TopicMark)) {
            if (found) break;
            std::istringstream header(line.substr(TopicMark.size()));
            int number = 0;
            if (header >> number && number == topic) {
                std::string title;
                // std::ws drops the spaces between the number and the title.
                std::getline(header >> std::ws, title);
                found = HelpTopic{title, {}};
            }
        } else if (found) {
            found->body += line + "\n";
        }
    }
    return found;
}

QString ErrorPage(const QString& text)
{
    return "<h2>A súgó nem jeleníthető meg</h2><p>" + text.toHtmlEscaped() + "</p>";
}

QTextBrowser& Viewer()
{
    // The QPointer turns null once WCloseHelp deletes the window, so the next call builds a fresh
    // one. With WA_DeleteOnClose off, the close box only hides it.
    if (!viewer) {
        // A top-level window of its own, not modal, reused for every topic:
        // a frame holding the topic as a document.
        viewer = new QWidget;
        viewer->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QVBoxLayout(viewer);
        layout->setContentsMargins(0, 0, 0, 0);
        topicText = new QTextBrowser(viewer);
        topicText->setOpenExternalLinks(false);
        layout->addWidget(topicText);
        viewer->resize(ViewerWidth, ViewerHeight);
        AnnounceFrame(viewer);
        AnnounceDocument(topicText);
    }
    return *topicText;
}

}  // namespace

// Returns false for an unreadable file or a missing topic, though the viewer still opens with the
// error page.
bool WShowHelp(WForm* /*owner*/, const WFilePath& helpFile, int topic)
{
    QTextBrowser& browser = Viewer();
    const std::optional<std::string> file = ReadHelpFile(helpFile);
    std::optional<HelpTopic> found;
    if (file) found = FindTopic(*file, topic);

    if (found) {
        viewer->setWindowTitle(QString(ViewerTitle) + " – " + FromUtf8(found->title));
        browser.setHtml(FromUtf8(found->body));
        shownTopic = topic;
    } else {
        const QString path = ToQString(helpFile.Text());
        viewer->setWindowTitle(ViewerTitle);
        browser.setHtml(ErrorPage(file ? QString("A súgófájlban nincs %1. téma: %2").arg(topic).arg(path)
                                       : QString("A súgófájl nem olvasható: %1").arg(path)));
        shownTopic = NoTopic;
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return found.has_value();
}

int WHelpShownTopic()
{
    if (!viewer || !viewer->isVisible()) return -1;
    return shownTopic;
}

WString WHelpShownText()
{
    // The text of whatever page is shown, error pages included; empty while the viewer is hidden
    // or gone.
    if (!viewer || !viewer->isVisible()) return {};
    return FromQString(topicText->toPlainText().trimmed());
}

void WCloseHelp()
{
    // Deleting the viewer also deletes its browser child, so both pointers become null; when no
    // viewer exists, this deletes null and does nothing.
    delete viewer.data();
    shownTopic = -1;
}
