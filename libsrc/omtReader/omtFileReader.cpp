/*
 * Reads an object model written as nested parenthesised lists and builds a DtOMTTree from it.
 * readFile finds the ObjectModel form, and processObjectModel sends each item of it to a handler
 * by keyword. The handlers describe their keywords in a table that walkItems applies, and nested
 * definitions run the same way one level down. Classes are first collected flat with numeric
 * identifiers and are linked into trees after all items are read. Format errors go through fail(),
 * which throws, so partly built nodes are held in unique_ptr until they are handed over.
 */
#include <QOR/omtReader/omtFileReader.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlRead.h>
#include <QOR/wix/wixEnvironment.h>
#include <QOR/wix/wixEscape.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace QORRti {

namespace {

// unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// Accepts symbols as well as strings, so a name may be written with or without quotes. The null
// test has to come before tag().
bool isText(DtlObjPtr const& x) { return !DtcNull(x) && (x->tag() == DtlStringTag || x->tag() == DtlSymbolTag); }
bool isString(DtlObjPtr const& x) { return !DtcNull(x) && x->tag() == DtlStringTag; }
bool isInteger(DtlObjPtr const& x) { return !DtcNull(x) && x->tag() == DtlFixnumTag; }

// The keyword of an item: its first element when that is a symbol or a string.
std::string keyword(DtlObjPtr const& item) {
  DtlObjPtr head = DtcCar(item);
  // A head of another kind gives an empty keyword, which matches no handler, so the item is passed
  // over.
  return isText(head) ? std::string(head->string()) : std::string();
}

// One definition's items: each item's keyword is looked up; an element that is not a list ends the walk.
// A listed keyword without a value, or with a value of the wrong kind, is reported by bad().
struct ItemTable {
  // Text takes a string or symbol and Integer a fixnum. StringOnly also lets lists and integers
  // through, leaving the choice to the handler. Nested hands over the rest of the item unchecked.
  enum Kind { Text, StringOnly, Integer, Nested };
  struct Entry {
    char const* keyword;
    Kind kind;
    char const* error;  // null: the nested handler reports
    std::function<void(DtlObjPtr const&)> apply;
  };
};

}  // namespace

// Never returns: it keeps the message in myLastError and throws. Code after a failed check relies
// on this and uses the value without testing it again.
void DtOMTFileReader::fail(DtString const& text) {
  myLastError = text;
  throw DtOMTReadException(text.c_str());
}

// Returns a tree the caller owns, or throws DtOMTReadException. The connection may be null, in
// which case the handle step after linking is skipped.
DtOMTTree* DtOMTFileReader::readFile(DtString const& fileName, DtExerciseConn* connection) {
  myConnection = connection;
  DtWixEnvironment environment;
  std::unique_ptr<FILE, FileCloser> file(std::fopen(fileName.c_str(), "r"));
  if (!file) fail("Failed to Open OMT File");
  // Declared after file, so it is destroyed before the file it reads from is closed. The nothrow
  // form returns null when memory runs out, which is what the next test looks for.
  std::unique_ptr<DtlFileInputStream> stream(new (std::nothrow) DtlFileInputStream(file.get()));
  if (!stream) fail("Failed to Open OMT Input Stream");
  // The end of input is recognised by comparing each form read with this interned symbol, so it
  // must come from the same environment that DtcRead uses.
  DtlObjPtr eof = DtcIntern("eof", environment.env());
  DtlObjPtr model;
  {
    // Lives just for this block, so it covers the reading of the forms and is gone before they are
    // processed.
    DtWixBackslashEscape escape;
    DtlObjPtr form = DtcRead(stream.get(), environment.env());
    // Tested apart from the loop so that a file with no forms at all gets its own message.
    if (DtcEq(form, eof)) fail("OMT Input file is empty");
    // Skips forms until a list headed by the symbol ObjectModel. keyword() accepts strings too,
    // hence the extra tag test: a list headed by the quoted string "ObjectModel" is passed over.
    while (!(DtcListp(form) && keyword(form) == "ObjectModel" && DtcCar(form)->tag() == DtlSymbolTag)) {
      form = DtcRead(stream.get(), environment.env());
      if (DtcEq(form, eof)) fail("Could not find ObjectModel tag");
    }
    model = DtcCdr(form);
  }
  return processObjectModel(model);
}

