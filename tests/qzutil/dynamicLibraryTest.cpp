#include <QOR/qzutil/qzDynamicLibrary.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using QORRti::DtDynamicLibrary;

namespace {

bool startsWith(char const* text, std::string const& prefix) {
  return text != nullptr && std::string(text).rfind(prefix, 0) == 0;
}

}  // namespace

TEST(DtDynamicLibrary, MissingLibraryKeepsTheLoaderError) {
  std::unique_ptr<DtDynamicLibrary> lib(DtDynamicLibrary::create("libqor-does-not-exist.so", false, true, false));
  ASSERT_NE(lib, nullptr);
  EXPECT_FALSE(lib->isValid());
  std::string error = lib->error() != nullptr ? lib->error() : "";
  EXPECT_TRUE(startsWith(lib->error(), "dlopen returned NULL (Error: ")) << error;
  EXPECT_EQ(error.back(), ')');
  EXPECT_NE(error.find("libqor-does-not-exist.so"), std::string::npos) << error;

  EXPECT_EQ(lib->procAddress("anything"), nullptr);
  EXPECT_EQ(std::string(lib->error()), error);  // unchanged while not open
}

TEST(DtDynamicLibrary, SymbolLookupSetsAndClearsTheError) {
  DtDynamicLibrary lib("libm.so.6");
  EXPECT_EQ(lib.error(), nullptr);
  ASSERT_TRUE(lib.open(false, false, false)) << lib.error();
  EXPECT_TRUE(lib.isValid());

  EXPECT_EQ(lib.procAddress("qor_no_such_symbol"), nullptr);
  EXPECT_TRUE(
      startsWith(lib.error(), "Could not find symbol qor_no_such_symbol in library libm.so.6: error returned-> "))
      << lib.error();

  auto cosine = reinterpret_cast<double (*)(double)>(lib.procAddress("cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_EQ(lib.error(), nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
}

TEST(DtDynamicLibrary, ExtensionIsAppendedOnRequest) {
  EXPECT_STREQ(DtDynamicLibrary::standardExtension().c_str(), ".so");
  std::string base = std::string(QOR_LIB_DIR) + "/libcorekit";
  std::unique_ptr<DtDynamicLibrary> lib(DtDynamicLibrary::create(base.c_str(), true, true, true));
  EXPECT_TRUE(lib->isValid()) << lib->error();
  EXPECT_EQ(std::string(lib->libraryName().c_str()), base + ".so");

  DtDynamicLibrary missing("libx");
  EXPECT_FALSE(missing.open(true, true, false));
  EXPECT_STREQ(missing.libraryName().c_str(), "libx.so");
  EXPECT_NE(std::string(missing.error()).find("libx.so"), std::string::npos);
}
