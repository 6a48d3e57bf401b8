#include "engine/regular_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a failed look at or open of a name (with `error`) says of the name.
RegularFile found_by_error(int error) {
    if (error == ENOENT) return RegularFile::Missing;
    if (error == ELOOP || error == ENXIO) return RegularFile::Other;
    return RegularFile::Unreadable;
}

int fail(RegularFile* found, RegularFile what) {
    if (found) *found = what;
    return -1;
}

} // namespace

int open_regular(const char* name, RegularFile* found) {
    // A link at the name is read through; what it leads to must be a regular file. A device is
    // never opened.
    struct stat st {};
    if (::stat(name, &st) != 0) return fail(found, found_by_error(errno));
    if (!S_ISREG(st.st_mode)) return fail(found, RegularFile::Other);
    // O_NONBLOCK: a FIFO put at the name between the check and the open is not waited on.
    const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(found, found_by_error(errno));
    const bool looked = ::fstat(fd, &st) == 0;
    if (!looked || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(found, looked ? RegularFile::Other : RegularFile::Unreadable);
    }
    if (found) *found = RegularFile::File;
    return fd;
}

RegularFile regular_file_at(const char* name) {
    RegularFile found = RegularFile::Missing;
    const int fd = open_regular(name, &found);
    if (fd >= 0) ::close(fd);
    return found;
}