// Expects the list without its ObjectModel keyword. The tree is freed if a handler throws, and is
// released to the caller at the end.
DtOMTTree* DtOMTFileReader::processObjectModel(DtlObjPtr& items) {
  if (!DtcListp(items)) fail("Could not find ObjectModel tree");
  std::unique_ptr<DtOMTTree> tree(new DtOMTTree);
  tree->setHlaVersion(DtHlaVersion13);
  DtOMTTreePOC poc;
  bool anyPoc = false;
  for (DtlObjPtr rest = items; DtcListp(rest); rest = DtcCdr(rest)) {
    DtlObjPtr item = DtcCar(rest);
    // An element that is not a list ends the reading here; items after it are ignored without an
    // error. An item with an unknown keyword is merely skipped.
    if (!DtcListp(item)) break;
    std::string key = keyword(item);
    // Contact details arrive as separate items, so they are gathered in one record that is added
    // to the tree after the loop.
    DtString* pocField = key == "POCHonorificName" ? &poc.honorificName
                         : key == "POCFirstName"   ? &poc.firstName
                         : key == "POCLastName"    ? &poc.lastName
                         : key == "POCOrgName"     ? &poc.orgName
                         : key == "POCPhone"       ? &poc.phone
                         : key == "POCEmail"       ? &poc.email
                                                   : nullptr;
    if (pocField) {
      DtlObjPtr value = DtcCadr(item);
      // Set before the value is checked, so a contact item with an unusable value still leads to a
      // contact record, with that field left as it was.
      anyPoc = true;
      if (isString(value)) *pocField = value->string();
    } else if (key == "ComplexDataType") {
      processComplexDataType(item, tree.get());
    } else if (key == "EnumeratedDataType") {
      processEnumeratedDataType(item, tree.get());
    } else if (key == "Class") {
      processObjectClass(item, tree.get());
    } else if (key == "Interaction") {
      processInteractionClass(item, tree.get());
    } else if (key == "Note") {
      processNote(item, tree.get());
    } else if (key == "Name") {
      processName(item, tree.get());
    } else if (key == "VersionNumber") {
      processVersionNo(item, tree.get());
    } else if (key == "Type") {
      processType(item, tree.get());
    } else if (key == "Purpose") {
      processPurpose(item, tree.get());
    } else if (key == "ApplicationDomain") {
      processApplicationDomain(item, tree.get());
    } else if (key == "SponsorOrgName") {
      processSponsorOrgName(item, tree.get());
    } else if (key == "ModificationDate") {
      processModificationDate(item, tree.get());
    } else if (key == "MOMVersion") {
      processMOMVersion(item, tree.get());
    }
  }
  if (anyPoc) tree->addPOC(poc);
  // Linking waits until all items are read, because a class may name a superclass that comes later
  // in the file.
  buildObjectClassTree(tree.get());
  buildInteractionClassTree(tree.get());
  return tree.release();
}

// A missing value, or one that is not a quoted string, leaves the tree's setting alone; unlike the
// items read through walkItems, it is no error.
#define QOR_IDENTIFICATION(handler, setter)                         \
  void DtOMTFileReader::handler(DtlObjPtr& item, DtOMTTree* tree) { \
    DtlObjPtr value = DtcCadr(item);                                \
    if (isString(value)) tree->setter(value->string());             \
  }
QOR_IDENTIFICATION(processName, setName)
QOR_IDENTIFICATION(processVersionNo, setVersionNo)
QOR_IDENTIFICATION(processType, setType)
QOR_IDENTIFICATION(processPurpose, setPurpose)
QOR_IDENTIFICATION(processApplicationDomain, setApplicationDomain)
QOR_IDENTIFICATION(processSponsorOrgName, setSponsorOrgName)
QOR_IDENTIFICATION(processModificationDate, setModificationDate)
QOR_IDENTIFICATION(processMOMVersion, setMOMVersion)
#undef QOR_IDENTIFICATION

