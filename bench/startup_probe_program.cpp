// The program, started as usual, ending itself once its About box has been
// painted for the first time: the start-up benchmark times this process.
#include "app/Application.h"
#include "platform/WFirstPaintEnd.h"
#include "platform/WForm.h"
#include "platform/WTestResponder.h"

namespace {

class EndAtAboutBox : public WTestResponder {
public:
    WDialogAnswer Answer(const WShownDialog& shown) override
    {
        WDialogAnswer answer;
        if (shown.kind == WShownKind::ModalForm && shown.form && shown.form->WindowExists()) {
            EndProcessAfterFirstPaint(shown.form);
            answer.runModal = true;  // the box shows and paints as for the user
            return answer;
        }
        answer.button = 1;  // e.g. the port warning on a machine without COM1
        return answer;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    EndAtAboutBox responder;
    WTestResponder::Install(&responder);
    return TheApplication.Run(argc, argv);
}
