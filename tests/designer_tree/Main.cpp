/*
 * Runs the program's googletest cases once the toolkit's application is set up.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  testsupport::EnsureApplication();
  return RUN_ALL_TESTS();
}
