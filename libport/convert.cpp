// The library conversions.
#include "libport/convert.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "libport/overwrite_dlg.h"
#include "libport/tables.h"
#include "platform/btrieve/store.h"
#include "platform/dos/dosfs.h"
#include "platform/tblkeep/tblkeep.h"
#include "services/btrieve.h"
#include "services/config.h"
#include "services/errors.h"
#include "services/files.h"
#include "services/msgbox.h"

char g_chMergeDrive = 'C';

namespace {

constexpr const char* kMessageTitle = "Merge";
constexpr int kBtEndOfFile = 9;
constexpr int kBtKeyNotFound = 4;

// One library file: its record, the name the question shows, and for the copy path the key 0
// value (the name) that looks a Windows record up in the working copy.
struct Library {
  const char* file;
  const char* open_message;
  std::uint16_t length;
  std::size_t name, name_size;
  bool clears_lock;  // LIBRARY records arrive unlocked by the import path
  std::size_t copy_key, copy_key_size;
};

constexpr Library kLibrary = {"LIBRARY.DAT", "Open LIBRARY.DAT failed = %d", lib::kLength, lib::kName,
                              lib::kNameSize, true, lib::kName, lib::kNameSize};
constexpr Library kXref = {"XREF.DAT", "Open XREF.DAT failed = %d", xref::kLength, xref::kPart, xref::kPartSize,
                           false, xref::kPart, xref::kPartSize};
constexpr Library kMntTime = {"MNT_TIME.DAT", "Open MNT TIME LIB failed = %d", mnt_time::kLength, mnt_time::kName,
                              mnt_time::kNameSize, false, 0, 0};
constexpr Library kMntTask = {"MNT_TASK.DAT", "Open MNT TASK LIB failed = %d", mnt_task::kLength, mnt_task::kName,
                              mnt_task::kNameSize, false, 0, 0};
constexpr Library kNomdb = {"NOMDB_TB.DAT", "Open NOMDB_TB Lib failed = %d", mdb::kLength, mdb::kName,
                            mdb::kNameSize, false, 0, 0};
constexpr Library kOpmdb = {"OPMDB_TB.DAT", "Open OPMDB_TB Lib failed = %d", mdb::kLength, mdb::kName,
                            mdb::kNameSize, false, 0, 0};

std::string DosPath(const char* prefix, const char* file) {
  char path[FL_PATH_SIZE];
  std::snprintf(path, sizeof path, "%c:\\TVEX\\LIB\\%s%s", g_chMergeDrive, prefix, file);
  return path;
}

std::string WindowsPath(const char* file) {
  const char* path = nullptr;
  return path_data("LIB", file, "", &path) == 0 ? path : "";
}

void OpenMessage(const Library& l, int status) {
  char text[64];
  std::snprintf(text, sizeof text, l.open_message, status);
  (void)msg_error(kMessageTitle, text, 0);
}

void Failed(const Library& l, int status) {
  char text[64];
  std::snprintf(text, sizeof text, "Merge %s failed = %d", l.file, status);
  (void)err_log("%s", text);
  (void)msg_error(kMessageTitle, text, 0);
}

// The size the directory search gives, 0 for a file that is not found.
long FileSize(const std::string& dos) {
  std::string host;
  struct stat sb;
  if (dosfs::HostPath(dos.c_str(), &host) != dosfs::DOS_OK || ::stat(host.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode))
    return 0;
  return static_cast<long>(sb.st_size);
}

// Removes a file of the DOS path and every side file it may have left.
void Remove(const std::string& dos) {
  std::string host;
  if (dosfs::HostPath(dos.c_str(), &host) == dosfs::DOS_OK) btrieve::RemoveFile(host);
}

// `dest` made a whole, checked copy of the record-manager file `source` (DOS paths), through
// the temporary file `temp` beside it (empty: the store's own name). BT_OK; the source's
// fault; or BT_CREATE_IO_ERROR when the copy could not be made, `dest` untouched.
int CopyWhole(const std::string& source, const std::string& dest, const char* temp = "") {
  std::string host_source;
  std::string host_dest;
  std::string host_temp;
  if (dosfs::HostPath(source.c_str(), &host_source) != dosfs::DOS_OK) return btrieve::BT_FILE_NOT_FOUND;
  if (dosfs::ReadOnlyPath(dest.c_str()) || dosfs::HostPath(dest.c_str(), &host_dest) != dosfs::DOS_OK ||
      (temp[0] != '\0' && dosfs::HostPath(temp, &host_temp) != dosfs::DOS_OK))
    return btrieve::BT_CREATE_IO_ERROR;
  const auto access = dosfs::ReadOnlyPath(source.c_str()) ? btrieve::File::Access::Immutable
                                                          : btrieve::File::Access::ReadWrite;
  return btrieve::File::Copy(host_source, access, host_dest, host_temp);
}

// Replaces the Windows file by the merged working copy: a checked copy beside it, renamed
// over it. FL_COPY_OK, or the failure (the Windows file untouched, the copy beside it removed).
int Install(const std::string& work, const std::string& windows) {
  char temp[FL_PATH_SIZE];
  fl_replace_ext(temp, windows.c_str(), ".$$$");
  if (temp[0] == '\0') return FL_NO_DESTINATION;
  const int st = CopyWhole(work, windows, temp);
  if (st == btrieve::BT_OK) return FL_COPY_OK;
  return st == btrieve::BT_CREATE_IO_ERROR ? FL_NO_DESTINATION : FL_COPY_FAILED;
}

// One run of a routine: the merge mode and the duplicate question.
class Merge {
 public:
  explicit Merge(const Library& l) : l_(l) {}

