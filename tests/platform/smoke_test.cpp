/*
 * Builds a machine from an empty configuration and checks that its clock starts at zero.
 */
#include <gtest/gtest.h>
#include "platform/machine.h"
TEST(Smoke, Builds) { vorn2::Machine m({}); EXPECT_EQ(m.now(), 0u); }
