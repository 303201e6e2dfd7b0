// A bare Qt program that shows one dialog and ends the moment it is shown: the
// yardstick of the start-up benchmark.
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("About");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("KDV-520"));
    layout->addWidget(new QPushButton("OK"));
    dialog.show();
    _exit(0);
}
