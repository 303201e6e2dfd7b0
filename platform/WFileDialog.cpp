#include "platform/WFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>

#include "platform/ActiveWindow.h"
#include "platform/WQtText.h"
#include "platform/WTestResponder.h"

namespace {

// The toolkit reads a filter's patterns from the parentheses at the end of
// its text and separates them by blanks. The patterns go there, after the name
// as the program gave it, and only the name is shown. "*.*" means every file,
// those without an extension included.
QString ToolkitFilter(const WFileFilter& filter)
{
    QStringList patterns = ToQString(filter.pattern).split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
        pattern = pattern.trimmed();
        if (pattern == "*.*") pattern = "*";
    }
    return ToQString(filter.name) + " (" + patterns.join(' ') + ")";
}

QString FilterTable(const std::vector<WFileFilter>& filters)
{
    QStringList parts;
    for (const WFileFilter& filter : filters) parts << ToQString(filter.name) << ToQString(filter.pattern);
    return parts.join('|');
}

}  // namespace

WFileDialog::WFileDialog() = default;
WFileDialog::~WFileDialog() = default;

bool WFileDialog::Run(WForm* owner, const WString& initialName, const WString& title,
                      const std::vector<WFileFilter>& filters)
{
    if (owner) owner_ = owner;
    if (WTestResponder* responder = WTestResponder::Installed()) {
        WShownDialog shown;
        shown.kind = WShownKind::FileDialog;
        shown.caption = title;
        shown.text = initialName;
        shown.folder = folder_;
        shown.okCaption = okCaption_;
        shown.filter = FromQString(FilterTable(filters));
        const WDialogAnswer answer = responder->Answer(shown);
        if (!answer.accepted) return false;
        path_ = WFilePath(answer.path);
        return true;
    }

    // A folder that does not exist (the Windows-style default "C:\" among
    // them) opens the program folder.
    QString folder = ToQString(folder_);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = ToQString(WFilePath::ProgramFolder().Text());

    const QPointer<QWidget> cameFrom = OwnerWindow();
    QFileDialog dialog(cameFrom, ToQString(title), folder);
    dialog.setObjectName("WFileDialog");
    // The toolkit's own dialog, not a desktop portal: the folder, the initial
    // name and the filters behave the same everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Opening and saving share this dialog: any name is accepted, and the
    // program itself asks before it overwrites a file.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (!okCaption_.IsEmpty()) dialog.setLabelText(QFileDialog::Accept, ToQString(okCaption_));
    QStringList nameFilters;
    for (const WFileFilter& filter : filters) nameFilters << ToolkitFilter(filter);
    if (!nameFilters.isEmpty()) dialog.setNameFilters(nameFilters);
    if (!initialName.IsEmpty()) dialog.selectFile(ToQString(initialName));

    const int result = dialog.exec();
    ReturnActivation(cameFrom);
    if (result != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return false;
    path_ = WFilePath(FromQString(chosen.front()));
    return true;
}
