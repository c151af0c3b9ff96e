// DbTable: the one class through which the services and the converter use the table library.
// It owns a table's three record buffers and handle, opens the file by table number and path,
// finds records by key or in a record set, adds, updates and deletes them, and locks records
// by a mark inside the record (written with DB_UPDATE, so every program sees it). A derived
// class supplies the layout: file name, keys, filter and lock mark.
//
// Statuses are the table library's (TK_, platform/tblkeep/tblkeep.h) unless turned into an ST_
// code as stated. Deliberate changes of old behaviour:
// - Update, Lock and Unlock use the stored record only when the find by the saved key found it;
//   otherwise they return the find's status and write nothing (the record found last may be
//   another one).
// - Lock checks the lock mark again on the stored record, so a mark set by another program
//   since the caller read the record is not overwritten; Unlock checks again that the stored
//   record is still held by this user before it frees it. The look at the stored mark and the
//   write of the new one are one transaction that takes the table's write lock first, so of
//   two programs locking one record exactly one wins.
// - MoveFirst, MoveNext and Skip give ST_NOT_FOUND only at the end of the set; any other
//   failure comes back as its own status, so a walk that failed never looks complete.
// - Close forgets the handle, so a second Close cannot close a table opened since.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class DbTable {
 public:
  DbTable(const DbTable&) = delete;
  DbTable& operator=(const DbTable&) = delete;

  // Virtual operations, in slot order.
  // 0: MakeFileName, then DB_OPEN; a failure shows "OPERR=<status>" and gives 1. Mode 1 builds
  // the record set (Requery).
  virtual int Open(int mode, int w1, int w2);
  virtual int Close();                                            // 1
  virtual void MakeFileName() = 0;                                // 2: fills m_szPath
  virtual int Find(const std::uint8_t* keyRecord);                // 3: 0 = found, in m_pRecord
  virtual int FindExt(const std::uint8_t* keyRecord, int n);      // 4
  virtual int AddNew(const std::uint8_t* record);                 // 5
  virtual int Update(const std::uint8_t* record);                 // 6: the stored record of the saved key
  virtual int Delete(const std::uint8_t* record);                 // 7: the argument is not used
  virtual int DeleteCurrent();                                    // 8: ST_INTERNAL unless locked by me
  virtual int Exists(const std::uint8_t* keyRecord);              // 9: 1 or 0
  virtual int IsSameKey() = 0;                                    // 10: current and saved copy, m_nCompareKey
  virtual std::uint8_t* SaveCopy();                               // 11: current over the saved copy
  virtual std::uint8_t* GetSavedCopy();                           // 12
  virtual const std::uint8_t* BuildKey(const std::uint8_t* record) = 0;  // 13: key m_nKey, static buffer
  virtual const char* GetName() = 0;                              // 14: may fill its field without a NUL
  virtual void PrepareFilter() = 0;                               // 15: fills m_pFilter
  virtual int IsLocked() = 0;                                     // 16
  virtual int Lock();                                             // 17: ST_ACCESS_DENIED when marked
  virtual int Unlock();                                           // 18: ST_INTERNAL, ST_NETWORK_LOCK
  virtual int CanAccess() = 0;                                    // 19
  virtual int IsLockedByMe() = 0;                                 // 20
  virtual int CheckRecord();                                      // 21: 0
  virtual void SetLock() = 0;                                     // 22
  virtual void ClearLock() = 0;                                   // 23

  // PrepareFilter, DB_SETKEYFILTER, DB_REQUERY: 0, or 1 when the requery failed.
  int Requery();
  int Refilter();
  // PrepareFilter and DB_SETKEYFILTER without re-querying; 0.
  int SetKeyFilter();
  // 0; ST_NOT_FOUND at the end of the set (or an empty one); another failure's own status.
  int MoveFirst();
  int MoveNext();
  int MovePrev();  // ST_NOT_FOUND: moving backwards is not offered
  int MoveLast();  // ST_NOT_FOUND
  // n times MoveNext: 0 (also for n = 0), ST_NOT_FOUND for a negative n or the end of the set.
  int Skip(std::int32_t n);
  // The records of the set from MoveFirst to the end; *mine gets how many are locked by me.
  int CountRecords(std::int16_t* mine);
  int SetCompareKey(int key);
  int SetFilterMode(int mode);
  int SetSortMode(int mode);
  // Groups the writes between them into one transaction (DB_BEGINTRANS, DB_COMMITTRANS); Close
  // rolls an open group back.
  int BeginTrans();
  int CommitTrans();

  std::uint8_t* m_pRecord = nullptr;  // current record: every find and move loads into it
  std::uint8_t* m_pFilter = nullptr;  // filter record for DB_SETKEYFILTER
  std::uint8_t* m_pSaved = nullptr;   // saved copy: Update, Delete, Lock, Unlock find it again
  std::int16_t m_nKey = 0;            // key that BuildKey builds and DB_SETKEYFILTER gets
  std::int16_t m_nCompareKey = 0;     // key that IsSameKey compares
  std::int16_t m_nFilterMode = 0;
  std::uint8_t m_nTable = 0;          // table number
  std::int16_t m_hTable = 0;          // handle, 0 when not open
  std::int16_t m_nRecLen = 0;         // record length, passed twice to DB_OPEN
  std::int16_t m_nRecLen2 = 0;
  std::int16_t m_nOpenMode = 0;       // 0 keyed access, 1 record set
  std::int16_t m_nFilterFlag = 1;
  static constexpr std::size_t kPathSize = 120;
  char m_szPath[kPathSize] = {};
  std::int16_t m_bModified = 0;       // set by Open, AddNew, Update, Requery; read by nothing

 protected:
  DbTable() = default;
  ~DbTable();  // not virtual: each table is deleted by its own class
  // A derived constructor: the table number, the record length and the three buffers.
  void InitTable(std::uint8_t table, std::int16_t length);
  // A derived MakeFileName: a bounded copy into m_szPath.
  void SetPath(const char* path);
  // Runs `work` (a callable giving a status) in one transaction that takes the table's write
  // lock before anything is read, or within the caller's open group. A failed commit is the
  // result when `work` succeeded.
  template <typename Work>
  int Atomically(Work work) {
    bool own = false;
    const int begun = BeginAtomic(&own);
    if (begun != 0) return begun;
    return EndAtomic(own, work());
  }

 private:
  int BeginAtomic(bool* own);
  int EndAtomic(bool own, int status);
  int FindSaved();
  std::unique_ptr<std::uint8_t[]> m_buffers;
};
