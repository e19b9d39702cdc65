#pragma once

// A program of build/test/bin run as the partner of a test, with a pipe to its standard input for the words the
// test says and one from its descriptor 3 for the words it says.
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "programRun.h"

namespace QorTest {

struct PartnerProgram {
  PartnerProgram(std::string const& program, std::vector<std::string> const& args) {
    if (::pipe(words) != 0 || ::pipe(replies) != 0) return;
    int const in = words[0], unused = words[1], out = replies[1], mine = replies[0];
    run = std::make_unique<ProgramRun>(program, args, ProgramRun::Environment{}, [in, unused, out, mine] {
      ::dup2(in, STDIN_FILENO);
      ::dup2(out, 3);
      ::close(unused);
      ::close(mine);
    });
    ::close(words[0]);
    ::close(replies[1]);
    ::fcntl(replies[0], F_SETFL, O_NONBLOCK);
  }
  ~PartnerProgram() {
    ::close(words[1]);
    ::close(replies[0]);
  }
  PartnerProgram(PartnerProgram const&) = delete;
  PartnerProgram& operator=(PartnerProgram const&) = delete;
  void say(char word) const { (void)!::write(words[1], &word, 1); }
  // Whether the program has said the word by now, reading what it said meanwhile.
  bool hasSaid(char word) {
    char c = 0;
    while (::read(replies[0], &c, 1) == 1) heard += c;
    return heard.find(word) != std::string::npos;
  }
  int words[2] = {-1, -1}, replies[2] = {-1, -1};
  std::string heard;
  std::unique_ptr<ProgramRun> run;
};

}  // namespace QorTest
