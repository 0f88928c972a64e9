#include <QApplication>
#include <gtest/gtest.h>

// The application is Qt's own, made before anything of the toolkit: the
// first board attaches the toolkit to it.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication App(argc, argv);
  return RUN_ALL_TESTS();
}
