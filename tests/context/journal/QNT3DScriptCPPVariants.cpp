// Runs once per journal variant, each in its own process and empty working folder (see
// tests/context/CMakeLists.txt): the journal switch is read from the environment.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "ScriptedCalls.h"
#include "context/QNT3DContextOptions.h"
#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DScriptCPP.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing journal shows up as a
// difference from a golden text that is not empty.
std::string read(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Looks at the entry itself without following it, so a link counts as existing even when its
// target does not.
bool exists(std::string const& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

std::string golden(char const* name) { return read(std::string(QNT_JOURNAL_GOLDEN_DIR) + "/" + name); }

// Compares byte for byte, line ends included, as both texts are read in binary mode.
void expectGolden(std::string const& actual, char const* name) {
  EXPECT_EQ(actual, golden(name)) << "golden " << name << "; actual text:\n" << actual;
}

}  // namespace

TEST(JournalOff, NoFileAndNoVectors) {
  ASSERT_EQ(std::getenv("QNT3D_SCR"), nullptr);
  // The counter is static and shared by the whole process, so the test compares it with its
  // earlier value and not with 0.
  int const before = QNT3DScriptCPP::scrNum;
  {
    QNT3DContextOptions options;
    QNT3DScriptCPP journal(options);
    double const values[3] = {1, 2, 3};
    unsigned int const handles[1] = {1};
    // Vector number 0 stands for no vector. With the journal off each of these writers returns it,
    // even for valid arrays.
    EXPECT_EQ(journal.newPVect("", 3, values), 0u);
    EXPECT_EQ(journal.newHVect(1, handles), 0u);
    EXPECT_EQ(journal.newTrVect("", 0, nullptr), 0u);
    std::unique_ptr<QNT3DExtContextImp> ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
    ctx->createPoint(values);
  }
  EXPECT_EQ(QNT3DScriptCPP::scrNum, before);  // contexts without a journal take no number
  EXPECT_FALSE(exists("qnt3d_scr0.cpp"));
}

// The closing lines are written when the context goes, so the inner block must end before the file
// is read.
TEST(JournalOn, AnEmptyContextWritesHeaderContextLineAndClosing) {
  { std::unique_ptr<QNT3DExtContextImp> ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6)); }
  expectGolden(read("qnt3d_scr0.cpp"), "empty.cpp");
  struct stat info;
  ASSERT_EQ(::stat("qnt3d_scr0.cpp", &info), 0);
  // The mask keeps the permission bits and drops the file type: only the owner may read and write
  // the journal.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The second context takes the next number, also after the first is gone.
  { std::unique_ptr<QNT3DExtContextImp> ctx(QNT3DCreateExtContextImp(nullptr, 1e-3, 1e-5)); }
  EXPECT_TRUE(exists("qnt3d_scr1.cpp"));
  // Numbers 0 and 1 are taken, so 2 is the next one.
  EXPECT_EQ(QNT3DScriptCPP::scrNum, 2);
}

