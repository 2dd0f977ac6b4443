// A file's bytes mapped in place of a copy, kept safe from other programs that would change the
// file while it is mapped.
//
// A document read through a mapping costs no fresh memory and no copy: its text is the file's
// own cached pages. But those pages follow the file: a program that rewrote the file in place
// would change the open document under the editor, and one that truncated it would make the
// next read of a body fault. So a file is mapped only under a read lease: before any program
// may open the file for writing or truncate it, the kernel tells this process, which copies the
// mapped bytes into its own memory at the same addresses and only then lets the lease go. The
// copy holds exactly the bytes that were mapped, so no reader sees a change. Where no lease can
// be had (another owner's file, a network file system, a file already open for writing), the
// caller reads the file instead.
#pragma once

#include <cstddef>

namespace toburi {

// Maps the size bytes of the regular file open at fd (read-only) under a lease taken on a
// descriptor of its own; nullptr when the file cannot be mapped or leased. fd stays the
// caller's.
const char *MapFileLeased(int fd, std::size_t size);

// Unmaps what MapFileLeased mapped and lets its lease go (if the copy has not already).
void UnmapFileLeased(const char *data, std::size_t size);

}  // namespace toburi