namespace {

// Walks the items of one definition. name() gives the node's name as read so far for the item errors.
// A listed keyword without a value, or with a value of the wrong kind, calls bad(error + name).
void walkItems(DtlObjPtr const& items, std::vector<ItemTable::Entry> const& table,
               std::function<DtString()> const& name, std::function<void(DtString const&)> const& bad) {
  for (DtlObjPtr rest = items; DtcListp(rest); rest = DtcCdr(rest)) {
    DtlObjPtr item = DtcCar(rest);
    if (!DtcListp(item)) break;
    std::string key = keyword(item);
    for (ItemTable::Entry const& entry : table) {
      // Keywords not in the table fall through all entries and are ignored, so extra items do no
      // harm.
      if (key != entry.keyword) continue;
      if (entry.kind == ItemTable::Nested) {
        // Passes what follows the keyword: from (Attribute (Name X) (DataType Y)) the handler gets
        // ((Name X) (DataType Y)) and walks it with its own table.
        entry.apply(DtcCdr(item));
        break;
      }
      DtlObjPtr tail = DtcCdr(item);
      // An item that is a bare keyword, such as (Name), has nothing after it and counts as badly
      // formed.
      bool ok = DtcListp(tail);
      DtlObjPtr value = ok ? DtcCar(tail) : DtlObjPtr();
      if (ok && entry.kind == ItemTable::Integer) ok = isInteger(value);
      if (ok && entry.kind == ItemTable::Text) ok = isText(value);
      if (ok && entry.kind == ItemTable::StringOnly) ok = isText(value) || DtcListp(value) || isInteger(value);
      // bad() must throw, since apply() below would otherwise use a value of the wrong kind. The
      // name is the one read so far, so an error in an item placed before Name shows none.
      if (!ok) bad(DtString(entry.error) + name());
      entry.apply(value);
      // One entry handles the item. When a keyword is repeated, apply() runs again, so for plain
      // setters the last value stays.
      break;
    }
  }
}

}  // namespace

// Takes the items after the keyword and returns a node the caller owns. Until the release, the
// unique_ptr frees the node if an item is badly formed.
DtComplexComponentNode* DtOMTFileReader::processComplexComponent(DtlObjPtr& items) {
  if (!DtcListp(items)) fail("Badly formatted Complex Component");
  std::unique_ptr<DtComplexComponentNode> node(new DtComplexComponentNode);
  // Calls string() without a test; walkItems has already made sure that a Text value is a string
  // or symbol.
  auto text = [](DtlObjPtr const& v) { return DtString(v->string()); };
  walkItems(
      items,
      {{"FieldName", ItemTable::Text, "Badly formatted Field Name in Complex Component ",
        [&](DtlObjPtr const& v) { node->setName(text(v)); }},
       {"DataType", ItemTable::Text, "Badly formatted Datatype in Complex Component ",
        [&](DtlObjPtr const& v) { node->setDatatype(text(v)); }},
       {"Cardinality", ItemTable::Text, "Badly formatted Cardinality in Complex Component ",
        [&](DtlObjPtr const& v) { node->setCardinality(text(v)); }},
       {"Accuracy", ItemTable::Text, "Badly formatted Accuracy in Complex Component ",
        [&](DtlObjPtr const& v) { node->setAccuracy(text(v)); }},
       {"AccuracyCondition", ItemTable::Text, "Badly formatted Accuracy Condition in Complex Component ",
        [&](DtlObjPtr const& v) { node->setAccuracyCondition(text(v)); }}},
      [&] { return node->getName(); }, [&](DtString const& e) { fail(e); });
  return node.release();
}

// Its errors carry no name of their own; the caller adds the datatype's name when it passes them
// on.
DtEnumerationNode* DtOMTFileReader::processEnumeration(DtlObjPtr& items) {
  if (!DtcListp(items)) fail("Badly formatted Enumeration");
  std::unique_ptr<DtEnumerationNode> node(new DtEnumerationNode);
  walkItems(
      items,
      {{"Enumerator", ItemTable::StringOnly, "Badly formatted Enumerator in Enumeration",
        [&](DtlObjPtr const& v) {
          // Symbols, lists and integers get past the StringOnly check, but just a quoted string
          // sets the name; otherwise it keeps its initial value.
          if (isString(v)) node->setEnum(v->string());
        }},
       {"Representation", ItemTable::Integer, "Badly formatted Representation in Enumeration",
        [&](DtlObjPtr const& v) { node->setNumber(v->fixnum()); }}},
      [] { return DtString(); }, [&](DtString const& e) { fail(e); });
  return node.release();
}

