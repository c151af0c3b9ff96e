// File utilities over the DOS file layer.
#include "services/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dosfs.h"

namespace {

// Answers questions about DOS paths, copies files and rebuilds path names. Existence tests and
// pattern copies go through the directory search of the DOS file layer; a copy translates both
// names to host paths and then works on plain file descriptors. The functions that replace a name
// or extension share one route: Split takes the path apart, one or two parts are exchanged, and
// Join writes the result. fl_copy_files uses that route to turn each name found into a full source
// path.
constexpr std::size_t kBaseLength = 8;
constexpr std::size_t kExtLength = 4;  // with its point
// Eight for the base name and four for the extension with its point.
constexpr std::size_t kMaxName = 12;

// The longest path accepted has 119 characters, which leaves room for the NUL. The scan stops at
// the buffer size, and null does not fit.
bool Fits(const char* path) { return path != nullptr && strnlen(path, FL_PATH_SIZE) < FL_PATH_SIZE; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
void Upper(char* s) {
  for (; *s != '\0'; ++s)
    if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
}

int Matches(const char* path, bool with_dirs) {
  if (!Fits(path)) return 0;
  std::vector<std::string> names;
  // A failed search counts as no match, so callers cannot tell the two apart.
  return dosfs::FindFiles(path, with_dirs, &names) == dosfs::DOS_OK && !names.empty() ? 1 : 0;
}

// The CD-ROM extension's calls on the multiplex interrupt, answered from the drive table.
int CdromInstalledDrives() {
  int n = 0;
  for (const dosfs::Drive& d : dosfs::Drives())
    if (d.kind == dosfs::DriveKind::Cdrom) ++n;
  return n;
}

int CdromDriveCheck(int drive) {
  dosfs::Drive d;
  return dosfs::GetDrive(drive, &d) == dosfs::DOS_OK && d.kind == dosfs::DriveKind::Cdrom ? 1 : 0;
}

struct Parts {
  std::string drive, dir, base, ext;
};

// The platform's split: drive with its colon, directory with its last separator, extension
// from the last point of the file name on.
Parts Split(const char* path) {
  // "C:\DAT\A.B.TXT" gives "C:", "\DAT\", "A.B" and ".TXT". The directory must be cut off before
  // the search for the point, or a point in a directory name would be taken for the start of an
  // extension.
  Parts p;
  std::string s = path != nullptr ? path : "";
  if (s.size() >= 2 && s[1] == ':') {
    p.drive = s.substr(0, 2);
    s.erase(0, 2);
  }
  const std::size_t slash = s.find_last_of("\\/");
  if (slash != std::string::npos) {
    p.dir = s.substr(0, slash + 1);
    s.erase(0, slash + 1);
  }
  const std::size_t dot = s.rfind('.');
  if (dot != std::string::npos) {
    p.ext = s.substr(dot);
    s.erase(dot);
  }
  p.base = s;
  return p;
}

// Adds the colon, separator or point that a part lacks, so callers may pass an extension as "TXT"
// or ".TXT". An empty part adds nothing.
char* Join(char* out, const Parts& p) {
  std::string s = p.drive;
  if (!s.empty() && s.back() != ':') s += ':';
  s += p.dir;
  if (!p.dir.empty() && p.dir.back() != '\\' && p.dir.back() != '/') s += '\\';
  s += p.base;
  if (!p.ext.empty() && p.ext[0] != '.') s += '.';
  s += p.ext;
  // A path of 120 characters or more becomes empty rather than cut, since a cut path could name
  // another file.
  if (s.size() >= FL_PATH_SIZE) s.clear();
  std::memcpy(out, s.c_str(), s.size() + 1);
  return out;
}

// Owns one descriptor and closes it on every way out of the copy; a negative one stands for a
// failed open or an earlier Close.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now; false when closing failed.
  bool Close() {
    const int fd = fd_;
    // Cleared before closing, so the destructor does not close the number a second time, when it
    // might already belong to another file.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// The copy buffer comes from calloc, so unique_ptr must release it with free instead of delete.
struct Free {
  void operator()(void* p) const { std::free(p); }
};

int Copy(int from, int to, std::uint8_t* buf, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(from, buf, size);
    if (n == 0) return FL_COPY_OK;
    if (n < 0) {
      if (errno == EINTR) continue;
      return FL_COPY_FAILED;
    }
    // A write may take only part of the block: of 1000 bytes read, 600 may go out first, and the
    // next turn sends the other 400.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(to, buf + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return FL_COPY_FAILED;
      done += w;
    }
  }
}

}  // namespace

int fl_file_exists(const char* path) { return Matches(path, false); }
int fl_file_exists_near(const char* path) { return Matches(path, false); }
int fl_dir_exists(const char* path) { return Matches(path, true); }

int fl_is_cdrom(int drive) {
  if (CdromInstalledDrives() == 0) return 0;
  return CdromDriveCheck(drive);
}

int fl_copy_file(const char* destination, const char* source) { return fl_copy_file_ex(destination, source, 0); }

