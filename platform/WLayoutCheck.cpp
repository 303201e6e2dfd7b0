#include "platform/WLayoutCheck.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

#include "platform/TabControlWidget.h"
#include "platform/WForm.h"

namespace {

WString NameOf(const QWidget* widget)
{
    const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                        : widget->objectName();
    return WString(name.toStdString());
}

QString ShownText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    return {};
}

// Text boxes, one line or many, and drop-down lists: their texts are the
// values the user reads and types.
bool IsTextBox(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QComboBox*>(widget);
}

}  // namespace

std::vector<WString> WFindLayoutFaults(const WForm& form)
{
    std::vector<WString> faults;
    QWidget* client = form.ClientWidget();
    if (!client) return faults;

    // A child form is clipped by the window it lies in, a tab page by its tab
    // control's display area.
    const QWidget* window = form.Widget();
    if (window && !window->isWindow() && window->parentWidget() && window->isVisible()) {
        const QWidget* parent = window->parentWidget();
        const auto* tabs = dynamic_cast<const TabControlWidget*>(parent);
        const QRect area = tabs ? tabs->DisplayRect() : parent->rect();
        const QRect geometry = window->geometry();
        if (!area.contains(geometry))
            faults.push_back(WString::Format("%s: %d, %d, %d x %d px reaches outside its parent's %d, %d, %d x %d px",
                                             form.Name().c_str(), geometry.x(), geometry.y(), geometry.width(),
                                             geometry.height(), area.x(), area.y(), area.width(), area.height()));
    }

    std::vector<QWidget*> texts;
    for (QWidget* child : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible()) continue;
        const QRect geometry = child->geometry();
        const QString text = ShownText(child);
        // A control with a text, or a box to type one into, shows only what
        // lies inside the form.
        if ((!text.isEmpty() || IsTextBox(child)) && !client->rect().contains(geometry))
            faults.push_back(WString::Format("%s: %d, %d, %d x %d px reaches outside the form of %d x %d px",
                                             NameOf(child).c_str(), geometry.x(), geometry.y(), geometry.width(),
                                             geometry.height(), client->width(), client->height()));
        if (text.isEmpty()) continue;
        texts.push_back(child);
        const QFontMetrics metrics(child->font());
        const auto* label = qobject_cast<const QLabel*>(child);
        const QString oneLine = text.trimmed();
        if (label && label->wordWrap() && oneLine.contains(QLatin1Char(' ')) &&
            metrics.horizontalAdvance(oneLine) > geometry.width()) {
            // A wrapping label breaks its lines at the blanks: each word must
            // fit the width, and the lines the height, the last by its ink.
            const QRect wrapped =
                metrics.boundingRect(QRect(0, 0, geometry.width(), 1 << 20), Qt::TextWordWrap, oneLine);
            const int lines = std::max(1, wrapped.height() / metrics.lineSpacing());
            const int height = (lines - 1) * metrics.lineSpacing() + metrics.tightBoundingRect(oneLine).height();
            if (wrapped.width() > geometry.width() || height > geometry.height())
                faults.push_back(WString::Format("%s: %d lines of text %d x %d px in %d x %d px",
                                                 NameOf(child).c_str(), lines, wrapped.width(), height,
                                                 geometry.width(), geometry.height()));
            continue;
        }
        // Mnemonic marks take no room.
        const int width = metrics.horizontalAdvance(QString(text).remove(QLatin1Char('&')));
        const int room = qobject_cast<QAbstractButton*>(child) ? geometry.width() - 4 : geometry.width();
        if (width > room)
            faults.push_back(WString::Format("%s: text %d px wide in %d px", NameOf(child).c_str(), width, room));
        // Height is judged by the ink: a line's leading below the glyphs may
        // fall outside the control without hiding anything.
        const int height = metrics.tightBoundingRect(text).height();
        if (height > geometry.height())
            faults.push_back(WString::Format("%s: text %d px high in %d px", NameOf(child).c_str(),
                                             height, geometry.height()));
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i]->geometry().intersects(texts[j]->geometry()))
                faults.push_back(WString::Format("%s overlaps %s", NameOf(texts[i]).c_str(),
                                                 NameOf(texts[j]).c_str()));
    return faults;
}
