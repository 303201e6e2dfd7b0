#include "app/Application.h"

// Hands the command line to the application object, whose result becomes the exit code.
int main(int argc, char** argv)
{
    return TheApplication.Run(argc, argv);
}
