#pragma once
#include <string>

namespace QORRti {

// Where the form being evaluated stands, as "FILE line N", while this thread loads a file; empty otherwise.
std::string DtlCurrentLoadPlace();

// Where the last file load of any thread set the variable name (by setq or setqb), as "FILE line N"; empty when
// the last setting came from no file, or none was made. Lets checks made after a load name the line to fix.
std::string DtlSettingPlace(const char* name);

// Notes the current load place (or its absence) as where name was last set.
void DtlRecordSetting(const char* name);

// Sets the current place for one form of a file load; the previous place comes back when it ends, so a file
// loaded from another keeps each its own.
class DtlLoadPlaceScope {
 public:
  DtlLoadPlaceScope(const std::string& file, int line);
  ~DtlLoadPlaceScope();
  DtlLoadPlaceScope(const DtlLoadPlaceScope&) = delete;
  DtlLoadPlaceScope& operator=(const DtlLoadPlaceScope&) = delete;

 private:
  const std::string* mySavedFile;
  int mySavedLine;
};

}  // namespace QORRti
