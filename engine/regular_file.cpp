#include "engine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int open_regular(const char* name) {
    // A link at the name is read through; what it leads to must be a regular file. A device is
    // never opened.
    struct stat st {};
    if (::stat(name, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    // O_NONBLOCK: a FIFO put at the name between the check and the open is not waited on.
    const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool regular_file_present(const char* name) {
    const int fd = open_regular(name);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}
