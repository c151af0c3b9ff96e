// Makes an installation to try the user manager and the library converter on: drive C with
// "VLTXW.CFG" in C:\TVEX, the data directory C:\DATA (DAT with "USERS.DAT" holding one system
// manager, LIB, TMP, BIN with "DEFAULT.INR" and the manager's copy of it) and the method
// directories C:\METHODS; drive D with a DOS installation's six library files in D:\TVEX\LIB.
// The library records and the settings file come from a source directory
// (examples/installation).
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/btrieve/record_manager.h"
#include "platform/bytes.h"
#include "platform/dos/dosfs.h"
#include "platform/tblkeep/dictionary.h"
#include "services/btrieve.h"
#include "services/config.h"
#include "services/users.h"

namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] =
    "usage: demo-install --from SOURCE_DIR --password PASSWORD [--manager NAME] [--group GROUP]\n"
    "                    [--level 0|1|2] DIR\n"
    "  SOURCE_DIR holds libraries.txt and DEFAULT.INR (examples/installation); DIR receives\n"
    "  drive C (DIR/c) and drive D (DIR/d). NAME defaults to ADMIN, GROUP to DEMO, the level to\n"
    "  2 (Expert); name, password and group are stored in upper case, as the user manager does.\n";

// The directories "VLTXW.CFG" names, as DOS paths on drive C.
constexpr char kDataDir[] = "C:\\DATA";
constexpr char kMethodsDir[] = "C:\\METHODS";
constexpr char kRootDir[] = "TVEX";

// The library files by name: table number (the record layout) in both editions.
const std::map<std::string, std::uint8_t> kLibraryTables = {
    {"LIBRARY.DAT", 6}, {"XREF.DAT", 7}, {"MNT_TIME.DAT", 15}, {"MNT_TASK.DAT", 16}, {"NOMDB_TB.DAT", 14}, {"OPMDB_TB.DAT", 14},
};

// The source, the directory and the password have no default, and ParseOptions refuses an empty
// one.
struct Options {
  std::string from, dir, manager = "ADMIN", password, group = "DEMO";
  int level = 2;
};

// Returns 1 so that a caller can report and leave in one statement; main passes it on as the exit
// code, keeping 2 for bad usage.
int Fail(const std::string& what) {
  std::fprintf(stderr, "demo-install: %s\n", what.c_str());
  return 1;
}

std::string Upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char above 0x7F can have.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A name that can name the settings file "<name>.INR" and fits its 9 characters; not DEFAULT,
// whose settings file every new manager's is copied from.
bool IsPlainName(const std::string& s, std::size_t most) {
  // The comparison expects upper case, so callers run Upper first; that is how "default" is
  // refused too.
  if (s.empty() || s.size() > most || s == "DEFAULT") return false;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') return false;
  return true;
}

// Refuses control characters and DEL, while spaces and bytes from 0x80 up pass.
bool IsPrintable(const std::string& s, std::size_t most) {
  if (s.empty() || s.size() > most) return false;
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

// 0 parsed, 2 bad usage (with the reason on the standard error).
int ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool valued = a == "--from" || a == "--password" || a == "--manager" || a == "--group" || a == "--level";
    if (valued && i + 1 >= argc) break;
    // The increment consumes the value together with its option, so a value beginning with '-' is
    // taken as it stands and not read as another option.
    if (a == "--from") o->from = argv[++i];
    else if (a == "--password") o->password = argv[++i];
    else if (a == "--manager") o->manager = argv[++i];
    else if (a == "--group") o->group = argv[++i];
    else if (a == "--level") {
      const std::string_view v = argv[++i];
      // Exactly one digit is accepted: "2" gives level 2, while "3" and "02" are refused.
      if (v.size() != 1 || v[0] < '0' || v[0] > '2') return 2;
      o->level = v[0] - '0';
    } else if (o->dir.empty() && !a.empty() && a[0] != '-') {
      // The first bare argument becomes the directory; a second one falls through to the refusal
      // below, as an unknown option does.
      o->dir = argv[i];
    } else {
      return 2;
    }
  }
  if (o->from.empty() || o->dir.empty() || o->password.empty()) return 2;
  // Upper case comes before the checks, so they see the same text that is stored and that names
  // the settings file.
  o->manager = Upper(o->manager);
  o->password = Upper(o->password);
  o->group = Upper(o->group);
  if (!IsPlainName(o->manager, urec::kNameSize - 1)) {
    std::fprintf(stderr, "demo-install: the manager's name is 1 to 9 letters, digits or '_', not DEFAULT\n");
    return 2;
  }
  // Each limit is the field size less one for the NUL: 10 - 1 = 9 for the password and 21 - 1 = 20
  // for the group.
  if (!IsPrintable(o->password, urec::kPasswordSize - 1) || !IsPrintable(o->group, urec::kGroupSize - 1)) {
    std::fprintf(stderr, "demo-install: the password is 1 to 9 characters, the group 1 to 20\n");
    return 2;
  }
  return 0;
}

