// A bare Qt program that shows one dialog and ends right after its first
// paint: the yardstick of the start-up benchmark.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/EndAfterFirstPaint.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("About");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("KDV-520"));
    layout->addWidget(new QPushButton("OK"));
    EndAfterFirstPaint painted;
    dialog.installEventFilter(&painted);
    dialog.show();
    return application.exec();
}