int fl_copy_file_ex(const char* destination, const char* source, int) {
  // The buffer is obtained before any file is opened, so FL_NO_BUFFER leaves the destination
  // untouched. If 16384 bytes cannot be had, 1024 are tried.
  std::size_t size = FL_COPY_BUFFER;
  std::unique_ptr<std::uint8_t, Free> buf(static_cast<std::uint8_t*>(std::calloc(size, 1)));
  if (buf == nullptr) {
    size = FL_SMALL_COPY_BUFFER;
    buf.reset(static_cast<std::uint8_t*>(std::calloc(size, 1)));
  }
  if (buf == nullptr) return FL_NO_BUFFER;

  std::string host;
  if (!Fits(source) || dosfs::HostPath(source, &host) != dosfs::DOS_OK) return FL_NO_SOURCE;
  Fd from(::open(host.c_str(), O_RDONLY | O_CLOEXEC));
  if (from.get() < 0) return FL_NO_SOURCE;
  struct stat sb;
  // Taken before the first read, which may change the access time; the same data later gives the
  // destination its times and identifies the source.
  if (::fstat(from.get(), &sb) != 0) return FL_NO_SOURCE_TIME;
  if (!S_ISREG(sb.st_mode)) return FL_NO_SOURCE;

  if (!Fits(destination) || dosfs::ReadOnlyPath(destination) || dosfs::HostPath(destination, &host) != dosfs::DOS_OK)
    return FL_NO_DESTINATION;
  // The source under another name (another case, a link): emptying the destination would empty
  // the source. It already is its own copy, date and time included.
  struct stat dest;
  // Equal device and inode mean the same file. The test must come before the next open, whose
  // O_TRUNC empties the destination at once.
  if (::stat(host.c_str(), &dest) == 0 && dest.st_dev == sb.st_dev && dest.st_ino == sb.st_ino) return FL_COPY_OK;
  Fd to(::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (to.get() < 0) return FL_NO_DESTINATION;

  int result = Copy(from.get(), to.get(), buf.get(), size);
  if (result == FL_COPY_OK) {
    // Set after the last write, because writing would move the modification time on again.
    const struct timespec times[2] = {sb.st_atim, sb.st_mtim};
    if (::futimens(to.get(), times) != 0) result = FL_NO_DEST_TIME;
  }
  // Closing can report a late write error. An earlier failure keeps its own code.
  if (!to.Close() && result == FL_COPY_OK) result = FL_COPY_FAILED;
  return result;
}

// Both strings must be writable and not null. The directory is given without a final separator, as
// one is added here.
int fl_copy_files(char* directory, char* pattern, int flag) {
  Upper(directory);
  Upper(pattern);
  std::vector<std::string> names;
  // A pattern that is too long or finds nothing counts as nothing to copy, which is success.
  if (!Fits(pattern) || dosfs::FindFiles(pattern, false, &names) != dosfs::DOS_OK) return FL_COPY_OK;
  for (const std::string& name : names) {
    const std::string destination = std::string(directory) + "\\" + name;
    char source[FL_PATH_SIZE];
    // The search gives bare names, so the drive and directory are taken from the pattern:
    // "C:\IN\*.TXT" and "A.TXT" give "C:\IN\A.TXT".
    fl_replace_name_ext(source, pattern, name.c_str());
    const int rc = fl_copy_file_ex(destination.c_str(), source, flag);
    if (rc != FL_COPY_OK) return rc;
  }
  return FL_COPY_OK;
}

// "ab-c.t x" becomes "AB_C.T_X" and passes. Empty, too long or wrongly started names are refused
// before anything is changed; after FL_NAME_BAD_CHAR the name may already be partly rewritten.
int fl_check_name(char* name) {
  // Counts to 13 at most, which is enough to know that the name is too long.
  const std::size_t n = strnlen(name, kMaxName + 1);
  if (n == 0) return FL_NAME_EMPTY;
  if (n > kMaxName) return FL_NAME_TOO_LONG;
  if (!IsLetter(name[0])) return FL_NAME_NOT_LETTER;
  char* dot = std::strchr(name, '.');
  const std::size_t base = dot != nullptr ? static_cast<std::size_t>(dot - name) : n;
  Upper(name);
  auto fix = [](char& c) {
    if (c == ' ' || c == '-') c = '_';
    return IsLetter(c) || IsDigit(c) || c == '_';
  };
  // Runs from the end of the base name down to index 1; the first character has already been
  // checked as a letter.
  for (std::size_t i = base; i-- > 1;)
    if (!fix(name[i])) return FL_NAME_BAD_CHAR;
  // Without a point, base equals n and the loop does not run. A second point is refused here, as
  // fix does not accept it.
  for (std::size_t i = base + 1; i < n; ++i)
    if (!fix(name[i])) return FL_NAME_BAD_CHAR;
  return FL_NAME_OK;
}

int fl_check_base_name(char* name) {
  const int rc = fl_check_name(name);
  if (rc != FL_NAME_OK) return rc;
  // A point alone is enough: "AB." also gives FL_NAME_HAS_EXT.
  return std::strchr(name, '.') != nullptr ? FL_NAME_HAS_EXT : FL_NAME_OK;
}

// The name is divided at its first point and both parts are cut to 8.3 length: "REPORT123.TEXT"
// becomes "REPORT12.TEX". A name without a point leaves the result without an extension, whatever
// path had.
char* fl_replace_name_ext(char* out, const char* path, const char* name) {
  Parts p = Split(path);
  const std::string s = name != nullptr ? name : "";
  const std::size_t dot = s.find('.');
  p.base = s.substr(0, dot).substr(0, kBaseLength);
  p.ext = dot == std::string::npos ? "" : s.substr(dot, kExtLength);
  return Join(out, p);
}

char* fl_replace_name(char* out, const char* path, const char* name) {
  Parts p = Split(path);
  p.base = std::string(name != nullptr ? name : "").substr(0, kBaseLength);
  return Join(out, p);
}

char* fl_replace_ext(char* out, const char* path, const char* ext) {
  Parts p = Split(path);
  // ".HTML" becomes ".HTM"; an empty or null ext removes the extension.
  p.ext = std::string(ext != nullptr ? ext : "").substr(0, kExtLength);
  return Join(out, p);
}
