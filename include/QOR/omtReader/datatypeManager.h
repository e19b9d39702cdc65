/*
 * Keeps several name-keyed tables (datatype kinds, representation and attribute mappings,
 * delimiters, bracket flags) beside one OMT tree and the representations, and offers conversions
 * that draw on them. A value goes in as a datatype name or node with a byte pointer and a size,
 * and comes out as text or as a string tree, with the bytes used reported through count. Text goes
 * the other way into a byte vector. Conversions of nested datatypes share the depth counter
 * myDepth, which the Nesting guard raises and lowers. The tree and the tables therefore have to be
 * in place before values are converted.
 */
#pragma once

// Turns encoded attribute and parameter values into text and string trees and text back into bytes, by
// the datatypes of one OMT tree and the representations it owns.

#include <QOR/omtReader/datatypeRep.h>
#include <QOR/omtReader/omtTree.h>
#include <QOR/omtReader/stringTree.h>

#include <map>
#include <set>
#include <vector>

namespace QORRti {

class DtObjectHistory;
class DtlObjPtr;

// No lock is among the members, and the tables and myDepth are plain data, so threads that share
// one manager, the process-wide one included, have to take turns.
class DtDatatypeManager {
 public:
  // Unknown is zero on purpose of lookup: std::map's operator[] on myKinds gives a missing name
  // the value 0, which reads as DtUnknownType. Keep that entry at 0 if the list changes.
  enum DtDatatypeEnum {
    DtUnknownType = 0,
    DtSimpleType = 1,
    DtEnumeratedType = 2,
    DtComplexType = 3,
    DtArrayType = 4,
    DtVariantType = 5,
    DtFixedType = 6,
    DtDefinedType = 7
  };
  using RepList = std::map<DtString, DtDatatypeRep*>;
  using NameMap = std::map<DtString, DtString>;
  using FlagMap = std::map<DtString, bool>;

  DtDatatypeManager();
  // Copying is barred because myReps holds raw pointers to representations the manager owns; two
  // managers with the same pointers would both delete them.
  DtDatatypeManager(DtDatatypeManager const&) = delete;
  DtDatatypeManager& operator=(DtDatatypeManager const&) = delete;
  virtual ~DtDatatypeManager();

  // The process-wide manager, made on first use.
  static DtDatatypeManager* defaultInstance();

  virtual void initOMTData(DtOMTTree* tree);
  virtual DtOMTTree* omtTree() { return myTree; }
  // Changes only the manager's own flag. Each representation carries its own
  // implicitPaddingEnabled, given at construction, so those already in myReps keep the setting
  // they have.
  virtual void setImplicitPadding(bool enabled) { myImplicitPadding = enabled; }
  virtual bool isImplicitPaddingEnabled() const { return myImplicitPadding; }
  virtual void fillDefaultDatatypeRepList();
  // Takes ownership.
  virtual void addDatatypeRep(DtDatatypeRep* rep);
  virtual void addDefinedDatatypeRep(DtDatatypeRep* rep);
  // The pointer stays the manager's property: callers must not delete it or use it after the
  // manager is gone.
  virtual DtDatatypeRep* getSimpleDatatypeRep(DtString const& name);
  // Use together with getNameRepMapListEnd. Entries come in the key order of DtString, and as in
  // any std::map, adding entries leaves iterators valid while erasing one ends the iterators to
  // it.
  virtual RepList::const_iterator getNameRepMapList() const { return myReps.begin(); }
  virtual RepList::const_iterator getNameRepMapListEnd() const { return myReps.end(); }

  // A second call for the same name replaces the earlier delimiter.
  virtual void addDelimiterMap(DtString const& name, DtString const& delimiter) { myDelimiters[name] = delimiter; }
  // Erasing a name that has no entry does nothing, so no check is needed before the call.
  virtual void removeDelimiterMap(DtString const& name) { myDelimiters.erase(name); }
  virtual void setDefaultDelimiter(DtString const& delimiter) { myDefaultDelimiter = delimiter; }
  virtual void setArrayWrapper(DtString const& open, DtString const& close);
  virtual DtString getDelimiterMap(DtString const& name, bool* found);
  virtual NameMap::const_iterator getDelimiterList() const { return myDelimiters.begin(); }
  virtual NameMap::const_iterator getDelimiterListEnd() const { return myDelimiters.end(); }
  // A name stored as false is still an entry, which is different from a name with no entry; use
  // removeArrayBracketMap to get back to the second state.
  virtual void addArrayBracketMap(DtString const& name, bool brackets) { myBrackets[name] = brackets; }
  virtual void removeArrayBracketMap(DtString const& name) { myBrackets.erase(name); }
  // The default is held as text while the per-name flags are bool. Passing false stores "0", which
  // is a non-empty string, so test the content and not whether the string is empty.
  virtual void setDefaultArrayBracket(bool brackets) { myDefaultBracket = brackets ? "1" : "0"; }
  virtual bool getArrayBracketMap(DtString const& name, bool* found);
  virtual FlagMap::const_iterator getArrayBracketList() const { return myBrackets.begin(); }
  virtual FlagMap::const_iterator getArrayBracketListEnd() const { return myBrackets.end(); }