bool WriteHostFile(const fs::path& path, const std::string& bytes) {
  // Binary mode keeps the bytes exactly as given, which the fixed offsets of the configuration
  // image and the CR LF ends of a settings file depend on; an existing file is replaced.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

void PutDir(std::string* cfg, std::size_t off, const char* dir) {
  // One byte less than the field is offered, so the directory keeps its closing NUL.
  bytes::put_text(cfg->data() + off, gconfig::kDirSize - 1, dir);
}

// "VLTXW.CFG": version 6.10, not locked, the three directories.
std::string GlobalConfigImage() {
  // Everything starts as zero, so the bytes not set below, the lock mark among them, read as zero
  // or as empty text.
  std::string cfg(gconfig::kSize, '\0');
  cfg[gconfig::kVersionMajor] = static_cast<char>(gconfig::kMajor);
  cfg[gconfig::kVersionMinor] = static_cast<char>(gconfig::kMinor);
  PutDir(&cfg, gconfig::kDataDir, kDataDir);
  PutDir(&cfg, gconfig::kMethodsDir, kMethodsDir);
  PutDir(&cfg, gconfig::kRootDir, kRootDir);
  return cfg;
}

// A new record-manager file of a table's layout holding `records`.
int MakeTable(const std::string& dos, std::uint8_t table, const std::vector<std::vector<std::uint8_t>>& records) {
  // The table number selects the layout, and its spec gives the file its record length and keys.
  // The path is a DOS path, so the drive map must be set before this is called.
  const tblkeep::TableDef* def = tblkeep::FindTableDef(table);
  if (def == nullptr) return Fail("no layout for table " + std::to_string(table));
  if (btrieve::CreateFile(dos.c_str(), def->spec, true) != 0) return Fail("cannot create " + dos);
  BtHandle h = nullptr;
  if (bt_open(&h, dos.c_str(), 0, "") != 0) return Fail("cannot open " + dos);
  std::uint8_t key[BT_KEY_LENGTH];
  int st = 0;
  for (const std::vector<std::uint8_t>& r : records) {
    // bt_insert takes a pointer to non-const data, hence the cast. The first refused record ends
    // the loop, and the handle is still closed before the status is reported.
    st = bt_insert(h, 0, const_cast<std::uint8_t*>(r.data()), key, static_cast<std::uint16_t>(r.size()), 0);
    if (st != 0) break;
  }
  (void)bt_close(&h);
  return st == 0 ? 0 : Fail(dos + ": a record was refused (status " + std::to_string(st) + "; a key given twice?)");
}

// One line of libraries.txt into `where` ("DOS" or "WIN"), `file` and the record.
int ParseRecord(const std::string& line, int number, std::string* where, std::string* file, std::vector<std::uint8_t>* rec) {
  // Prefix for the messages, such as "libraries.txt:2: ", so a mistake can be found in the source
  // file.
  const std::string at = "libraries.txt:" + std::to_string(number) + ": ";
  std::vector<std::string> fields;
  std::stringstream in(line);
  // Each comma separates and there is no escape, so a text value cannot contain one; spaces are
  // kept as part of the field.
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  if (fields.size() < 3 || (fields[0] != "DOS" && fields[0] != "WIN")) return Fail(at + "DOS or WIN, a file, then fields");
  *where = fields[0];
  *file = fields[1];
  const auto table = kLibraryTables.find(*file);
  if (table == kLibraryTables.end()) return Fail(at + "not one of the six library files: " + *file);
  const std::size_t length = tblkeep::FindTableDef(table->second)->spec.record_length;
  // The record has its full length from the start and is zero wherever the line names no offset.
  rec->assign(length, 0);
  for (std::size_t i = 2; i < fields.size(); ++i) {
    const std::string& f = fields[i];
    const std::size_t eq = f.find('=');
    // The leading digit is required because strtoul alone would also accept blanks and a sign, as
    // in " 5" or "-5".
    if (eq == std::string::npos || eq == 0 || std::isdigit(static_cast<unsigned char>(f[0])) == 0)
      return Fail(at + "OFFSET=VALUE expected: " + f);
    char* end = nullptr;
    errno = 0;
    const unsigned long off = std::strtoul(f.c_str(), &end, 10);
    // The number must end exactly at the '=', so "6x=1" is refused. LIBRARY.DAT has 90-byte
    // records, so offset 89 is accepted and 90 is not.
    if (errno != 0 || end != f.c_str() + eq || off >= length) return Fail(at + "an offset inside the record expected: " + f);
    const std::string value = f.substr(eq + 1);
    // A leading '#' means one byte given in decimal: "64=#3" puts the value 3 at offset 64, while
    // "64=3" would put the character '3' there. A text therefore cannot begin with '#'.
    if (!value.empty() && value[0] == '#') {
      const unsigned long b = std::strtoul(value.c_str() + 1, &end, 10);
      if (value.size() == 1 || std::isdigit(static_cast<unsigned char>(value[1])) == 0 || *end != '\0' || b > 255)
        return Fail(at + "a byte 0..255 expected: " + f);
      (*rec)[off] = static_cast<std::uint8_t>(b);
    } else {
      // The extra 1 reserves the closing NUL. At offset 68 of a 90-byte record, 21 characters fit
      // (68 + 21 + 1 = 90) and 22 do not.
      if (off + value.size() + 1 > length) return Fail(at + "the text runs past the record: " + f);
      // Only the characters are copied; the NUL behind them comes from the zero fill above.
      std::memcpy(rec->data() + off, value.data(), value.size());
    }
  }
  return 0;
}

// The records of libraries.txt into the six DOS files (all made, empty or not) and the
// Windows tables it names.
int MakeLibraries(const fs::path& source) {
  std::ifstream in(source / "libraries.txt");
  if (!in) return Fail("cannot read " + (source / "libraries.txt").string());
  std::map<std::string, std::vector<std::vector<std::uint8_t>>> dos, win;
  // Indexing the map creates an empty entry for each file, so all six DOS files get made even
  // without a record. The Windows map gets no such entries and holds only the files that lines
  // name.
  for (const auto& [file, table] : kLibraryTables) dos[file];
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before comments and blank lines are skipped, so the number matches the line in the
    // source file.
    ++number;
    // getline leaves the CR of a CR LF line, which would otherwise become part of the last value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::string where, file;
    std::vector<std::uint8_t> rec;
    // All lines are parsed before the first table is made, so a bad line leaves no library file
    // behind.
    if (ParseRecord(line, number, &where, &file, &rec) != 0) return 1;
    (where == "DOS" ? dos : win)[file].push_back(std::move(rec));
  }
  for (const auto& [file, records] : dos)
    if (MakeTable("D:\\TVEX\\LIB\\" + file, kLibraryTables.at(file), records) != 0) return 1;
  for (const auto& [file, records] : win)
    if (MakeTable(std::string(kDataDir) + "\\LIB\\" + file, kLibraryTables.at(file), records) != 0) return 1;
  return 0;
}

