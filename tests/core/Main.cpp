// The suite's entry, unless the test support library brings its own.
#include <QCoreApplication>
#include <gtest/gtest.h>

__attribute__((weak)) int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