  // The mapping file in the configuration language. A file the language cannot read throws its
  // DtException; the manager's tables are then unchanged.
  virtual void readFile(DtString fileName);
  virtual void writeFile(DtString fileName);

  virtual void addRepMapping(DtString const& name, DtString const& rep);
  virtual void removeRepMapping(DtString const& name);
  virtual void addAttributeMapping(DtString const& name, DtString const& rep);
  virtual void removeAttributeMapping(DtString const& name);
  // A const lookup: unlike operator[], it cannot add an empty entry to myAttributeMap when the
  // name is unknown.
  virtual DtString const& attributeMapping(DtString const& name) const;
  virtual bool modifyRepMapping(DtString const& name, DtString const& rep);
  virtual NameMap::const_iterator getRepMapList() const { return myRepMap.begin(); }
  virtual NameMap::const_iterator getRepMapListEnd() const { return myRepMap.end(); }

  // Values to text. count gets the bytes used, -1 when the value could not be decoded.
  virtual DtString getFedNodeStringRep(DtDatatypeFedNode const* node, void const* data, int size, int& count);
  // Test count for -1 before adding it to a read position; added blindly, the failure mark would
  // move the position back by one byte.
  virtual DtString getStringRep(DtString const& datatype, void const* data, int size, int& count);
  virtual DtString getStringRep(DtOMTDatatypeNode const& node, void const* data, int size, int& count);
  virtual DtStringTree* createStringTreeRep(DtDatatypeFedNode const* node, void const* data, int size, int& count,
                                            unsigned offset, DtObjectHistory* history);
  virtual DtStringTree* createStringTreeRep(DtString const& datatype, void const* data, int size, int& count,
                                            DtOMTNode const* keyNode, unsigned offset, DtStringTree* context,
                                            DtObjectHistory* history);
  virtual DtStringTree* createStringTreeRep(DtOMTDatatypeNode const& node, void const* data, int size, int& count,
                                            unsigned offset, DtStringTree* context, DtObjectHistory* history);
  // Text to values, appended to bytes.
  virtual void getValueFromStringRep(DtString const& datatype, DtString const& text, std::vector<char>& bytes);
  virtual DtString convertStringTreeToString(DtStringTree* tree, DtString const& delimiter);

  virtual DtDatatypeEnum getDatatypeEnum(DtString const& name);
  // The inline setters for delimiters, brackets and padding leave this flag as it is, so a caller
  // that wants such a change recorded calls setIsDirty itself.
  virtual bool isDirty() { return myDirty; }
  virtual void setIsDirty(bool dirty) { myDirty = dirty; }
  virtual void checkOrphanMappings();
  virtual void checkObjOrphans(DtObjectClassFedNode* node);
  virtual void checkIntOrphans(DtInteractionClassFedNode* node);

