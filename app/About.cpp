/*
 * Sets the About box's caption, title and version line, and shows the box once, deleting it after
 * it closes.
 */
#include "app/About.h"

#include "app/Version.h"

About::~About() = default;

bool About::SetAboutTexts()
{
    SetCaption("A programról...");
    label_cim->SetText("KDV-520");
    label_verzio->SetText(WString::Format("%s %s", "Verzió", ProgramVersion));
    return false;
}

void ShowAboutBox()
{
    auto* about = new About;
    about->Create("ID_About", nullptr);
    delete about;
}