// Follows the same pattern as the complex component, with the update and transfer keywords added.
// The lambdas refer to locals here, which works because walkItems runs them before it returns.
DtAttributeFedNode* DtOMTFileReader::processAttribute(DtlObjPtr& items) {
  if (!DtcListp(items)) fail("Badly formatted Attribute");
  std::unique_ptr<DtAttributeFedNode> node(new DtAttributeFedNode);
  auto text = [](DtlObjPtr const& v) { return DtString(v->string()); };
  DtAttributeFedNode* n = node.get();
  walkItems(
      items,
      {{"Name", ItemTable::Text, "Badly formatted Name in Attribute ",
        [&](DtlObjPtr const& v) { n->setName(text(v)); }},
       {"DataType", ItemTable::Text, "Badly formatted Datatype in Attribute ",
        [&](DtlObjPtr const& v) { n->setDatatype(text(v)); }},
       {"Cardinality", ItemTable::Text, "Badly formatted Cardinality in Attribute ",
        [&](DtlObjPtr const& v) { n->setCardinality(text(v)); }},
       {"Accuracy", ItemTable::Text, "Badly formatted Accuracy in Attribute ",
        [&](DtlObjPtr const& v) { n->setAccuracy(text(v)); }},
       {"AccuracyCondition", ItemTable::Text, "Badly formatted Accuracy Condition in Attribute ",
        [&](DtlObjPtr const& v) { n->setAccuracyCondition(text(v)); }},
       {"UpdateType", ItemTable::Text, "Badly formatted Update Type in Attribute ",
        [&](DtlObjPtr const& v) { n->setUpdateType(text(v)); }},
       {"UpdateCondition", ItemTable::Text, "Badly formatted Update Condition in Attribute ",
        [&](DtlObjPtr const& v) { n->setUpdateCondition(text(v)); }},
       {"TransferAccept", ItemTable::Text, "Badly formatted TransferAccept in Attribute ",
        [&](DtlObjPtr const& v) { n->setTransferAccept(text(v)); }},
       {"Description", ItemTable::Text, "Badly formatted Description in Attribute ",
        [&](DtlObjPtr const& v) { n->setDescription(text(v)); }}},
      [&] { return n->getName(); }, [&](DtString const& e) { fail(e); });
  return node.release();
}

// Update and transfer keywords are not in this table, so they are ignored when they appear in a
// parameter.
DtParameterFedNode* DtOMTFileReader::processParameter(DtlObjPtr& items) {
  if (!DtcListp(items)) fail("Badly formatted Parameter");
  std::unique_ptr<DtParameterFedNode> node(new DtParameterFedNode);
  auto text = [](DtlObjPtr const& v) { return DtString(v->string()); };
  DtParameterFedNode* n = node.get();
  walkItems(
      items,
      {{"Name", ItemTable::Text, "Badly formatted Name in Parameter ",
        [&](DtlObjPtr const& v) { n->setName(text(v)); }},
       {"DataType", ItemTable::Text, "Badly formatted DataType in Parameter ",
        [&](DtlObjPtr const& v) { n->setDatatype(text(v)); }},
       {"Cardinality", ItemTable::Text, "Badly formatted Cardinality in Parameter ",
        [&](DtlObjPtr const& v) { n->setCardinality(text(v)); }},
       {"Accuracy", ItemTable::Text, "Badly formatted Accuracy in Parameter ",
        [&](DtlObjPtr const& v) { n->setAccuracy(text(v)); }},
       {"AccuracyCondition", ItemTable::Text, "Badly formatted Accuracy Condition in Parameter ",
        [&](DtlObjPtr const& v) { n->setAccuracyCondition(text(v)); }},
       {"Description", ItemTable::Text, "Badly formatted Description in Parameter ",
        [&](DtlObjPtr const& v) { n->setDescription(text(v)); }}},
      [&] { return n->getName(); }, [&](DtString const& e) { fail(e); });
  return node.release();
}

namespace {

// Runs a nested handler and wraps its error with the outer definition's text and name.
template <class Handler>
auto nested(Handler handler, char const* wrap, std::function<DtString()> const& name,
            std::function<void(DtString const&)> const& fail) -> decltype(handler()) {
  // Adds the outer definition to an inner error: "Badly formatted Datatype in Attribute Position"
  // becomes "... in Attribute Position in Class Vehicle". myLastError is then overwritten with the
  // longer text.
  try {
    return handler();
  } catch (DtOMTReadException const& e) {
    fail(DtString(e.message()) + wrap + name());
    // Not reached, as the function passed in throws; it satisfies the return type.
    return nullptr;
  }
}

}  // namespace