  bool WillAsk() const { return mode_ != MERGE_OVERWRITE_ALL && mode_ != MERGE_SKIP_ALL; }
  // True when the record in hand is to overwrite the present one.
  bool Overwrite(const std::uint8_t* rec) {
    if (WillAsk()) {
      COverwriteDlg dlg(reinterpret_cast<const char*>(rec + l_.name), l_.name_size);
      (void)dlg.DoModal();
      mode_ = dlg.m_nAnswer;
    }
    return mode_ == MERGE_OVERWRITE || mode_ == MERGE_OVERWRITE_ALL;
  }
  bool cancelled() const { return mode_ == MERGE_CANCEL; }

  // Steps 4 to 6 of the import path on the open table and DOS file.
  int Import(DbTable& table, BtHandle* dos) {
    std::vector<std::uint8_t> rec(l_.length);
    std::vector<std::uint8_t> work(l_.length);
    std::uint16_t len = l_.length;
    Group group(table);
    int st = bt_step_first(*dos, rec.data(), &len, 0);
    while (st == 0 && !cancelled()) {
      st = group.Next();
      if (st != 0) break;
      work = rec;
      if (l_.clears_lock) work[lib::kLock] = 0;
      const int found = table.Find(work.data());
      if (found == TK_NOT_FOUND) {
        st = table.AddNew(work.data());
      } else if (found != TK_OK) {
        st = found;
      } else if (WillAsk() && (st = group.Flush()) != 0) {
        break;  // no group of writes stays open while the user is asked
      } else if (Overwrite(work.data())) {
        table.SaveCopy();
        st = table.Update(work.data());
      }
      if (st != 0 || cancelled()) break;
      len = l_.length;
      st = bt_step_next(*dos, rec.data(), &len, 0);
    }
    const int flushed = group.Flush();
    if (st == 0 || st == kBtEndOfFile) st = flushed != 0 ? flushed : st;
    (void)table.Close();
    (void)bt_close(dos);
    if (st != 0 && st != kBtEndOfFile) Failed(l_, st);
    return st;
  }

