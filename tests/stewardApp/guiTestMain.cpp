// One QApplication for the whole test program, on Qt's offscreen platform unless the caller chose another one (for
// example xcb under xvfb-run).

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// Qt's offscreen platform plugin never frees its screen object (a fault of the plugin, not of our code); the leak
// checker of the sanitizer build is told so.
extern "C" char const* __lsan_default_suppressions() { return "leak:libqoffscreen.so\n"; }

namespace {

class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    myApp = std::make_unique<QApplication>(myArgc, myArgv);
  }
  void TearDown() override { myApp.reset(); }

 private:
  int myArgc = 1;
  char myName[16] = "assistgui_tests";
  char* myArgv[2] = {myName, nullptr};
  std::unique_ptr<QApplication> myApp;
};

::testing::Environment* const theGuiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
