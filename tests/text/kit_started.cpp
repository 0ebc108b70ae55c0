// Starts the drawing kit once for the whole test program, as the main dialog
// does at start-up, and stops it at the end.
#include "kit/kit.h"

#include <gtest/gtest.h>

namespace {

class KitStarted : public testing::Environment {
public:
    void SetUp() override
    {
        services_ = new ExSystemServices();
        odInitialize(services_.get());
    }
    void TearDown() override
    {
        odUninitialize();
        services_.release();
    }

private:
    OdSmartPtr<ExSystemServices> services_;
};

const testing::Environment* const kKitStarted = testing::AddGlobalTestEnvironment(new KitStarted);

}  // namespace
