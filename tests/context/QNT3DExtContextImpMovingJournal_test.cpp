/*
 * Runs a fixed series of calls on one journalling context and compares the file it leaves with the
 * expected C++ program text. A guard object redirects the journal through two environment
 * variables, so it has to exist before the context is created and outlive it. The file is read
 * after the context is destroyed, because its closing lines belong to the removal.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "context/QNT3DExtContextImp.h"

// The journal lines of diagnostics and moves, byte for byte. The journal switch is read when a
// context is built, so each test turns it on for its own context only, in a folder of its own.
namespace {

class MovingJournalSwitch {
public:
  MovingJournalSwitch() {
    // mkdtemp overwrites the X characters in place, hence a writable array. If it fails, folder_
    // stays empty and the destructor skips rmdir.
    char folder[] = "/tmp/qnt3d_moving_journal_XXXXXX";
    if (::mkdtemp(folder) != nullptr) folder_ = folder;
    // Both old values are copied before either variable is changed, since a pointer from getenv
    // may not survive a later setenv.
    save("QNT3D_SCR", scr_, hadScr_);
    save("TEMP", temp_, hadTemp_);
    ::setenv("QNT3D_SCR", "true", 1);
    ::setenv("TEMP", folder_.c_str(), 1);
  }
  // The journals written meanwhile go with the folder.
  ~MovingJournalSwitch() {
    restore("QNT3D_SCR", scr_, hadScr_);
    restore("TEMP", temp_, hadTemp_);
    // Files go first because rmdir removes only an empty folder.
    for (std::string const& path : written_) std::remove(path.c_str());
    if (!folder_.empty()) ::rmdir(folder_.c_str());
  }
  void written(std::string const& path) { written_.push_back(path); }
  static std::string read(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

private:
  static void save(char const* name, std::string& value, bool& had) {
    char const* v = std::getenv(name);
    had = v != nullptr;
    if (had) value = v;
  }
  // A variable that was absent is unset again rather than left as an empty string.
  static void restore(char const* name, std::string const& value, bool had) {
    if (had)
      ::setenv(name, value.c_str(), 1);
    else
      ::unsetenv(name);
  }
  std::string folder_;
  std::string scr_, temp_;
  bool hadScr_ = false, hadTemp_ = false;
  std::vector<std::string> written_;
};

double const kQuarterTurn[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};

TEST(MovingJournal, DiagnosticsMovesAndResetsAreReplayed) {
  MovingJournalSwitch on;
  std::string path;
  {
    // Leaving this block destroys the context, which completes the journal before it is read.
    std::unique_ptr<QNT3DExtContextImp> ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
    ASSERT_TRUE(ctx->getJournal().isEnabled());
    path = ctx->getJournal().getPath();
    on.written(path);
    double const origin[3] = {1, 0, 0};
    QNT3DObject const p = ctx->createPoint(origin);
    EXPECT_EQ(ctx->runDiagnostics(), 0u);
    EXPECT_EQ(ctx->runDiagnostics(), 0u);  // cached, and still journalled
    double const t[3] = {0.5, 0, -2};
    EXPECT_EQ(ctx->moveRotate(0, &p, kQuarterTurn, t), 0u);  // nothing to move: no line
    EXPECT_EQ(ctx->moveRotate(1, &p, kQuarterTurn, t), 0u);  // solves first, without a line
    // Unlike moveRotate with a count of 0, this empty request is journalled, with a zero-length
    // array.
    EXPECT_EQ(ctx->moveRotateEx(0, nullptr, nullptr), 0u);
    QNT3DMoveRotateTransfo const m = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.25, 0, 0}};
    EXPECT_EQ(ctx->moveRotateEx(1, &p, &m), 0u);
    ctx->resetMUC();
  }
  // The vect_ numbers are part of the comparison. They run on through the whole journal and skip
  // one between calls that declare arrays: 2, then 4 to 6, 8, and 10 to 12. The diagnostics lines
  // use up none.
  std::string const expected =
      "#include \"QNT3DPublicAPIExt.h\"\n"
      "#include \"QNT3DObjects.h\"\n"
      "\n"
      "int main ()\n"
      "{\n"
      "  QNT3DObjects _;\n"
      "  QNT3DContext ctx = QNT3DCreateContext (0.0001, 1e-06);\n"
      "  QNT3DReal vect_2[3] = {1, 0, 0};\n"
      "  _[0]=QNT3DCreatePoint (ctx, vect_2);\n"
      "  QNT3DRunDiagnostics (ctx);\n"
      "  QNT3DRunDiagnostics (ctx);\n"
      "  QNT3DObject vect_4[1] = {_[0]};\n"
      "  QNT3DReal vect_5[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};\n"
      "  QNT3DReal vect_6[3] = {0.5, 0, -2};\n"
      "  QNT3DMoveRotate (ctx, 1, vect_4, vect_5, vect_6);\n"
      "  QNT3DMoveRotateTransfo vect_8[0] = {};\n"
      "  QNT3DMoveRotateEx (ctx, 0, 0, vect_8);\n"
      "  QNT3DObject vect_10[1] = {_[0]};\n"
      "  QNT3DMoveRotateTransfo vect_11 = {{1,0,0},{0,1,0},{0,0,1},{0.25,0,0}};\n"
      "  QNT3DMoveRotateTransfo vect_12[1] = {vect_11};\n"
      "  QNT3DMoveRotateEx (ctx, 1, vect_10, vect_12);\n"
      "  QNT3DReset (ctx);\n"
      "  QNT3DRemoveContext (ctx);\n"
      "  return 0;\n"
      "}\n";
  EXPECT_EQ(MovingJournalSwitch::read(path), expected);
}

}  // namespace
