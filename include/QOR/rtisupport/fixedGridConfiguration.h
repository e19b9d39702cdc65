#pragma once

// The fixed-grid DDM configuration file: a routing space cut into equal partitions per dimension,
// optionally split into subspaces along one dimension. The file is read, never evaluated.

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/wix/dtlObj.h>

#include <map>
#include <memory>
#include <vector>

namespace QORRti {
class DtWixEnvironment;
}

class DtFixedGridConfiguration {
 public:
  class DtGridPartition {
   public:
    QORRti::DtString myName;
    std::vector<unsigned int> myPartitions;
  };

  // Bounds that keep a hostile file from asking for unbounded memory: the subspace form makes subspaces times
  // dimensions counts, so both are bounded there; the plain form's counts come one per pair of the file.
  static constexpr int theMaxSubspaces = 65536;
  static constexpr int theMaxDimensions = 64;

  DtFixedGridConfiguration();
  DtFixedGridConfiguration(DtFixedGridConfiguration const& other);
  DtFixedGridConfiguration& operator=(DtFixedGridConfiguration const& other);
  virtual ~DtFixedGridConfiguration();

  // True when the file was found, read and accepted.
  virtual bool processFile(QORRti::DtFilename const& fileName);
  virtual QORRti::DtString const& routingSpaceName() const;
  virtual QORRti::DtString const& subspaceDimensionName() const;
  virtual std::vector<QORRti::DtString> const& dimensions() const;
  virtual int dimensionIndex(QORRti::DtString const& name) const;
  virtual std::vector<DtGridPartition> const& gridPartition() const;
  virtual void print() const;

 protected:
  virtual bool loadFile(QORRti::DtFilename const& fileName);
  virtual void clear();
  virtual QORRti::DtlObjPtr parseRoutingSpaceName(QORRti::DtlObjPtr expression);
  virtual QORRti::DtlObjPtr parseSubspace(QORRti::DtlObjPtr subspace);
  virtual void parseDimensions(QORRti::DtlObjPtr dimensions);
  virtual bool parseSubspacePartitions(QORRti::DtlObjPtr partitions);
  virtual bool parsePartitions(QORRti::DtlObjPtr partitions);

 private:
  void copyModel(DtFixedGridConfiguration const& other);

  QORRti::DtFilename myFileName;
  std::unique_ptr<QORRti::DtWixEnvironment> myEnvironment;
  QORRti::DtlObjPtr myExpression;
  bool myEmpty;
  QORRti::DtString myRoutingSpaceName;
  QORRti::DtString mySubspaceDimensionName;
  int mySubspaceCount;
  int myDefaultPartitionCount;
  std::vector<QORRti::DtString> myDimensions;
  std::map<QORRti::DtString, int> myDimensionIndex;
  std::vector<DtGridPartition> myGridPartitions;
};
