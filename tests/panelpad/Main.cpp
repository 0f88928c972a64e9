#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/TestSupport.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // panelpad's settings (the recent files) go to a store of the run's own.
  QTemporaryDir Config;
  qputenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit());
  testsupport::EnsureApplication();
  return RUN_ALL_TESTS();
}
