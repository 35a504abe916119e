#pragma once
// An SQLite file system over the default one that kills the process with SIGKILL when it is
// about to make its n-th write or sync, so a test can see what a crash at any point of a commit
// leaves on disk. Install it in a child process only: it becomes the default for every open.
#include <sqlite3.h>

#include <csignal>
#include <cstring>

namespace pelorinta::test {

class SqliteKillSwitch {
 public:
  // Writes and syncs from here on are counted; the one numbered `killAt` (from 1) never happens.
  static void install(int killAt) {
    killAt_ = killAt;
    done_ = 0;
    base_ = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs vfs;
    std::memcpy(&vfs, base_, sizeof vfs);
    vfs.zName = "kill-switch";
    vfs.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs.xOpen = open;
    sqlite3_vfs_register(&vfs, 1);
  }
  // Writes and syncs made so far.
  static int done() { return done_; }

 private:
  struct File {
    sqlite3_file header;
    sqlite3_file* real;
  };

  static void count() {
    if (++done_ == killAt_) std::raise(SIGKILL);
  }
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->header.pMethods = nullptr;
    const int rc = base_->xOpen(base_, name, file->real, flags, outFlags);
    if (file->real->pMethods) file->header.pMethods = &methods();
    return rc;
  }

  static const sqlite3_io_methods& methods() {
    static const sqlite3_io_methods m = {
        3,
        [](sqlite3_file* f) {
          const int rc = real(f)->pMethods->xClose(real(f));
          f->pMethods = nullptr;
          return rc;
        },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), b, n, at); },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
          count();
          return real(f)->pMethods->xWrite(real(f), b, n, at);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
        [](sqlite3_file* f, int flags) {
          count();
          return real(f)->pMethods->xSync(real(f), flags);
        },
        [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
          return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); },
        // No memory-mapped reads: every page goes through xRead and the WAL.
        [](sqlite3_file*, sqlite3_int64, int, void** out) {
          *out = nullptr;
          return SQLITE_OK;
        },
        [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
    };
    return m;
  }

  static inline sqlite3_vfs* base_ = nullptr;
  static inline int killAt_ = 0;
  static inline int done_ = 0;
};

}  // namespace pelorinta::test
