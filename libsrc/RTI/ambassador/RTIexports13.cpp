// The free functions the HLA 1.3 LRC exports beside its ambassador: the version banner.
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>

void DtPrintAboutInfo();
void DtPrintAboutInfoWithoutHlaVersion();

namespace {

char const* const theRtiVersion = "4.6.1";
char const* const theRtiHlaVersion = "4.6.1 HLA 1.3";

void printAbout(char const* version) {
  QORRti::DtInfo << "QOR RTI " << version << " (" << QORRti::DtCompiler() << ")\n";
}

}  // namespace

void DtPrintAboutInfo() { printAbout(theRtiHlaVersion); }

void DtPrintAboutInfoWithoutHlaVersion() { printAbout(theRtiVersion); }
