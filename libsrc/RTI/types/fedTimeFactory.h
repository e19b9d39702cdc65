#pragma once

#include <QOR/qzutil/qzString.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/VariableLengthData.h>

#include <memory>
#include <string>

#include "lrcGeneration.h"

#if defined(QOR_LRC_13)
namespace RTI {
class FedTimeFactory;
}
#endif

// The engine's hold on the federation's time factory: keeps the implementation name and the four special
// values it needs again and again, and forwards making and decoding.
class DtLogicalTimeFactory {
 public:
  // Takes ownership of the factory; a null factory is fatal. The 1516-2000 build throws QORRti::DtException when
  // the factory makes no value; what setting or decoding a new value throws passes on, the value destroyed.
  DtLogicalTimeFactory(std::unique_ptr<QORApi::LogicalTimeFactory> factory, std::string const& name);
#if defined(QOR_LRC_13)
  // The HLA 1.3 build's factory: every value from the federate's time library, through the class-level
  // RTI::FedTimeFactory::makeZero and decode; it has no implementation name. The factory object is kept, not owned.
  explicit DtLogicalTimeFactory(RTI::FedTimeFactory* factory);
#endif
  virtual ~DtLogicalTimeFactory();

  DtLogicalTimeFactory(DtLogicalTimeFactory const&) = delete;
  DtLogicalTimeFactory& operator=(DtLogicalTimeFactory const&) = delete;

  virtual std::string const& implementationName() const;
  virtual std::unique_ptr<QORApi::LogicalTime> makeInitial();
  virtual std::unique_ptr<QORApi::LogicalTime> decode(QORApi::VariableLengthData const& encoded);
  virtual std::unique_ptr<QORApi::LogicalTime> decode(void* buffer, size_t size);
  virtual std::unique_ptr<QORApi::LogicalTimeInterval> makeZero();
  virtual std::unique_ptr<QORApi::LogicalTimeInterval> makeEpsilon();
  virtual std::unique_ptr<QORApi::LogicalTimeInterval> decodeInterval(QORApi::VariableLengthData const& encoded);
  virtual std::unique_ptr<QORApi::LogicalTimeInterval> decodeInterval(void* buffer, size_t size);

  QORApi::LogicalTime const& initial() const { return *myInitial; }
  QORApi::LogicalTime const& final() const { return *myFinal; }
  QORApi::LogicalTimeInterval const& zero() const { return *myZero; }
  QORApi::LogicalTimeInterval const& epsilon() const { return *myEpsilon; }

 private:
#if defined(QOR_LRC_1516)
  // A new value from the factory after the given step; refuses a missing value.
  template <typename Value, typename Step>
  static std::unique_ptr<Value> made(std::unique_ptr<Value> value, Step step);
#endif
#if defined(QOR_LRC_13)
  RTI::FedTimeFactory* myFedTimeFactory = nullptr;
#endif
  std::string myName;
  std::unique_ptr<QORApi::LogicalTimeFactory> myImplementation;
  std::unique_ptr<QORApi::LogicalTime> myInitial;
  std::unique_ptr<QORApi::LogicalTime> myFinal;
  std::unique_ptr<QORApi::LogicalTimeInterval> myZero;
  std::unique_ptr<QORApi::LogicalTimeInterval> myEpsilon;
};

#if defined(QOR_LRC_1516) || defined(QOR_LRC_13)
// The 1516-2000 and HLA 1.3 time libraries make the same kind of factory for every name, so a federation whose
// time implementation has fixed bytes on the wire (the 1516-2010 HLAfloat64Time and HLAinteger64Time, by each name
// that makes them) is checked against the factory's own bytes: empty when the factory serves that time or the
// name fixes no bytes; otherwise the reason it cannot, naming both implementations. Without checkFloatNames only
// an integer federation is checked: an HLA 1.3 federation names no time, and its members' own time library may
// serve it whatever its bytes.
std::string DtTimeServingRefusal(DtLogicalTimeFactory& factory, std::string const& implementationName,
                                 bool checkFloatNames = true);
#endif

// The printable narrow form of a time ("+(X)" for the final time) or an interval, for diagnostics;
// "unprintable" when the text is too long.
void setPrintableString(QORApi::LogicalTime const& time, QORRti::DtString& text);
void setPrintableString(QORApi::LogicalTimeInterval const& interval, QORRti::DtString& text);
