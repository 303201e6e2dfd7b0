// The program, started as usual, ending itself the moment its About box is
// shown: the start-up benchmark times this process.
#include <unistd.h>

#include "app/Application.h"
#include "platform/WTestResponder.h"

namespace {

class EndAtAboutBox : public WTestResponder {
public:
    WDialogAnswer Answer(const WShownDialog& shown) override
    {
        if (shown.kind == WShownKind::ModalForm) _exit(0);
        WDialogAnswer answer;  // e.g. the port warning on a machine without COM1
        answer.button = 1;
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
