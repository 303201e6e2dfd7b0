// A test states the dialogs it expects, in order, with their answers. An
// unexpected dialog fails the test naming its caption and text; an expected
// one that never came fails it when the script ends. A message box whose
// label would show other than its text (markup read as such) fails it too.
// Installed while alive.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/WMessageBox.h"
#include "platform/WTestResponder.h"

class DialogScript : public WTestResponder {
public:
    DialogScript();
    ~DialogScript() override;  // uninstalls and checks nothing expected is left

    struct Expected {
        WShownKind kind;
        WString caption;                 // must equal
        WString text;                    // must equal, unless anyText
        bool anyText = false;
        unsigned flags = 0;              // message box: checked when checkFlags
        bool checkFlags = false;
        WDialogAnswer answer;
        std::function<void(const WShownDialog&)> onShown;  // runs before answering
    };

    // Message boxes: the caption, the whole text, the answer button.
    DialogScript& ExpectMessage(const WString& caption, const WString& text, int button = IDOK);
    // A box with exactly these buttons and icon (WMessageBoxFlags).
    DialogScript& ExpectBox(const WString& caption, const WString& text, unsigned flags, int button);
    DialogScript& ExpectWarning(const WString& text);      // ShowMessage kind 0
    DialogScript& ExpectInformation(const WString& text);  // ShowMessage kind 1
    DialogScript& ExpectQuestion(const WString& text, bool ok);
    // File dialog: chooses path (or cancels when path is empty).
    DialogScript& ExpectFileDialog(const WString& title, const WString& path);
    // Print dialog: prints into the PDF file (or cancels when the path is
    // empty), the copies asked collated or not, the last page first when
    // reverse is ticked.
    DialogScript& ExpectPrintDialog(const WString& pdfPath, int copies = 1, bool collate = true,
                                    bool reverse = false);
    DialogScript& ExpectPopupMenu(int command);
    // A modal form with the given caption: runModal false ends it at once.
    DialogScript& ExpectModalForm(const WString& caption, bool runModal, int endCode = 0,
                                  std::function<void(const WShownDialog&)> onShown = {});
    DialogScript& Expect(Expected expected);

    // Everything shown so far, expected or not.
    const std::vector<WShownDialog>& Shown() const { return shown_; }
    bool Done() const { return expected_.empty(); }

    WDialogAnswer Answer(const WShownDialog& shown) override;

private:
    WTestResponder* previous_;
    std::deque<Expected> expected_;
    std::vector<WShownDialog> shown_;
};