// Drives the writer directly, with no context behind it. Handles and vector numbers such as 11 to
// 17 are therefore plain numbers to print and need not belong to real objects.
TEST(JournalOn, EveryWriterStatement) {
  std::string path;
  {
    QNT3DContextOptions options;
    QNT3DScriptCPP j(options);
    // Copied while the journal is alive; the file is read only after the block has closed it.
    path = j.getPath();
    double const seven[7] = {1, 2, 3, 4, 5, 6, 7};
    double const row1[3] = {1, 0, 0};
    // The null row in the middle tests that a missing row is written without being read.
    double const* rows[3] = {row1, nullptr, row1};
    unsigned int const handles[2] = {1, 2};
    unsigned int const ints[4] = {0, 1, 2, 3};
    QNT3DMoveRotateTransfo const moves[1] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0, -2}}};
    j.createContext(1e-4, 1e-6);
    j.addAs_1("QNT3DSetLinearTolerance", 0.333333333333333333);
    j.addAs_1h("QNT3DRemoveObject", 0);
    j.manipulator0("QNT3DApplyChanges");
    j.manipulator01("QNT3DSetAngleAxis", 3, 4);
    j.manipulator02("QNT3DSetObjectAttribute", 3, 1, 2);
    j.manipulator03("QNT3DFixVariable", 5, 1);
    j.manipulator04("QNT3DSetRadius", 6, 2.5);
    double const tenth = 0.1;
    j.manipulator04("QNT3DSetRadius", 6, tenth);              // 15 digits carry it
    // The sum is 0.30000000000000004. Cut to 15 digits it would read back as 0.3, which is a
    // different double.
    j.manipulator04("QNT3DSetRadius", 6, tenth + 0.2);        // 17 digits needed
    j.manipulator04("QNT3DSetRadius", 6, 1.0 / 3.0);          // 16 digits
    // Numbers that a stream writes as no literal, and edges that must read back bit for bit.
    double const edges[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::denorm_min(), -0.0, std::numeric_limits<double>::max()};
    for (double v : edges) j.manipulator04("QNT3DSetRadius", 6, v);
    j.manipulator1("QNT3DModifyObjectParamValue", 1, 2, -1e-06);
    // The inner call runs first, as arguments are evaluated before the call, so the vector's
    // declaration comes before the statement that uses it.
    j.manipulatorByArray("QNT3DModifyHelpPoint", 7, 0, j.newPVect("", 3, seven));
    j.manipulatorByArray("QNT3DAddObjectsToRigidSet", 8, 2, j.newHVect(2, nullptr));
    j.createR("QNT3DCreateVariable", 9, 1e10);
    j.createV("QNT3DCreatePoint", 1, j.newPVect("", 7, seven));
    // The two vectors are made in separate statements on purpose: C++ does not fix the order in
    // which arguments are evaluated, so nesting both calls could swap their numbers and change the
    // golden text. The same holds for the groups of vectors further down.
    unsigned int const V1 = j.newPVect("_1", 3, seven);
    unsigned int const V2 = j.newPVect("_2", 3, nullptr);
    j.createVV("QNT3DCreateLine", 2, V1, V2);
    j.createVVV("QNT3DCreateCurve", 3, 11, 12, 13);
    j.createVVVV("QNT3DCreateSweptSurface", 4, 11, 12, 13, 14);
    j.createVR("QNT3DCreateSphere", 5, 15, 1.5);
    j.createVVR("QNT3DCreateCircle", 6, 16, 17, 2);
    // Quotes, a backslash, a line break and bytes outside printable ASCII all need escaping. The
    // literal is split before the 9 because a hexadecimal escape takes every hex digit that
    // follows, and "\xff9" would be one escape too large for a char.
    j.createVIS("QNT3DCreateWhiteBoxEquation", 7, j.newVVect(2, handles), 2, "a \"b\" \\ c\n\x01\xff" "9");
    j.createVIS("QNT3DCreateWhiteBoxEquation", 8, j.newVVect(0, handles), 0, nullptr);
    j.createByArray("QNT3DCreateRigidSet", 9, 2, j.newHVect(2, handles));
    j.createByArray("QNT3DCreateRigidSet", 10, 0, 0);
    j.constraint01("QNT3DCreateFixation", 11, 9);
    j.constraint11("QNT3DCreateRadius", 12, 2, 6);
    j.constraint02("QNT3DCreateCoincidence", 13, 1, 2);
    j.constraint12("QNT3DCreateDistance", 14, 0.0001, 1, 2);
    j.constraint13("QNT3DCreatePlanarAngle", 15, 3, 1.5707963267949, 2, 2);
    j.modifyWhiteBox("QNT3DModifyWhiteBox", 7, "x\ty");
    j.modifyWhiteBox("QNT3DModifyWhiteBox", 7, nullptr);
    // The text holds sequences that older C++ standards read as trigraphs. The backslashes keep
    // this source from being changed by them and are not part of the text, so the writer receives
    // bare question marks.
    j.modifyWhiteBox("QNT3DModifyWhiteBox", 7, "x\?\?/\" */ \?\?= \?\?\?'");
    unsigned int const Vi = j.newIVect(4, ints);
    unsigned int const Vh = j.newHVect(2, handles);
    unsigned int const Vp = j.newPVect("", 1, seven);
    j.newObj(0x2000, 0, 16, 3, 1, Vp, 2, Vh, 3, Vi);
    j.newObj(0x100, 16, 16, 0, 0, 0, 0, 0, 0, 0);
    unsigned int const Vm = j.newHVect(2, handles);
    unsigned int const Vr = j.newPPVect("", 3, 3, rows);
    unsigned int const Vt = j.newPVect("", 3, seven);
    j.moveRotate(2, Vm, Vr, Vt);
    unsigned int const Vx = j.newHVect(1, handles);
    j.moveRotateEx(1, Vx, j.newTrVect("", 1, moves));
  }
  EXPECT_EQ(path, "./qnt3d_scr0.cpp");
  expectGolden(read(path), "writers.txt");
}

// The scripted calls leave two files in the working folder, the journal and a dump of the records,
// and both have to match. The first shows what was written down, the second what the calls did.
TEST(JournalOn, ScriptedCallsGiveTheGoldenJournalAndStates) {
  runScriptedCalls();
  expectGolden(read("qnt3d_scr0.cpp"), "scripted.cpp");
  expectGolden(read("records.txt"), "records.txt");
}

