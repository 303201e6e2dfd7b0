#include "platform/PasswordEcho.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

class PasswordEchoStyle : public QProxyStyle {
public:
    explicit PasswordEchoStyle(char echo) : echo_(echo) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter) return echo_;
        // The last character typed is never shown, not even for a moment.
        if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    char echo_;
};

}  // namespace

void SetPasswordEcho(QLineEdit* line, char echo)
{
    if (!line) return;
    if (echo == 0) {
        line->setEchoMode(QLineEdit::Normal);
        return;
    }
    auto* style = new PasswordEchoStyle(echo);
    style->setParent(line);  // goes with the widget
    line->setStyle(style);
    line->setEchoMode(QLineEdit::Password);
    line->setDragEnabled(false);
    // Its menu would offer nothing but select all and delete.
    line->setContextMenuPolicy(Qt::NoContextMenu);
}
