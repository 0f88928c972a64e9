#include <QApplication>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  testsupport::EnsureApplication();
  // Letters typed to find a property make one search however slowly the
  // test runs: only another key ends it.
  QApplication::setKeyboardInputInterval(1 << 30);
  return RUN_ALL_TESTS();
}