// Takes the whole form, keyword included, and drops the keyword itself. The node joins the tree
// after all its items are read, so a bad item leaves no half-read datatype there.
void DtOMTFileReader::processComplexDataType(DtlObjPtr& form, DtOMTTree* tree) {
  DtlObjPtr items = DtcCdr(form);
  if (!DtcListp(items)) fail("Badly formatted Complex Datatype");
  std::unique_ptr<DtComplexDatatypeNode> node(new DtComplexDatatypeNode);
  DtComplexDatatypeNode* n = node.get();
  auto name = [n] { return n->getName(); };
  auto bad = [this](DtString const& e) { fail(e); };
  walkItems(items,
            {{"Name", ItemTable::Text, "Badly formatted Name in Complex Datatype ",
              [n](DtlObjPtr const& v) { n->setName(v->string()); }},
             {"ComplexComponent", ItemTable::Nested, nullptr,
              [&](DtlObjPtr const& v) {
                // The handler takes a non-const reference, which cannot bind to v, so it gets a
                // local copy.
                DtlObjPtr sub = v;
                n->addComponentNode(nested([&] { return processComplexComponent(sub); }, " in Datatype ", name, bad));
              }}},
            name, bad);
  tree->addComplexDatatypeNode(node.release());
}

void DtOMTFileReader::processEnumeratedDataType(DtlObjPtr& form, DtOMTTree* tree) {
  DtlObjPtr items = DtcCdr(form);
  if (!DtcListp(items)) fail("Badly formatted Enumerated Datatype");
  std::unique_ptr<DtEnumeratedDatatypeNode> node(new DtEnumeratedDatatypeNode);
  DtEnumeratedDatatypeNode* n = node.get();
  auto name = [n] { return n->getName(); };
  auto bad = [this](DtString const& e) { fail(e); };
  walkItems(items,
            {{"Name", ItemTable::Text, "Badly formatted Name in Enumerated Datatype ",
              [n](DtlObjPtr const& v) { n->setName(v->string()); }},
             {"Enumeration", ItemTable::Nested, nullptr,
              [&](DtlObjPtr const& v) {
                // Catches an Enumeration item with nothing in it here, where the datatype's name
                // is known and can go straight into the message.
                if (!DtcListp(v)) fail(DtString("Badly formatted Enumeration in Enumerated Datatype ") + name());
                DtlObjPtr sub = v;
                std::unique_ptr<DtEnumerationNode> e(
                    nested([&] { return processEnumeration(sub); }, " in Datatype ", name, bad));
                // addEnumerationNode returns nothing, so the count tells whether it kept the node.
                // A duplicate leaves the count unchanged and is freed by e; a kept node is
                // released, since deleting it here would leave the datatype with a dangling
                // pointer.
                std::size_t before = n->enumerators().size();
                n->addEnumerationNode(e.get());
                if (n->enumerators().size() != before) e.release();
              }}},
            name, bad);
  tree->addEnumeratedDatatypeNode(node.release());
}

// Records ID and SuperClass as plain numbers without checking that such a class exists;
// linkClasses resolves them once the whole file is read.
void DtOMTFileReader::processObjectClass(DtlObjPtr& form, DtOMTTree* tree) {
  DtlObjPtr items = DtcCdr(form);
  if (!DtcListp(items)) fail("Badly formatted Class");
  std::unique_ptr<DtObjectClassFedNode> node(new DtObjectClassFedNode);
  DtObjectClassFedNode* n = node.get();
  auto name = [n] { return n->getName(); };
  auto bad = [this](DtString const& e) { fail(e); };
  walkItems(items,
            {{"Name", ItemTable::Text, "Badly formatted Name in Class ",
              [n](DtlObjPtr const& v) { n->setName(v->string()); }},
             {"ID", ItemTable::Integer, "Badly formatted ID in Class ",
              [n](DtlObjPtr const& v) { n->setIdentifier(v->fixnum()); }},
             {"Description", ItemTable::Text, "Badly formatted Description in Class ",
              [n](DtlObjPtr const& v) { n->setDescriptor(v->string()); }},
             {"SuperClass", ItemTable::Integer, "Badly formatted SuperClass in Class ",
              [n](DtlObjPtr const& v) { n->setParentIdentifier(v->fixnum()); }},
             {"Attribute", ItemTable::Nested, nullptr,
              [&](DtlObjPtr const& v) {
                DtlObjPtr sub = v;
                // The attribute comes back complete with its name, which addAttribute needs
                // because it indexes by name.
                n->addAttribute(nested([&] { return processAttribute(sub); }, " in Class ", name, bad));
              }}},
            name, bad);
  tree->addObjectClassNode(node.release());
}

