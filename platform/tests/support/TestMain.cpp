// The tests' main: brings the toolkit up offscreen, then runs the tests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/WToolkit.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    WToolkitScope toolkit(argc, argv);
    return RUN_ALL_TESTS();
}