  // The copy path on the open table.
  int Copy(DbTable& table) {
    const std::string dos = DosPath("", l_.file);
    const std::string work = DosPath("N", l_.file);
    // A working copy is made whole from its source: what a merge cut short left of it goes
    // first, its log above all, which must never meet a new copy.
    Remove(work);
    int rc = CopyWhole(dos, work);
    if (rc != btrieve::BT_OK) {
      (void)table.Close();
      Remove(work);
      if (rc != btrieve::BT_CREATE_IO_ERROR) {
        OpenMessage(l_, rc);  // the DOS file did not open
        return rc;
      }
      Failed(l_, FL_NO_DESTINATION);
      return FL_NO_DESTINATION;
    }
    BtHandle copy = nullptr;
    int st = bt_open(&copy, work.c_str(), 0, "");
    if (st != 0) {
      OpenMessage(l_, st);
      (void)table.Close();
      Remove(work);
      return st;
    }

    std::vector<std::uint8_t> rec(l_.length);
    std::vector<std::uint8_t> probe(l_.length);
    bool complete = false;
    st = table.MoveFirst();
    if (st == ST_NOT_FOUND) complete = true;
    while (st == 0 && !cancelled()) {
      std::memcpy(rec.data(), table.m_pRecord, l_.length);
      std::uint8_t key[BT_KEY_LENGTH] = {};
      std::memcpy(key, rec.data() + l_.copy_key, l_.copy_key_size);
      std::uint16_t len = l_.length;
      const int found = bt_get_equal(copy, 0, probe.data(), key, &len, 0);
      if (found == kBtKeyNotFound) {
        st = bt_insert(copy, 0, rec.data(), key, l_.length, 0);
      } else if (found != 0) {
        st = found;
      } else if (Overwrite(rec.data())) {
        st = bt_update(copy, 0, rec.data(), key, l_.length, 0);
      }
      if (st != 0 || cancelled()) break;
      st = table.MoveNext();
      if (st == ST_NOT_FOUND) complete = true;
    }
    (void)table.Close();
    const int closed = bt_close(&copy);
    const bool failed = !complete && !cancelled();
    if (complete && closed != 0) {
      Remove(work);
      Failed(l_, closed);
      return closed;
    }
    if (!complete) {
      Remove(work);
      if (failed) Failed(l_, st);
      return st;
    }
    rc = Install(work, WindowsPath(l_.file));
    if (rc != FL_COPY_OK) {
      Failed(l_, rc);
      return rc;
    }
    Remove(work);
    return st;
  }

 private:
  // The table's writes in groups of kGroupSize records, one transaction each.
  class Group {
   public:
    explicit Group(DbTable& table) : table_(table) {}
    // Before the next record: opens a group, or commits a full one and opens the next.
    int Next() {
      if (open_ && ++count_ < kGroupSize) return 0;
      const int flushed = Flush();
      if (flushed != 0) return flushed;
      const int st = table_.BeginTrans();
      open_ = st == 0;
      count_ = 0;
      return st;
    }
    int Flush() {
      if (!open_) return 0;
      open_ = false;
      return table_.CommitTrans();
    }

   private:
    static constexpr int kGroupSize = 10000;
    DbTable& table_;
    bool open_ = false;
    int count_ = 0;
  };

  const Library& l_;
  int mode_ = MERGE_ASK;
};

// Every routine opens its table this way.
int OpenTable(DbTable& table) {
  (void)table.SetFilterMode(0);
  if (table.Open(1, 0, 0) != 0) return 1;
  (void)table.SetKeyFilter();
  return 0;
}

// The import path from its first step.
int Import(const Library& l, DbTable& table) {
  BtHandle dos = nullptr;
  const int st = bt_open(&dos, DosPath("", l.file).c_str(), 0, "");
  if (st != 0) {
    OpenMessage(l, st);
    return st;
  }
  const int opened = OpenTable(table);
  if (opened != 0) {
    (void)bt_close(&dos);
    return opened;
  }
  return Merge(l).Import(table, &dos);
}

// LIBRARY and XREF: the import path when the Windows file is at least as large, else the copy.
int ImportOrCopy(const Library& l, DbTable& table) {
  // A working copy that a merge cut short left behind is of no use to either path.
  const std::string work = DosPath("N", l.file);
  if (!dosfs::ReadOnlyPath(work.c_str())) Remove(work);
  const long dos_size = FileSize(DosPath("", l.file));
  const long windows_size = FileSize(WindowsPath(l.file));
  const int opened = OpenTable(table);
  if (opened != 0) return opened;
  Merge merge(l);
  if (windows_size < dos_size) return merge.Copy(table);
  BtHandle dos = nullptr;
  const int st = bt_open(&dos, DosPath("", l.file).c_str(), 0, "");
  if (st != 0) {
    OpenMessage(l, st);
    (void)table.Close();
    return st;
  }
  return merge.Import(table, &dos);
}

}  // namespace

int merge_library() {
  LibraryTable table;
  table.m_nLocation = 0;
  return ImportOrCopy(kLibrary, table);
}

int merge_xref() {
  XrefTable table;
  return ImportOrCopy(kXref, table);
}

int merge_mnt_time() {
  MntTimeTable table;
  return Import(kMntTime, table);
}

int merge_mnt_task() {
  MntTaskTable table;
  return Import(kMntTask, table);
}

int merge_nomdb() {
  MdbTable table;
  table.m_nPrefix = 1;
  return Import(kNomdb, table);
}

int merge_opmdb() {
  MdbTable table;
  table.m_nPrefix = 0;
  return Import(kOpmdb, table);
}
