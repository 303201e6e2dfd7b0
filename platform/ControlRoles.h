// What assistive technology (a screen reader over AT-SPI, through Qt's
// accessibility) announces for the controls the toolkit has no fitting
// interface for: our tab control, whose tabs it would not see at all, and the
// check box, whose toggle action would tick it without the program's click
// handler.
#pragma once

class QAbstractButton;
class TabControlWidget;

// The tab control as a page tab list: one page tab per tab, named by its
// caption as shown ('*' included), selected while it is the selected tab;
// its press action chooses the tab as a click does. The pages follow the tabs
// as the list's other children. A listening screen reader is told when a
// tab's caption changes and which tab the selection left and reached.
void AnnounceTabControl(TabControlWidget* tabs);

// A check box whose toggle and press actions click it as the mouse and the
// space bar do, so the program's click handler runs.
void AnnounceCheckBox(QAbstractButton* check);
