// The six library conversions: each merges one library file of the DOS installation on the
// chosen drive ("%c:\TVEX\LIB\<file>") into the Windows edition's table of the same name,
// asking per duplicate whether to overwrite (COverwriteDlg). Each returns its last status.
//
// Import path (always for MNT_TIME, MNT_TASK, NOMDB_TB, OPMDB_TB; for LIBRARY and XREF when the
// Windows file is at least as large as the DOS file): every DOS record is added to the table,
// or on a duplicate overwrites the Windows record when the answer says so. The DOS file is
// only read.
// Copy path (LIBRARY and XREF when the DOS file is larger): the DOS file is copied to a working
// copy "%c:\TVEX\LIB\N<file>", every Windows record is added to it, or on a duplicate
// overwrites the DOS record when the answer says so, and the merged copy replaces the Windows
// file. Deliberate changes of old behaviour:
// - The merged copy replaces the Windows file only when the walk of the table reached its end:
//   it is copied to "<file>.$$$" beside it and renamed over it, so Cancel, a failed walk or a
//   failed copy leaves the Windows file exactly as it was.
// - A working copy is always made whole from its source: the side files a merge cut short left
//   beside an old one are removed first (its log must never meet a new copy), and the copy is
//   the record store's own copy of the DOS file as its last transaction left it, made under a
//   temporary name, checked, then renamed. The merged copy reaches the Windows file the same way.
//   The working copy is deleted after the replacement, and also after a failed open, a Cancel
//   or a failed walk; it is kept only when the replacement failed, so the merged records are
//   not lost, until the next merge of that file, which removes it first on either path.
// - A conversion that ends on an error (not the end of its file or set, not Cancel) logs
//   "Merge <file> failed = <status>" and shows it in a message box; a failed open shows its
//   own message as before.
#pragma once

// The drive letter of the DOS installation ('A'..'Z'), chosen in the library selection.
extern char g_chMergeDrive;

int merge_library();
int merge_xref();
int merge_mnt_time();
int merge_mnt_task();
int merge_nomdb();
int merge_opmdb();