TEST(JournalFile, ExistingFilesAndLinksAreNeverOpened) {
  { std::ofstream("qnt3d_scr0.cpp") << "kept"; }
  // The link is made before its target exists, which is allowed. Opening the journal through it
  // would overwrite the target, so the target's text is checked as well.
  ASSERT_EQ(::symlink("victim.txt", "qnt3d_scr1.cpp"), 0);
  { std::ofstream("victim.txt") << "kept too"; }
  std::string path;
  {
    std::unique_ptr<QNT3DExtContextImp> ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
    path = ctx->getJournal().getPath();
  }
  // Number 0 is held by a file and number 1 by a link, so the journal moves on to 2.
  EXPECT_EQ(path, "./qnt3d_scr2.cpp");
  EXPECT_EQ(read("qnt3d_scr0.cpp"), "kept");
  EXPECT_EQ(read("victim.txt"), "kept too");
  expectGolden(read("qnt3d_scr2.cpp"), "empty.cpp");
}

TEST(JournalFile, AnEmptyTempMeansTheWorkingFolder) {
  // Set but empty, which is a different state from unset: getenv returns a string here, not null.
  ASSERT_STREQ(std::getenv("TEMP"), "");
  std::string path;
  {
    std::unique_ptr<QNT3DExtContextImp> ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
    path = ctx->getJournal().getPath();
  }
  EXPECT_EQ(path, "./qnt3d_scr0.cpp");
  expectGolden(read("qnt3d_scr0.cpp"), "empty.cpp");
}

TEST(JournalFile, AFolderThatCannotBeWrittenLosesTheJournalOnly) {
  std::unique_ptr<QNT3DExtContextImp> ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
  // An empty path is how the journal reports that it has no file. The context goes on working, and
  // its first object still gets handle 1.
  EXPECT_EQ(ctx->getJournal().getPath(), "");
  double const p[3] = {1, 2, 3};
  EXPECT_EQ(ctx->createPoint(p), 1u);
}

// Calls whose arrays are null, or whose counts no call could ever take, are journalled only as
// far as their arguments can be read: null arrays as null vectors, and a count beyond what any
// call takes refuses the call before anything is written. The journal stays a few lines long
// (written out item by item, the first call alone would fill hundreds of gigabytes).
TEST(JournalOn, CallsWithUnreadableArgumentsWriteOnlyWhatCanBeRead) {
  // The largest 32-bit count. A loop that trusted it would run far past the single object or the
  // three numbers supplied.
  unsigned int const many = 0xFFFFFFFFu;
  double const p[3] = {1, 2, 3};
  std::string path;
  {
    std::unique_ptr<QNT3DExtContextImp> ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
    path = ctx->getJournal().getPath();
    QNT3DObject const a = ctx->createPoint(p);
    // Refused, yet journalled: with null arrays there is nothing to read, and the line needs only
    // the count and zeros.
    EXPECT_EQ(ctx->moveRotateEx(many, nullptr, nullptr), 1u);
    EXPECT_EQ(ctx->moveRotate(many, nullptr, nullptr, nullptr), 1u);
    EXPECT_EQ(ctx->createObject(0x1, 0, 0, many, nullptr, 0, nullptr, 0, nullptr), 0u);
    // The array is real this time but far shorter than the count, so this call must leave no line
    // either.
    EXPECT_EQ(ctx->createObject(0x1, 0, 0, many, p, 0, nullptr, 0, nullptr), 0u);
    EXPECT_EQ(ctx->createRigidSet(many, &a), 0u);
    EXPECT_EQ(ctx->createRigidSet(1, nullptr), 0u);  // readable: journalled, then refused
    // This call is written with the same index as the refused one before it, _[1], because a
    // refused creation uses up no handle.
    QNT3DObject const set = ctx->createRigidSet(0, nullptr);
    EXPECT_EQ(ctx->addObjectsToRigidSet(set, many, &a), 1u);
    EXPECT_EQ(ctx->removeObjectsFromRigidSet(set, many, &a), 1u);
  }
  // Four of the calls above have no line here: both object creations, the first rigid set and the
  // two changes of its objects are refused before writing, which leaves only text built from
  // readable arguments.
  EXPECT_EQ(read(path),
            "#include \"QNT3DPublicAPIExt.h\"\n#include \"QNT3DObjects.h\"\n\nint main ()\n{\n  QNT3DObjects _;\n"
            "  QNT3DContext ctx = QNT3DCreateContext (0.0001, 1e-06);\n"
            "  QNT3DReal vect_2[3] = {1, 2, 3};\n"
            "  _[0]=QNT3DCreatePoint (ctx, vect_2);\n"
            "  QNT3DMoveRotateEx (ctx, 4294967295, 0, 0);\n"
            "  QNT3DMoveRotate (ctx, 4294967295, 0, 0, 0);\n"
            "  _[1]=QNT3DCreateRigidSet (ctx, 1, 0);\n"
            "  _[1]=QNT3DCreateRigidSet (ctx, 0, 0);\n"
            "  QNT3DRemoveContext (ctx);\n  return 0;\n}\n");
}