// "USERS.DAT" with the one system manager.
int MakeUsers(const Options& o) {
  // Zero fill leaves the lock holder empty and the in-use mark clear, so the manager's record
  // starts out free.
  std::vector<std::uint8_t> rec(urec::kSize, 0);
  rec[urec::kVersionMajor] = gconfig::kMajor;
  rec[urec::kVersionMinor] = gconfig::kMinor;
  rec[urec::kSystemManager] = 1;
  urec::put_name(rec.data(), urec::kUserName, o.manager.c_str());
  urec::put_name(rec.data(), urec::kPassword, o.password.c_str());
  // The group has its own 21-byte field, so put_name, which is fixed to 10 bytes, does not suit
  // it.
  bytes::put_text(urec::text(rec.data(), urec::kGroup), urec::kGroupSize - 1, o.group.c_str());
  rec[urec::kLevel] = static_cast<std::uint8_t>(o.level);
  return MakeTable(std::string(kDataDir) + "\\DAT\\USERS.DAT", urec::kTable, {rec});
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  // Runs before anything is created, so a refused command line leaves the disk untouched.
  if (ParseOptions(argc, argv, &o) != 0) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::error_code ec;
  // The path goes into the drive list and the printed commands, so it is made absolute to hold in
  // other working directories too.
  const fs::path dir = fs::absolute(o.dir, ec);
  const fs::path source = o.from;
  // The settings are read before the directories are made, so a missing DEFAULT.INR leaves no
  // half-made installation.
  std::string settings;
  {
    std::ifstream in(source / "DEFAULT.INR", std::ios::binary);
    if (!in) return Fail("cannot read " + (source / "DEFAULT.INR").string());
    settings.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  for (const char* d : {"c/TVEX", "c/DATA/DAT", "c/DATA/LIB", "c/DATA/TMP", "c/DATA/BIN", "c/METHODS/OP", "c/METHODS/NO",
                        "c/METHODS/MN", "d/TVEX/LIB"}) {
    // Directories that already exist are no error here, so a second run gets past this step.
    fs::create_directories(dir / d, ec);
    if (ec) return Fail("cannot make " + (dir / d).string() + ": " + ec.message());
  }
  // With DIR at /tmp/inst this gives "C=/tmp/inst/c;D=/tmp/inst/d".
  const std::string drives = "C=" + (dir / "c").string() + ";D=" + (dir / "d").string();
  // Must come before MakeUsers and MakeLibraries, whose DOS paths on C: and D: are resolved
  // through this map.
  dosfs::SetDriveMap(drives.c_str());
  // These three files are written by host path and do not need the drive map. The manager's copy
  // is named after the upper-case name, such as ADMIN.INR.
  if (!WriteHostFile(dir / "c/TVEX/VLTXW.CFG", GlobalConfigImage()) || !WriteHostFile(dir / "c/DATA/BIN/DEFAULT.INR", settings) ||
      !WriteHostFile(dir / "c/DATA/BIN" / (o.manager + ".INR"), settings))
    return Fail("cannot write the configuration or the settings files");
  // USERS.DAT comes first, so it already exists when a mistake in libraries.txt ends the run with
  // 1.
  if (MakeUsers(o) != 0 || MakeLibraries(source) != 0) return 1;
  std::printf("Installation made in %s: drive C is %s/c, drive D %s/d.\n", dir.c_str(), dir.c_str(), dir.c_str());
  std::printf("Run the user manager and the library converter on it (from the repository):\n");
  // The single quotes keep the shell from ending the command at the ';' between the two drives,
  // and $PATH is left for the user's shell to expand.
  std::printf("  VLTX_DRIVES='%s' PATH=\"C:\\TVEX:$PATH\" build/accdesk/accdesk\n", drives.c_str());
  std::printf("  VLTX_DRIVES='%s' PATH=\"C:\\TVEX:$PATH\" build/libport/libport\n", drives.c_str());
  return 0;
}
