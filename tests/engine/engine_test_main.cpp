// The engine runs only while the drawing kit is started, as in the program.
#include "kit/kit.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    OdSmartPtr<ExSystemServices> systemServices = new ExSystemServices();
    odInitialize(systemServices.get());
    const int result = RUN_ALL_TESTS();
    odUninitialize();
    return result;
}
