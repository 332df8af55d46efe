#pragma once
// A full disk as SQLite meets it, for the life of the object: a SQLite file system over the real one is
// made the default, where a WAL's shared memory cannot be made (SQLITE_IOERR_SHMSIZE, errno ENOSPC) and
// a write that would grow a file fails with SQLITE_FULL. Those are the answers a really full disk gives
// (seen on a filled tmpfs); a real one cannot be made in a test without privileges.
namespace trombel::test {

class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

}  // namespace trombel::test
