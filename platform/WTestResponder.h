// Test hook for modal boxes and dialogs. When a responder is installed, every
// message box, question, file dialog, print dialog, popup menu and modal form
// asks it for its answer and the real dialog does not appear.
#pragma once

#include <vector>

#include "platform/WString.h"

class WForm;

enum class WShownKind { MessageBox, FileDialog, PrintDialog, PopupMenu, ModalForm };

// What a dialog showed.
struct WShownDialog {
    WShownKind kind = WShownKind::MessageBox;
    WString caption;
    WString text;            // message text; file dialog: initial name
    // Message box: its text as the box's label shows it to the user (empty
    // when no toolkit runs: no box is built then).
    WString shownText;
    unsigned flags = 0;      // message box: buttons and icon (WMessageBox flags)
    WString folder;          // file dialog: initial folder
    WString okCaption;       // file dialog
    WString filter;          // file dialog: the filter table as "name|pattern|..."
    std::vector<int> items;  // popup menu: command ids in order
    WForm* form = nullptr;   // modal form: the dialog, its window created
};

// How to answer it.
struct WDialogAnswer {
    int button = 0;       // message box: IDOK, IDCANCEL, IDYES, IDNO
    bool accepted = false;  // file and print dialogs: OK rather than Cancel
    WString path;         // file dialog: the chosen path; print dialog: the PDF file
    int copies = 1;       // print dialog: the copies asked
    bool collate = true;  // print dialog: each copy whole before the next
    bool reverse = false;  // print dialog: the last page first
    int command = 0;      // popup menu: the chosen item's id, 0 for none
    // Modal form: run its real modal loop (true) or end it at once with endCode.
    bool runModal = false;
    int endCode = 0;
};

class WTestResponder {
public:
    virtual ~WTestResponder() = default;
    virtual WDialogAnswer Answer(const WShownDialog& shown) = 0;

    // Installs responder (null uninstalls); returns the previous one.
    static WTestResponder* Install(WTestResponder* responder);
    static WTestResponder* Installed();
};
