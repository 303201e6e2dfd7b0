/*
 * Acts as the dialog responder for as long as the script lives: the constructor installs it in
 * place of the current responder, and the destructor puts that one back. Each Expect call queues
 * an entry. Each dialog the program shows goes to Answer, which records it, takes the front entry,
 * checks kind, caption, text and flags as that entry asks, runs its hook and returns its answer.
 * Four cases fail the test and get the cancel answer: nothing queued, a mismatch, or a modal form
 * that arrives without its window. Entries still queued at destruction each fail the test.
 */
#include "platform/tests/support/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Names used in failure messages. "?" is returned only for a value outside the five cases of the
// switch.
const char* KindName(WShownKind kind)
{
    switch (kind) {
    case WShownKind::MessageBox: return "message box";
    case WShownKind::FileDialog: return "file dialog";
    case WShownKind::PrintDialog: return "print dialog";
    case WShownKind::PopupMenu: return "popup menu";
    case WShownKind::ModalForm: return "modal form";
    }
    return "?";
}

// The answer to a box or dialog the script did not foresee: cancel it, end a
// modal form at once.
WDialogAnswer Fallback()
{
    // Only the button is set; every other answer field keeps the default of WDialogAnswer.
    WDialogAnswer answer;
    answer.button = IDCANCEL;
    return answer;
}

}  // namespace

// Install returns the responder it replaces. That responder is kept so the destructor can restore
// it, which lets scripts nest: the inner one answers while it is alive.
DialogScript::DialogScript() : previous_(WTestResponder::Install(this)) {}

DialogScript::~DialogScript()
{
    // Puts the previous responder back first, then fails the test once for each entry still
    // queued.
    WTestResponder::Install(previous_);
    for (const Expected& e : expected_)
        ADD_FAILURE() << "expected " << KindName(e.kind) << " \"" << e.caption.Std() << "\" with \""
                      << e.text.Std() << "\" never appeared";
}

DialogScript& DialogScript::Expect(Expected expected)
{
    expected_.push_back(std::move(expected));
    return *this;
}

DialogScript& DialogScript::ExpectMessage(const WString& caption, const WString& text, int button)
{
    // Fields fill in order: kind, caption, text. checkFlags stays false, so any buttons and icon
    // match.
    Expected e{WShownKind::MessageBox, caption, text};
    e.answer.button = button;
    return Expect(std::move(e));
}

DialogScript& DialogScript::ExpectBox(const WString& caption, const WString& text, unsigned flags, int button)
{
    Expected e{WShownKind::MessageBox, caption, text};
    e.flags = flags;
    e.checkFlags = true;
    e.answer.button = button;
    return Expect(std::move(e));
}

DialogScript& DialogScript::ExpectWarning(const WString& text)
{
    // The warning, information and question helpers fix the caption and the exact flags. A
    // question answers IDOK or IDCANCEL depending on ok.
    return ExpectBox("Figyelmeztetés", text, WMessageBoxFlags::Ok | WMessageBoxFlags::IconStop, IDOK);
}

DialogScript& DialogScript::ExpectInformation(const WString& text)
{
    return ExpectBox("Információ", text, WMessageBoxFlags::Ok | WMessageBoxFlags::IconInformation, IDOK);
}

DialogScript& DialogScript::ExpectQuestion(const WString& text, bool ok)
{
    return ExpectBox("Kérdés", text, WMessageBoxFlags::OkCancel | WMessageBoxFlags::IconQuestion,
                     ok ? IDOK : IDCANCEL);
}

DialogScript& DialogScript::ExpectFileDialog(const WString& title, const WString& path)
{
    Expected e{WShownKind::FileDialog, title};
    e.anyText = true;
    // An empty path sets accepted to false, which means cancel.
    e.answer.accepted = !path.IsEmpty();
    e.answer.path = path;
    return Expect(std::move(e));
}

DialogScript& DialogScript::ExpectPrintDialog(const WString& pdfPath, int copies, bool collate, bool reverse)
{
    // The caption is left empty because Answer ignores captions for print dialogs and popup menus,
    // and anyText skips the text.
    Expected e{WShownKind::PrintDialog, ""};
    e.anyText = true;
    e.answer.accepted = !pdfPath.IsEmpty();
    e.answer.path = pdfPath;
    e.answer.copies = copies;
    e.answer.collate = collate;
    e.answer.reverse = reverse;
    return Expect(std::move(e));
}

DialogScript& DialogScript::ExpectPopupMenu(int command)
{
    Expected e{WShownKind::PopupMenu, ""};
    e.anyText = true;
    e.answer.command = command;
    return Expect(std::move(e));
}

DialogScript& DialogScript::ExpectModalForm(const WString& caption, bool runModal, int endCode,
                                            std::function<void(const WShownDialog&)> onShown)
{
    Expected e{WShownKind::ModalForm, caption};
    e.anyText = true;
    e.answer.runModal = runModal;
    e.answer.endCode = endCode;
    e.onShown = std::move(onShown);
    return Expect(std::move(e));
}

WDialogAnswer DialogScript::Answer(const WShownDialog& shown)
{
    // Recorded before any check, so Shown also lists unexpected and mismatched dialogs.
    shown_.push_back(shown);
    // What the user reads must be what the program wrote, whatever the script expects.
    if (shown.kind == WShownKind::MessageBox && shown.shownText != shown.text)
        ADD_FAILURE() << "message box \"" << shown.caption.Std() << "\" shows \"" << shown.shownText.Std()
                      << "\"\n     for its text \"" << shown.text.Std() << "\"";
    const bool anyCaption = shown.kind == WShownKind::PrintDialog || shown.kind == WShownKind::PopupMenu;
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected " << KindName(shown.kind) << " \"" << shown.caption.Std()
                      << "\": \"" << shown.text.Std() << "\"";
        return Fallback();
    }
    // A mismatched entry is used up all the same, so the next dialog is compared with the entry
    // after it.
    Expected e = std::move(expected_.front());
    expected_.pop_front();
    // For example, an ExpectQuestion entry fails against a box with the same caption and text but
    // flags Ok | IconStop, because its checkFlags is true.
    const bool matches = e.kind == shown.kind && (anyCaption || e.caption == shown.caption) &&
                         (e.anyText || e.text == shown.text) && (!e.checkFlags || e.flags == shown.flags);
    if (!matches) {
        ADD_FAILURE() << "expected " << KindName(e.kind) << " \"" << e.caption.Std() << "\": \""
                      << e.text.Std() << "\" (flags " << e.flags << ")\n     but got "
                      << KindName(shown.kind) << " \"" << shown.caption.Std() << "\": \""
                      << shown.text.Std() << "\" (flags " << shown.flags << ")";
        // What the test would look at is not there: the failure above says why.
        return Fallback();
    }
    // Checked only after a match, so this failure concerns a modal form the script did expect.
    if (shown.kind == WShownKind::ModalForm && !shown.form) {
        ADD_FAILURE() << "modal form \"" << shown.caption.Std() << "\" came without its window";
        return Fallback();
    }
    // The hook receives the shown dialog, including a modal form's window, before the program gets
    // the answer.
    if (e.onShown) e.onShown(shown);
    return e.answer;
}
