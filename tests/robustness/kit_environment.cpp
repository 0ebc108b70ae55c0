// Starts the drawing kit and loads the JPEG module once for the whole test
// program, as the main dialog does at start-up, and stops the kit at the end.
#include "engine/jpeg_encoder.h"
#include "kit/kit.h"

#include <gtest/gtest.h>

namespace {

class KitEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        systemServices_ = new ExSystemServices();
        odInitialize(systemServices_.get());
        LoadJpegEncoder();
    }
    void TearDown() override
    {
        odUninitialize();
        systemServices_.release();
    }

private:
    OdSmartPtr<ExSystemServices> systemServices_;
};

const ::testing::Environment* const kKitEnvironment =
    ::testing::AddGlobalTestEnvironment(new KitEnvironment);

}  // namespace