  // From here to getArrayRep the text comes back through the last parameter and not as a return
  // value, so both count and text have to be read after the call.
  virtual void getDefaultRep(void const* data, int size, int& count, DtString& text);
  virtual void getDatatypeRep(DtString const& datatype, void const* data, int size, int& count, DtString& text);
  virtual void getAttributeRep(DtString const& name, void const* data, int size, int& count, DtString& text);
  virtual void getEnumRep(DtString const& datatype, void const* data, int size, int& count, DtString& text);
  virtual void getVariantRep(DtString const& datatype, void const* data, int size, int& count, DtString& text);
  virtual void getArrayRepBySize(DtString const& datatype, void const* data, int size, int& count, DtString& text);
  virtual void getArrayRepByCount(DtArrayDatatypeNode* node, void const* data, int size, int& count, DtString& text);
  virtual void getArrayRep(DtString const& datatype, void const* data, int size, int& count, DtString& text);
  virtual void getValueFromDatatypeRep(DtString const& datatype, DtString const& text, std::vector<char>& bytes);
  virtual void getValueFromArrayRep(DtString const& datatype, DtString const& text, std::vector<char>& bytes);
  virtual void getValueFromComplexRep(DtString const& datatype, DtString const& text, std::vector<char>& bytes);
  virtual void getValueFromFixedRep(DtString const& datatype, DtString const& text, std::vector<char>& bytes);
  virtual void getValueFromEnumRep(DtString const& datatype, DtString const& text, std::vector<char>& bytes);
  // The tree functions from here to createFixedTreeRep take a node that already exists, whereas
  // createStringTreeRep returns one.
  virtual void createComplexTreeRep(DtString const& datatype, void const* data, int size, int& count,
                                    DtStringTree* node, DtStringTree* context, unsigned offset,
                                    DtObjectHistory* history);
  virtual void createArrayTreeRep(DtString const& datatype, void const* data, int size, int& count, DtStringTree* node,
                                  DtStringTree* context, unsigned offset, DtObjectHistory* history);
  virtual void createDefinedTreeRep(DtString const& datatype, void const* data, int size, int& count,
                                    DtStringTree* node, DtStringTree* context, unsigned offset,
                                    DtObjectHistory* history);
  virtual void createVariantTreeRep(DtString const& datatype, void const* data, int size, int& count,
                                    DtStringTree* node, DtStringTree* context, unsigned offset,
                                    DtObjectHistory* history);
  virtual void createFixedTreeRep(DtString const& datatype, void const* data, int size, int& count, DtStringTree* node,
                                  DtStringTree* context, unsigned offset, DtObjectHistory* history);
  virtual void processMappings(DtlObjPtr& list);
  virtual int getComplexDatatypeCount(DtComplexComponentNode* component, DtComplexDatatypeNode* complex,
                                      void const* data, int size, int position, DtStringTree const* record,
                                      DtStringTree const* context);
  virtual int getArrayDatatypeCount(DtArrayDatatypeNode* node, void const* data, int size, DtStringTree const*,
                                    DtStringTree const*);
  virtual int byteAlignment(DtString const& name);
  virtual int byteAlignmentFromRep(DtString const& name);
  virtual int byteAlignmentFixed(DtString const& name);
  virtual int byteAlignmentArray(DtString const& name);
  virtual int byteAlignmentVariant(DtString const& name);
  virtual int byteAlignmentComplex(DtString const& name);
  virtual unsigned implicitPadding(unsigned offset, DtString const& name);

  // How deep datatypes may nest inside one value; deeper is refused, since a datatype that contains itself
  // would otherwise recurse until the stack overflows.
  static int const theMaxNesting = 64;

 protected:
  // Runs a representation over at most size bytes: the bytes are copied behind a zeroed tail at the same
  // address alignment, so no representation reads past the value; a value that needs more bytes than
  // size is refused (count -1).
  DtString safeStringRep(DtDatatypeRep const* rep, void const* data, int size, int& count);
  // Any int may be a real enumerator, so failure shows only in count. The copy keeps the address
  // alignment because padding depends on the address: a 4-aligned value handed over at an address
  // ending in 6 starts 2 bytes later, but a copy placed at an address ending in 8 would skip
  // nothing and read the wrong bytes.
  int safeEnumVal(DtDatatypeRep const* rep, void const* data, int size, int& count);

 private:
  // Counts one level of datatype nesting for as long as it lives; refuses, with a warning, a level too deep.
  class Nesting {
   public:
    // Make it a named local; an unnamed temporary would end with its statement and release the
    // level before the nested work starts.
    Nesting(DtDatatypeManager& manager, DtString const& datatype);
    // Lowers the count without looking at myTooDeep, so the constructor has to count a refused
    // level as well. Being a destructor, it also runs on early returns and exceptions.
    ~Nesting() { --myManager.myDepth; }
    // The guard does not stop the recursion by itself; the function that made it has to ask here
    // and turn back.
    bool tooDeep() const { return myTooDeep; }

   private:
    DtDatatypeManager& myManager;
    // The answer is kept from construction, so deeper levels that come and go do not alter it.
    bool myTooDeep;
  };

  void noteOrphan(DtString const& datatype);
  std::vector<DtString> cutElements(DtString const& datatype, DtString const& text);
  DtStringTree* newNode(DtString const& key, DtString const& datatype, unsigned offset, DtString const& value);

  DtOMTTree* myTree = nullptr;
  std::map<DtString, DtDatatypeEnum> myKinds;
  NameMap myRepMap;
  NameMap myAttributeMap;
  std::set<DtString> myExplicit;
  // The map does not delete what its pointers refer to. Code that replaces or erases an entry has
  // to delete the old representation, or it leaks.
  RepList myReps;
  DtString myDefaultDelimiter{" "};
  NameMap myDelimiters;
  DtString myWrapperOpen;
  DtString myWrapperClose;
  // Brackets are on until setDefaultArrayBracket(false) stores "0".
  DtString myDefaultBracket{"1"};
  FlagMap myBrackets;
  bool myImplicitPadding = false;
  bool myDirty = false;
  // Counts the Nesting objects alive on this manager, and is back at 0 when no conversion is
  // running.
  int myDepth = 0;
};

}  // namespace QORRti
