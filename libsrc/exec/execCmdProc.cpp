#include "execCmdProc.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <exception>
#include <string>

#include "exec.h"

namespace {
// The static tick, the callback the processor registers with the executive.
DtDorAzad::TickCallback const theTick = static_cast<void (*)(void*)>(&DtDorazadCmdProc::tick);
}  // namespace

DtDorazadCmdProc::~DtDorazadCmdProc() {
  if (myExec) myExec->removeTickCallback(theTick, this);
}

void DtDorazadCmdProc::setExec(std::shared_ptr<DtDorAzad> exec) {
  myExec = std::move(exec);
  if (myExec) myExec->addTickCallback(theTick, this, 0.5);
}

void DtDorazadCmdProc::postCommand(std::unique_ptr<DtDorAzadCmd> command) {
  if (command) myQueue.push_back(std::move(command));
}

void DtDorazadCmdProc::tick(void* data) { static_cast<DtDorazadCmdProc*>(data)->tick(); }

void DtDorazadCmdProc::tick() {
  if (!myExec) return;
  while (executeCommand()) myExec->tick(true);
}

bool DtDorazadCmdProc::executeCommand() {
  if (myQueue.empty()) return false;
  // The command leaves the queue before it runs: one that throws is reported and dropped. Mends a fault: left to
  // reach the run loop, one failed assistant command ended the dorazad with every federation, and stayed queued.
  // The report names no internal class (users read the dorazad's log).
  std::unique_ptr<DtDorAzadCmd> command = std::move(myQueue.front());
  myQueue.pop_front();
  try {
    (*command)(*myExec);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "dorazad: a command failed: " << e.initialException()->what().string() << "\n";
  } catch (rti1516e::Exception const& e) {
    std::wstring text = e.what();
    QORRti::DtWarn << "dorazad: a command failed: " << std::string(text.begin(), text.end()) << "\n";
  } catch (std::exception const& e) {
    QORRti::DtWarn << "dorazad: a command failed: " << e.what() << "\n";
  }
  return true;
}
