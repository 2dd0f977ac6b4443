// The system calls of the file layer that write files, each passing the fault seam first
// (platform/io_faults.h). Results and errno as the calls themselves give them.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace toburi::sys {

int Open(const char *path, int flags, mode_t mode);      // kOpen
int MakeTemporary(char *pattern);                        // kOpen: mkostemp with O_CLOEXEC
ssize_t Write(int fd, const void *data, std::size_t n);  // kWrite
int Sync(int fd);                                        // kFlush: the data to the disk
int Close(int fd);  // kClose: the descriptor is closed even when the seam fails the call
int Link(const char *from, const char *to);    // kLink
int Rename(const char *from, const char *to);  // kRename

}  // namespace toburi::sys
