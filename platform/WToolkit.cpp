#include "platform/WToolkit.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/WQtText.h"

namespace {

// Debian's qt6-translations-l10n installs it among Qt's translations.
constexpr const char* ToolkitTranslationName = "qtbase_hu";

WString translationProblem;

void TranslateToolkitTexts(QApplication& application)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&application);  // goes with the application
    if (translator->load(ToolkitTranslationName, folder) && application.installTranslator(translator)) {
        translationProblem = WString();
        return;
    }
    delete translator;
    translationProblem = WString::Format("A Qt magyar forditasa nem toltheto be: %s/%s.qm",
                                         FromQString(folder).c_str(), ToolkitTranslationName);
    // The log window is not open at the start: the toolkit's own warning channel says it too.
    qWarning("%s", translationProblem.c_str());
}

}  // namespace

std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv)
{
    if (QApplication::instance()) return nullptr;
    auto application = std::make_unique<QApplication>(argc, argv);
    TranslateToolkitTexts(*application);
    return application;
}

WString ToolkitTranslationProblem()
{
    return translationProblem;
}

WToolkitScope::WToolkitScope(int& argc, char** argv) : application_(StartToolkit(argc, argv)) {}

WToolkitScope::~WToolkitScope() = default;
