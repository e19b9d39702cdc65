// The standard MIM where an installed tree has it: with the data, not beside the programs. The dorazad program, the
// hubrelay it starts and federates written to the standard API run in a private network and mount namespace whose
// bin/ lacks the MIM file; a federation that names the standard MIM is created, with module files handed out, and
// joined.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "standardExceptionText.h"
#include "tempDir.h"

namespace {

using namespace daztest;

char const* const theMimFile = "HLAstandardMIM.xml";

// Takes the MIM file out of the build tree's bin/ for this process and its children only: in a mount namespace of
// their own, the real bin/ is mounted at the place given and bin/ becomes a directory of links to everything in it
// but the MIM. Empty when done, else why not.
std::string hideTheMimFile(std::string const& realBin) {
  std::string const bin = QOR_BIN_DIR;
  if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + std::strerror(errno);
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("mounts not made private: ") + std::strerror(errno);
  if (::mount(bin.c_str(), realBin.c_str(), nullptr, MS_BIND, nullptr) != 0)
    return std::string("bin/ not mounted aside: ") + std::strerror(errno);
  if (::mount("tmpfs", bin.c_str(), "tmpfs", 0, "mode=0755") != 0)
    return std::string("bin/ not covered: ") + std::strerror(errno);
  std::error_code error;
  for (auto const& entry : std::filesystem::directory_iterator(realBin, error)) {
    std::string const name = entry.path().filename().string();
    if (name == theMimFile) continue;
    if (::symlink(entry.path().c_str(), (bin + "/" + name).c_str()) != 0)
      return "no link to " + name + ": " + std::strerror(errno);
  }
  if (error) return "bin/ not listed: " + error.message();
  return std::string();
}

}  // namespace

// Neither the dorazad nor the creator has a MIM file to hand out: each reads the copy its library carries, and the
// dorazad, asking nobody for the MIM, creates the federation at once.
TEST(StandardMimFederation, IsCreatedAndJoinedWithoutAMimFileBesideThePrograms) {
  // Made here, outside the namespace child: the real bin/ is mounted on it only within the child's namespace, so
  // its removal here never reaches the programs.
  QorTest::TempDir aside("dorazad-real-bin");
  QOR_RUN_IN_PRIVATE_NETNS({
    std::string const why = hideTheMimFile(aside.path());
    ASSERT_EQ("", why);
    ASSERT_NE(0, ::access((std::string(QOR_BIN_DIR) + "/" + theMimFile).c_str(), F_OK));
    ASSERT_EQ(0, ::access((std::string(QOR_BIN_DIR) + "/dorazad").c_str(), X_OK));

    QorTest::TempDir dir("dorazad-no-mim-file");
    DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate creator(creatorJoining(L"WithoutMimFile", {theVehicles}), 90);
    long long step = 0;
    ASSERT_TRUE(creator.read(step, 60000)) << "the create did not end\n" << dorazad.stop();
    ASSERT_EQ(1, step);
    ASSERT_TRUE(creator.read(step, 30000)) << "the creator did not join\n" << dorazad.stop();
    ASSERT_EQ(2, step);

    rti1516e::NullFederateAmbassador federate;
    auto rti = connected(federate, true);
    std::wstring const failure =
        QorTest::whatOf([&] { rti->joinFederationExecution(L"joiner", L"Driver", L"WithoutMimFile"); });
    EXPECT_EQ(L"no exception", failure) << "\ndorazad:\n" << dorazad.log();
    if (failure == L"no exception") {
      EXPECT_NO_THROW(rti->getObjectClassHandle(L"HLAmanager.HLAfederate"));
      EXPECT_NO_THROW(rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle"));
      rti->resignFederationExecution(rti1516e::NO_ACTION);
    }
    rti->disconnect();
    creator.say('q');
    EXPECT_EQ(0, creator.finish());
    std::string const log = dorazad.stop();
    EXPECT_EQ(std::string::npos, log.find(theMimFile)) << log;
  });
}