// Works like the object class handler, with SuperInteraction naming the parent and Parameter items
// in place of attributes.
void DtOMTFileReader::processInteractionClass(DtlObjPtr& form, DtOMTTree* tree) {
  DtlObjPtr items = DtcCdr(form);
  if (!DtcListp(items)) fail("Badly formatted Interaction");
  std::unique_ptr<DtInteractionClassFedNode> node(new DtInteractionClassFedNode);
  DtInteractionClassFedNode* n = node.get();
  auto name = [n] { return n->getName(); };
  auto bad = [this](DtString const& e) { fail(e); };
  walkItems(items,
            {{"Name", ItemTable::Text, "Badly formatted Name in Interaction ",
              [n](DtlObjPtr const& v) { n->setName(v->string()); }},
             {"ID", ItemTable::Integer, "Badly formatted ID in Interaction ",
              [n](DtlObjPtr const& v) { n->setIdentifier(v->fixnum()); }},
             {"Description", ItemTable::Text, "Badly formatted Description in Interaction ",
              [n](DtlObjPtr const& v) { n->setDescriptor(v->string()); }},
             {"SuperInteraction", ItemTable::Integer, "Badly formatted SuperInteraction in Interaction ",
              [n](DtlObjPtr const& v) { n->setParentIdentifier(v->fixnum()); }},
             {"Parameter", ItemTable::Nested, nullptr,
              [&](DtlObjPtr const& v) {
                // An empty Parameter item is reported with the interaction's name; errors inside a
                // parameter get that name from nested() instead.
                if (!DtcListp(v)) fail(DtString("Badly formatted Parameter in Interaction ") + name());
                DtlObjPtr sub = v;
                n->addParameter(nested([&] { return processParameter(sub); }, " in Interaction  ", name, bad));
              }}},
            name, bad);
  tree->addInteractionClassNode(node.release());
}

void DtOMTFileReader::processNote(DtlObjPtr& form, DtOMTTree* tree) {
  DtlObjPtr items = DtcCdr(form);
  if (!DtcListp(items)) fail("Badly formatted Note");
  std::unique_ptr<DtNoteNode> node(new DtNoteNode);
  DtNoteNode* n = node.get();
  // A note has no name, so its errors are the fixed texts alone.
  walkItems(
      items,
      {{"NoteText", ItemTable::Text, "Badly formatted NoteText in Note",
        [n](DtlObjPtr const& v) { n->setText(v->string()); }},
       {"NoteNumber", ItemTable::Integer, "Badly formatted NoteNumber in Note",
        [n](DtlObjPtr const& v) { n->setNumber(v->fixnum()); }}},
      [] { return DtString(); }, [this](DtString const& e) { fail(e); });
  tree->addNoteNode(node.release());
}

