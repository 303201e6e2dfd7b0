#include "platform/WToolkit.h"

#include <QApplication>

WToolkitScope::WToolkitScope(int& argc, char** argv)
{
    if (!QApplication::instance()) application_ = std::make_unique<QApplication>(argc, argv);
}

WToolkitScope::~WToolkitScope() = default;
