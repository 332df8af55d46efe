/*
 * Puts a SQLite file system in front of the default one: Open lets the real one open the file,
 * then installs a method table that forwards to it, with refusals in Write and ShmMap. real, full
 * and methods are shared by the whole program, so only one FullDisk may live at a time; a second
 * would take full for the real one and call itself without end. Connections opened before the
 * constructor keep the file system they had.
 */
#include "support/full_disk.h"

#include <sqlite3.h>

#include <cerrno>

namespace trombel::test {
namespace {
sqlite3_vfs* real = nullptr;
sqlite3_vfs full{};
sqlite3_io_methods methods{};

// Our file object, with the real one right behind it.
struct File {
    // Must stay the first member: SQLite hands back a pointer to it, which R casts to File.
    sqlite3_file base;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->Real(); }

int Close(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return R(f)->pMethods->xRead(R(f), p, n, at); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    sqlite3_int64 size = 0;
    R(f)->pMethods->xFileSize(R(f), &size);
    // Overwriting inside the file still works. With a file of 4096 bytes, 4096 bytes at 0 end at
    // 4096 and pass; the same at 4096 would end at 8192 and are refused.
    if (at + n > size) {
        errno = ENOSPC;
        return SQLITE_FULL;
    }
    return R(f)->pMethods->xWrite(R(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); }
int Sync(sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); }
int Lock(sqlite3_file* f, int level) { return R(f)->pMethods->xLock(R(f), level); }
int Unlock(sqlite3_file* f, int level) { return R(f)->pMethods->xUnlock(R(f), level); }
int CheckReserved(sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); }
int Control(sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); }
int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
int Characteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
int ShmMap(sqlite3_file*, int, int, int, void volatile** page) {
    *page = nullptr;
    errno = ENOSPC;
    return SQLITE_IOERR_SHMSIZE;
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return R(f)->pMethods->xShmLock(R(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return R(f)->pMethods->xShmUnmap(R(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** p) { return R(f)->pMethods->xFetch(R(f), at, n, p); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return R(f)->pMethods->xUnfetch(R(f), at, p); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    int rc = real->xOpen(real, name, file->Real(), flags, outFlags);
    // With null methods SQLite does not call xClose on a file that failed to open.
    file->base.pMethods = rc == SQLITE_OK ? &methods : nullptr;
    return rc;
}
}  // namespace

FullDisk::FullDisk() {
    real = sqlite3_vfs_find(nullptr);
    // The copy keeps the entries not replaced below, such as deleting files, working on the real
    // file system.
    full = *real;
    full.zName = "full-disk";
    // SQLite allocates this many bytes for each file, so it must cover our object and the real one
    // behind it.
    full.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    full.xOpen = Open;
    // Version 3 announces the shared memory and fetch entries. The forwarders call them unchecked,
    // so the real file system must have them too.
    methods = {3,        Close,      Read,  Write,   Truncate,   Sync,     FileSize, Lock,
               Unlock,   CheckReserved, Control, SectorSize, Characteristics, ShmMap, ShmLock, ShmBarrier,
               ShmUnmap, Fetch,      Unfetch};
    sqlite3_vfs_register(&full, 1);
}

FullDisk::~FullDisk() {
    sqlite3_vfs_unregister(&full);
    // Registering again an already known file system just makes it the default.
    sqlite3_vfs_register(real, 1);
}

}  // namespace trombel::test