namespace {

// The deepest class hierarchy accepted: as deep as libxml2 lets an XML object model nest. A DIF file lists its
// classes flat, so a few megabytes of it chain a hundred thousand of them; the walks over the class tree (merging,
// the FDD writer, the datatype manager's orphan check) recurse once per level and would overflow the stack.
constexpr int theMaxClassDepth = 256;

// Links every class of the list below its superclass (the first class with that identifier), or below
// the predefined root when it names none, names 0, or would close a cycle. The parents are worked out
// first, in one pass that also finds cycles and depths, so a long chain costs linear time.
// Returns false when the hierarchy would be deeper than theMaxClassDepth.
template <class Node, class Link>
bool linkClasses(std::vector<Node*> const& classes, Node* root, Link link) {
  // The first class of each identifier, in list order, as the tree's find by identifier gives it.
  std::unordered_map<int, Node*> byId;
  // emplace leaves an existing entry alone, which is what makes the first class with a repeated
  // identifier win.
  for (Node* node : classes) byId.emplace(node->getIdentifier(), node);
  std::unordered_map<Node*, Node*> parentOf;
  for (Node* node : classes) {
    if (node == root) continue;
    // An identifier of 0 means no superclass and is not looked up, even if a class in the list has
    // identifier 0.
    auto found = node->getParentIdentifier() != 0 ? byId.find(node->getParentIdentifier()) : byId.end();
    Node* parent = found != byId.end() ? found->second : nullptr;
    // An unknown superclass and a class that names itself both end up directly below the root.
    parentOf[node] = (!parent || parent == root || parent == node) ? root : parent;
  }
  // 0 unvisited, 1 on the walk under way, 2 done; depth of the done ones.
  std::unordered_map<Node*, int> state, depth;
  // The root counts as finished from the start, so a walk up the parents stops there at the
  // latest.
  state[root] = 2;
  depth[root] = 0;
  // Follows parents up to a finished class, then assigns depths on the way back. For A below B
  // below C, the walk from A collects A, B, C and sets C to 1, B to 2 and A to 3. Later walks stop
  // at finished classes, so each class is collected once.
  for (Node* start : classes) {
    std::vector<Node*> walk;
    Node* node = start;
    while (state[node] == 0) {
      state[node] = 1;
      walk.push_back(node);
      node = parentOf[node];
    }
    // With A below B and B below A, the walk from A comes back to A; A is then moved below the
    // root and B stays below A.
    if (state[node] == 1) parentOf[node] = root;  // the walk came back to itself: break the cycle there
    // Goes backwards because the walk runs from child to parent, and a child's depth builds on
    // that of its parent.
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
      Node* parent = parentOf[*it];
      depth[*it] = (state[parent] == 2 ? depth[parent] : 0) + 1;
      state[*it] = 2;
      // Nothing has been linked yet at this point, so a refused hierarchy leaves the classes
      // without new child links.
      if (depth[*it] > theMaxClassDepth) return false;
    }
  }
  // Runs after all cycles are broken, which guarantees that recursion over the children ends.
  // Children keep the order of the list, and the root gets no parent.
  for (Node* node : classes) {
    if (node != root) link(parentOf[node], node);
  }
  return true;
}

}  // namespace

// Does nothing when the tree already has a root. The new root also goes into the tree's class
// list, which is why linkClasses has to pass over it.
void DtOMTFileReader::buildObjectClassTree(DtOMTTree* tree) {
  if (tree->objectClassRoot()) return;
  auto* root = new DtObjectClassFedNode;
  root->setName("ObjectRoot");
  root->setDescriptor("Predefined object root");
  root->setIdentifier(0);
  tree->addObjectClassNode(root);
  tree->setObjectClassRoot(root);
  bool linked = linkClasses<DtObjectClassFedNode>(
      tree->objectClasses(), root,
      [](DtObjectClassFedNode* parent, DtObjectClassFedNode* node) { parent->addChildObject(node); });
  // The exception leaves processObjectModel, whose unique_ptr frees the tree along with the
  // classes' owner.
  if (!linked) fail("Class hierarchy too deep in OMT File");
  for (DtObjectClassFedNode* node : tree->objectClasses()) {
    if (!myConnection) break;
    // An exception for one class is swallowed, so it does not stop the remaining classes or lose
    // the tree already built.
    try {
      setAttributeHandles(node);
    } catch (...) {
    }
  }
}

// Same steps as for object classes, with a separate root and identifier space: an interaction and
// an object class may share a number.
void DtOMTFileReader::buildInteractionClassTree(DtOMTTree* tree) {
  if (tree->interactionClassRoot()) return;
  auto* root = new DtInteractionClassFedNode;
  root->setName("InteractionRoot");
  root->setDescriptor("Predefined Interaction Root");
  root->setIdentifier(0);
  tree->addInteractionClassNode(root);
  tree->setInteractionClassRoot(root);
  bool linked = linkClasses<DtInteractionClassFedNode>(
      tree->interactionClasses(), root,
      [](DtInteractionClassFedNode* parent, DtInteractionClassFedNode* node) { parent->addChildInteraction(node); });
  if (!linked) fail("Interaction hierarchy too deep in OMT File");
  // Runs after linking, so each class already has its parent, and is left at once when there is no
  // connection.
  for (DtInteractionClassFedNode* node : tree->interactionClasses()) {
    if (!myConnection) break;
    try {
      setParameterHandles(node);
    } catch (...) {
    }
  }
}

void DtOMTFileReader::setAttributeHandles(DtObjectClassFedNode*) {}
void DtOMTFileReader::setParameterHandles(DtInteractionClassFedNode*) {}

}  // namespace QORRti
