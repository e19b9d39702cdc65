#pragma once

#include <QOR/qzutil/qzString.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/VariableLengthData.h>

#include <memory>
#include <string>

// The engine's hold on the federation's time factory: keeps the implementation name and the four special
// values it needs again and again, and forwards making and decoding.
class DtLogicalTimeFactory {
 public:
  // Takes ownership of the factory; a null factory is fatal.
  DtLogicalTimeFactory(std::unique_ptr<rti1516e::LogicalTimeFactory> factory, std::string const& name);
  virtual ~DtLogicalTimeFactory();

  DtLogicalTimeFactory(DtLogicalTimeFactory const&) = delete;
  DtLogicalTimeFactory& operator=(DtLogicalTimeFactory const&) = delete;

  virtual std::string const& implementationName() const;
  virtual std::unique_ptr<rti1516e::LogicalTime> makeInitial();
  virtual std::unique_ptr<rti1516e::LogicalTime> decode(rti1516e::VariableLengthData const& encoded);
  virtual std::unique_ptr<rti1516e::LogicalTime> decode(void* buffer, size_t size);
  virtual std::unique_ptr<rti1516e::LogicalTimeInterval> makeZero();
  virtual std::unique_ptr<rti1516e::LogicalTimeInterval> makeEpsilon();
  virtual std::unique_ptr<rti1516e::LogicalTimeInterval> decodeInterval(rti1516e::VariableLengthData const& encoded);
  virtual std::unique_ptr<rti1516e::LogicalTimeInterval> decodeInterval(void* buffer, size_t size);

  rti1516e::LogicalTime const& initial() const { return *myInitial; }
  rti1516e::LogicalTime const& final() const { return *myFinal; }
  rti1516e::LogicalTimeInterval const& zero() const { return *myZero; }
  rti1516e::LogicalTimeInterval const& epsilon() const { return *myEpsilon; }

 private:
  std::string myName;
  std::unique_ptr<rti1516e::LogicalTimeFactory> myImplementation;
  std::unique_ptr<rti1516e::LogicalTime> myInitial;
  std::unique_ptr<rti1516e::LogicalTime> myFinal;
  std::unique_ptr<rti1516e::LogicalTimeInterval> myZero;
  std::unique_ptr<rti1516e::LogicalTimeInterval> myEpsilon;
};

// The printable narrow form of a time ("+(X)" for the final time) or an interval, for diagnostics;
// "unprintable" when the text is too long.
void setPrintableString(rti1516e::LogicalTime const& time, QORRti::DtString& text);
void setPrintableString(rti1516e::LogicalTimeInterval const& interval, QORRti::DtString& text);
