// One QApplication for the map's tests, on the X server that xvfb-run provides.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <QApplication>
#include <cstring>
#include <memory>

// Mesa, the X client libraries and fontconfig keep process-wide caches they never free; none of it is ours.
extern "C" char const* __lsan_default_suppressions() {
  return "leak:libGLX_mesa.so\nleak:libgallium\nleak:libGL.so\nleak:libGLX.so\nleak:libglapi.so\nleak:libX11.so\n"
         "leak:libxcb\nleak:libfontconfig.so\nleak:libQt5XcbQpa.so\nleak:libdbus-1.so\nleak:swrast_dri.so\n"
         "leak:libLLVM\n";
}

namespace {

// Mesa unloads its driver before the leak check runs, which then cannot name the driver's allocations: the driver
// libraries loaded so far are pinned, so that the suppressions above find them.
int pinDriver(struct dl_phdr_info* info, size_t, void*) {
  char const* name = info->dlpi_name;
  if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "gallium") || std::strstr(name, "LLVM"))) {
    ::dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
  return 0;
}

class GlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { myApp = std::make_unique<QApplication>(myArgc, myArgv); }
  void TearDown() override {
    ::dl_iterate_phdr(pinDriver, nullptr);
    myApp.reset();
  }

 private:
  int myArgc = 1;
  char myName[20] = "assistgui_gl_tests";
  char* myArgv[2] = {myName, nullptr};
  std::unique_ptr<QApplication> myApp;
};

::testing::Environment* const theGlEnvironment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);

}  // namespace
