// The roles that assistive technology (a screen reader over AT-SPI, through
// Qt's accessibility) announces for the program's top-level windows. Left to
// Qt, a form's bare top-level widget is a "filler" and the help viewer's
// read-only text a "label"; a screen reader names a window by its role.
#pragma once

class FormWidget;
class QTextEdit;
class QWidget;

// A form's window: the program's frame when its form is the main window
// (WForm::MainWindow), a dialog otherwise; a modal one says so in its state.
void AnnounceFormWindow(FormWidget* widget);
// A top-level window of its own that is no form (the help viewer).
void AnnounceFrame(QWidget* window);
// Turns Qt's accessibility on as a screen reader's presence does (the
// interfaces are made and kept up to date from then on).
void ActivateAccessibility();
// A read-only text as a document, read through its text (the help topic).
void AnnounceDocument(QTextEdit* text);
